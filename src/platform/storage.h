#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>
#include <memory>

#include "platform/address.h"
#include "platform/error.h"

// Files and folders by address. Every failure comes back as an Error whose
// text names the path; nothing throws.
namespace tarvex::platform::storage {

// The address of `relative` (a name, or a relative path such as "img/icon.png")
// inside the folder. Fails for an empty folder address or an absolute path.
Result<Address> child(const Address &folder, const QString &relative);
// The folder that holds the address. Fails for the root and an empty address.
Result<Address> parent(const Address &address);

// Whether a regular file or a folder exists at the address, links followed
// (a dangling link, a device, a FIFO or a socket counts as absent).
Result<bool> exists(const Address &address);
// What is at an address, links followed; `link` tells whether the address
// itself is a symbolic link. `device` and `inode` identify a file or folder
// however it is reached.
struct Status {
  bool present = false;
  bool regular = false;
  bool folder = false;
  bool link = false;
  quint64 device = 0;
  quint64 inode = 0;
};
Status status(const Address &address);

// Succeeds when the address is a folder whose entries can be read.
Error checkListable(const Address &address);
// Whether the address is a listable folder.
bool canList(const Address &address);
// The folder's entries, hidden ones included, sorted by name.
Result<QList<Address>> list(const Address &folder);
// The MIME type name ("text/plain", "image/png", "inode/directory", ...).
// A regular file's first bytes are read when its name doesn't decide; a
// device, FIFO or socket is never opened ("inode/fifo", ...).
QString mimeType(const Address &address);
// The MIME type by the name alone; nothing is read (for icons on the UI thread).
QString mimeTypeByName(const Address &address);

// Opens a regular file (or a link to one) for reading. A folder, device, FIFO
// or socket is refused without blocking: the file's kind is checked before it
// is opened, and again on the open file, which is opened non-blocking.
Result<std::unique_ptr<QIODevice>> openReader(const Address &address);
// Reads a whole file.
Result<QByteArray> readAll(const Address &address);

struct WriteOptions {
  // When set, the write is refused unless the target resolves inside this
  // folder (symbolic links resolved), so no write follows a link out of it.
  Address within;
};

// Options that keep writes inside the folder holding `file`: a save of one
// file of a folder (a design, its code, the theme, the app metadata) never
// follows a link out of that folder. No limit when the file has no folder.
WriteOptions insideFolderOf(const Address &file);

// Replaces a file atomically: the bytes go to a new temporary file beside it
// (named as isOwnTemporaryName() says, created exclusively, with the old
// file's permissions), which commit() flushes to disk, renames over the old
// one and then syncs the folder (a failure of that last step is logged, not
// returned: the file is saved by then). A link is written through to its target.
// Dropping the writer without commit() removes the temporary file and leaves
// the old file as it was.
class Writer {
 public:
  static Result<std::unique_ptr<Writer>> open(const Address &address, const WriteOptions &options = {});
  ~Writer();
  Writer(const Writer &) = delete;
  Writer &operator=(const Writer &) = delete;

  QIODevice &device() { return file_; }
  Error commit();

 private:
  Writer(QString target, QString temporary) : target_(std::move(target)), temporary_(std::move(temporary)) {}

  QString target_;
  QString temporary_;
  QFile file_;
  bool done_ = false;
};

// Whether the name is that of a Writer's temporary file (".tarvex-", twelve
// letters or digits, ".tmp"). A save killed before its rename leaves one.
bool isOwnTemporaryName(const QString &name);
// Deletes the address when it is a regular file (not a link) whose name is
// a Writer's temporary file name; true when it did.
bool removeStrayTemporary(const Address &address);

// Flushes the folder's entries (a rename inside it) to disk.
Error syncFolder(const Address &folder);

// Opens and commits a Writer in one step.
Error writeAll(const Address &address, const QByteArray &data, const WriteOptions &options = {});
// Opens a regular file for appending (checked as openReader checks); the
// file must exist.
Result<std::unique_ptr<QFile>> openAppender(const Address &address, const WriteOptions &options = {});
// Creates a new file exclusively (fails when anything exists at the address).
Error createFile(const Address &address, const QByteArray &data);
// Creates one new folder (fails when anything exists at the address).
Error makeFolder(const Address &address);

// The folder for temporary files: $TMPDIR, else /tmp.
QString temporaryFolder();
// Creates a new empty file in temporaryFolder() under an unpredictable name:
// `prefix`, a random number and `suffix`. The file is created exclusively and
// never through a link, readable and writable by its owner only, and
// executable too when `executable` is set; a name already taken is tried again
// with another number. Gives its path and the file open for writing.
struct TemporaryFile {
  QString path;
  std::unique_ptr<QFile> file;
};
Result<TemporaryFile> createTemporaryFile(const QString &prefix, const QString &suffix, bool executable = false);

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
