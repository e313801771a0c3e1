#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <memory>

#include "platform/address.h"
#include "platform/error.h"

class QFile;

// Files and folders by address. Every failure comes back as an Error whose
// text names the path; nothing throws.
namespace tarvex::platform::storage {

// The address of `relative` (a name, or a relative path such as "img/icon.png")
// inside the folder. Fails for an empty folder address or an absolute path.
Result<Address> child(const Address &folder, const QString &relative);
// The folder that holds the address. Fails for the root and an empty address.
Result<Address> parent(const Address &address);

// Whether a file or folder exists at the address (a dangling link counts as absent).
Result<bool> exists(const Address &address);
// Succeeds when the address is a folder whose entries can be read.
Error checkListable(const Address &address);
// Whether the address is a listable folder.
bool canList(const Address &address);
// The folder's entries, hidden ones included, sorted by name.
Result<QList<Address>> list(const Address &folder);
// The MIME type name ("text/plain", "image/png", "inode/directory", ...).
QString mimeType(const Address &address);

// Opens the file for reading.
Result<std::unique_ptr<QIODevice>> openReader(const Address &address);
// Reads a whole file.
Result<QByteArray> readAll(const Address &address);

struct WriteOptions {
  // When set, the write is refused unless the target resolves inside this
  // folder (symbolic links resolved), so no write follows a link out of it.
  Address within;
};

// Replaces a file atomically: the bytes go to a temporary file beside it,
// which is renamed over the old one by commit(). Dropping the writer without
// commit() leaves the old file as it was.
class Writer {
 public:
  static Result<std::unique_ptr<Writer>> open(const Address &address, const WriteOptions &options = {});
  QIODevice &device() { return file_; }
  Error commit();

 private:
  explicit Writer(const QString &path) : file_(path) {}
  QSaveFile file_;
};

// Opens and commits a Writer in one step.
Error writeAll(const Address &address, const QByteArray &data, const WriteOptions &options = {});
// Opens a file for appending; the file must exist.
Result<std::unique_ptr<QFile>> openAppender(const Address &address, const WriteOptions &options = {});
// Creates a new file exclusively (fails when anything exists at the address).
Error createFile(const Address &address, const QByteArray &data);
// Creates one new folder (fails when anything exists at the address).
Error makeFolder(const Address &address);

enum class CopyMode { Exclusive, Replace };
// Copies a file. Exclusive refuses an existing target; Replace swaps the
// target atomically.
Error copy(const Address &from, const Address &to, CopyMode mode = CopyMode::Exclusive,
           const WriteOptions &options = {});
// Renames a file or folder; refuses an existing target.
Error rename(const Address &from, const Address &to);
// Deletes a file, a link, or an empty folder.
Error remove(const Address &address);

// Checks a name the user typed for a new file or folder: not empty, not "."
// or "..", and free of "/", NUL and control characters.
Error checkName(const QString &name);
// Whether the address resolves to a place strictly inside the folder once
// symbolic links are resolved (also for addresses that don't exist yet).
bool resolvesInside(const Address &folder, const Address &address);

}  // namespace tarvex::platform::storage
