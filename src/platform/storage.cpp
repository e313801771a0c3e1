/*
 * Wraps POSIX and Qt file calls into operations on addresses, and reports each failure as an Error
 * built by fail(), which joins an action, the path and a reason. Reads go through openRegular(),
 * which checks a path's kind with stat before and after a non-blocking open, and then hand the
 * descriptor to a QFile through fileOn(). Replacing writes go through Writer: open() creates an
 * exclusive temporary file beside the resolved target, the caller writes to device(), and commit()
 * flushes, fsyncs, renames and syncs the folder; writeAll() and copy() build on it. Writes that
 * take WriteOptions are first checked by checkWithin(), which uses resolved() to follow links even
 * for paths not yet created.
 */
#include "platform/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_log.h"
#include "platform/file_names.h"

namespace tarvex::platform::storage {

namespace {

// Every message has the shape "<what> <path>: <why>", so fail("cannot read", "/a/b", "is a
// directory") gives "cannot read /a/b: is a directory".
Error fail(const QString &what, const QString &path, const QString &why) {
  return Error(what + QLatin1Char(' ') + path + QStringLiteral(": ") + why);
}

// A QFile error string, or a plain reason when Qt gives none.
QString reason(const QFileDevice &f) {
  const QString s = f.errorString();
  return s.isEmpty() ? QStringLiteral("unknown error") : s;
}

// The path with symbolic links resolved; for a path that doesn't exist the
// nearest existing ancestor is resolved and the rest appended.
QString resolved(const QString &path) {
  QString head = QDir::cleanPath(path);
  QStringList tail;
  // Strips missing components from the end until an existing one is found. For
  // "/base/link/new/f.txt", where "/base/link" is a link to "/data", tail becomes ["new", "f.txt"]
  // and the result is "/data/new/f.txt".
  while (true) {
    const QFileInfo info(head);
    // isSymLink is tested as well because exists() is false for a dangling link; such a link must
    // reach the refusal below instead of being peeled off as a missing component.
    if (info.exists() || info.isSymLink()) {
      QString canon = info.canonicalFilePath();
      if (canon.isEmpty()) return {};  // dangling link: refuse to guess where it leads
      for (auto it = tail.crbegin(); it != tail.crend(); ++it) canon += QLatin1Char('/') + *it;
      return QDir::cleanPath(canon);
    }
    const int slash = head.lastIndexOf(QLatin1Char('/'));
    // slash is 0 for a head directly under the root, such as "/x", and -1 for a relative head
    // whose first part doesn't exist; both push that part and continue from "/", so the remaining
    // parts end up under "/".
    if (slash <= 0) {
      if (head == QLatin1String("/")) return {};
      tail.prepend(head.mid(slash + 1));
      head = QStringLiteral("/");
      continue;
    }
    tail.prepend(head.mid(slash + 1));
    head = head.left(slash);
  }
}

// Missing covers any stat failure: a path that doesn't exist, a dangling link, or a folder that
// can't be searched.
enum class FileKind { Missing, Regular, Folder, Other };

// The kind of what the path names, links followed.
FileKind kindOf(const QString &path, struct stat *out = nullptr) {
  // stat follows links, so a link reports its target's kind; out is filled only when stat
  // succeeds.
  struct stat st {};
  if (::stat(encodeFileName(path).constData(), &st) != 0) return FileKind::Missing;
  if (out) *out = st;
  if (S_ISREG(st.st_mode)) return FileKind::Regular;
  if (S_ISDIR(st.st_mode)) return FileKind::Folder;
  return FileKind::Other;
}

// Regular has no reason: the shown callers only pass a kind they are refusing.
QString kindReason(FileKind kind) {
  switch (kind) {
    case FileKind::Missing: return QStringLiteral("no such file or directory");
    case FileKind::Folder: return QStringLiteral("is a directory");
    case FileKind::Other: return QStringLiteral("not a regular file");
    case FileKind::Regular: break;
  }
  return {};
}

// Opens a regular file with `flags`. Its kind is checked first (so a FIFO or
// device is never opened), then on the open descriptor (the path may have
// changed in between; the open is non-blocking, so a FIFO put there can't
// hang it). Gives the descriptor, back in blocking mode.
Result<int> openRegular(const QString &path, int flags, const QString &what) {
  const FileKind before = kindOf(path);
  if (before != FileKind::Regular) {
    if (before == FileKind::Missing && !QFileInfo(path).isSymLink()) {
      // Let the open say why (permission, a missing folder, ...).
    } else {
      // A link that stat can't follow has an absent or unreachable target, and it is reported as a
      // dangling link.
      return fail(what, path, before == FileKind::Missing ? QStringLiteral("dangling link") : kindReason(before));
    }
  }
  // O_CLOEXEC keeps the descriptor out of child processes, and O_NOCTTY stops a terminal from
  // becoming the controlling terminal.
  const int fd = ::open(encodeFileName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(what, path, errnoText(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // errno is saved before close() can change it. The message takes the kind from st_mode and
    // falls back to errno only when fstat left the zero-initialised st_mode at 0.
    const int e = errno;
    ::close(fd);
    return fail(what, path, S_ISDIR(st.st_mode) ? kindReason(FileKind::Folder)
                             : st.st_mode != 0  ? kindReason(FileKind::Other)
                                                : errnoText(e));
  }
  // Blocking mode is restored for later reads and writes; a failed F_GETFL leaves the descriptor
  // non-blocking instead of failing the open.
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl != -1) (void)::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

// A QFile on an open descriptor, which it closes.
Result<std::unique_ptr<QFile>> fileOn(int fd, const QString &path, QIODevice::OpenMode mode, const QString &what) {
  // The QFile owns fd only when open succeeds (AutoCloseHandle); on failure fd is closed here, so
  // the caller never closes it.
  auto f = std::make_unique<QFile>(path);
  if (!f->open(fd, mode, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(what, path, reason(*f));
  }
  return f;
}

const QRegularExpression &ownTemporaryPattern() {
  // Anchored at both ends, it matches exactly the names that randomTemporaryName() builds.
  static const QRegularExpression re(QStringLiteral("^\\.tarvex-[A-Za-z0-9]{12}\\.tmp$"));
  return re;
}

QString randomTemporaryName() {
  // sizeof kAlphabet - 1 leaves out the terminating NUL, giving 62 symbols for each of the twelve
  // draws from the system generator.
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString name = QStringLiteral(".tarvex-");
  for (int i = 0; i < 12; ++i)
    name += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kAlphabet - 1))]);
  return name + QStringLiteral(".tmp");
}

// An empty within means no limit. Otherwise the address must resolve strictly inside the folder,
// so a write to the folder itself is refused too; success is an empty Error.
Error checkWithin(const Address &address, const WriteOptions &options) {
  if (!options.within.isEmpty() && !resolvesInside(options.within, address))
    return fail(QStringLiteral("refusing to write"), address.path(),
                QStringLiteral("outside of ") + options.within.path());
  return {};
}

}  // namespace

// The checks run in this order, so an empty folder is reported before an empty or absolute name.
Result<Address> child(const Address &folder, const QString &relative) {
  if (folder.isEmpty()) return Error(QStringLiteral("no folder to hold ") + relative);
  if (relative.isEmpty()) return Error(QStringLiteral("empty name inside ") + folder.path());
  if (QDir::isAbsolutePath(relative)) return Error(QStringLiteral("not a relative path: ") + relative);
  return Address::fromPath(folder.path() + QLatin1Char('/') + relative);
}

Result<Address> parent(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address has no parent"));
  if (address.path() == QLatin1String("/")) return Error(QStringLiteral("the root folder has no parent"));
  // "/a/b" has its last slash at 2 and gives "/a"; "/a" has it at 0 and gives "/".
  const int slash = address.path().lastIndexOf(QLatin1Char('/'));
  return Address::fromPath(slash == 0 ? QStringLiteral("/") : address.path().left(slash));
}

// An empty address or the root has no parent, which leaves within empty and imposes no limit.
WriteOptions insideFolderOf(const Address &file) {
  WriteOptions options;
  if (auto folder = parent(file); folder.ok()) options.within = folder.value();
  return options;
}

// Only an empty address is an error; a stat failure of any kind counts as absent.
Result<bool> exists(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address"));
  const FileKind kind = kindOf(address.path());
  return kind == FileKind::Regular || kind == FileKind::Folder;
}

// lstat comes first so that link describes the address itself; for a link, stat then describes the
// target. A dangling link returns with link set and present false, and device and inode come from
// the final stat, so an address and a link to it compare equal.
Status status(const Address &address) {
  Status out;
  if (address.isEmpty()) return out;
  const QByteArray path = encodeFileName(address.path());
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return out;
  out.link = S_ISLNK(st.st_mode);
  if (out.link && ::stat(path.constData(), &st) != 0) return out;
  out.present = true;
  out.regular = S_ISREG(st.st_mode);
  out.folder = S_ISDIR(st.st_mode);
  out.device = static_cast<quint64>(st.st_dev);
  out.inode = static_cast<quint64>(st.st_ino);
  return out;
}

// Reading a folder names its entries and execute (search) permission reaches them, so both are
// required. QFileInfo follows links, so a link to a folder passes.
Error checkListable(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address"));
  const QFileInfo info(address.path());
  const QString what = QStringLiteral("cannot list");
  if (!info.exists()) return fail(what, address.path(), QStringLiteral("no such file or directory"));
  if (!info.isDir()) return fail(what, address.path(), QStringLiteral("not a directory"));
  if (!info.isReadable() || !info.isExecutable())
    return fail(what, address.path(), QStringLiteral("permission denied"));
  return {};
}

bool canList(const Address &address) { return !checkListable(address).failed(); }

// After the check, a failing entryList gives an empty list rather than an error.
Result<QList<Address>> list(const Address &folder) {
  if (Error e = checkListable(folder)) return e;
  const QDir dir(folder.path());
  QList<Address> out;
  const QStringList names =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  out.reserve(names.size());
  for (const QString &n : names) out.append(Address::fromPath(dir.filePath(n)));
  return out;
}

// Folders and special files get fixed names from stat alone, so nothing is opened, and a missing
// path falls back to the name. A regular file with one name match takes it; otherwise up to 16 KiB
// read through openReader are weighed with the name, and a failed read leaves head empty so the
// name alone guides the result.
QString mimeType(const Address &address) {
  static const QMimeDatabase db;
  struct stat st {};
  switch (kindOf(address.path(), &st)) {
    case FileKind::Folder: return QStringLiteral("inode/directory");
    case FileKind::Other:
      if (S_ISFIFO(st.st_mode)) return QStringLiteral("inode/fifo");
      if (S_ISSOCK(st.st_mode)) return QStringLiteral("inode/socket");
      if (S_ISCHR(st.st_mode)) return QStringLiteral("inode/chardevice");
      if (S_ISBLK(st.st_mode)) return QStringLiteral("inode/blockdevice");
      return QStringLiteral("application/octet-stream");
    case FileKind::Missing: return mimeTypeByName(address);
    case FileKind::Regular: break;
  }
  const QList<QMimeType> byName = db.mimeTypesForFileName(address.name());
  if (byName.size() == 1) return byName.front().name();
  // The name doesn't decide: look at the first bytes, read from the checked file.
  QByteArray head;
  if (auto r = openReader(address); r.ok()) head = r.value()->read(16 * 1024);
  return db.mimeTypeForFileNameAndData(address.name(), head).name();
}

QString mimeTypeByName(const Address &address) {
  static const QMimeDatabase db;
  return db.mimeTypeForFile(address.name(), QMimeDatabase::MatchExtension).name();
}

// openRegular performs the kind checks; the QFile is returned as a QIODevice and closes the
// descriptor when destroyed.
Result<std::unique_ptr<QIODevice>> openReader(const Address &address) {
  const QString what = QStringLiteral("cannot read");
  auto fd = openRegular(address.path(), O_RDONLY, what);
  if (!fd.ok()) return fd.error();
  auto f = fileOn(fd.value(), address.path(), QIODevice::ReadOnly, what);
  if (!f.ok()) return f.error();
  return std::unique_ptr<QIODevice>(std::move(f).value());
}

Result<QByteArray> readAll(const Address &address) {
  auto r = openReader(address);
  if (!r.ok()) return r.error();
  QIODevice &dev = *r.value();
  QByteArray data = dev.readAll();
  // QIODevice::readAll reports no failure itself, so the QFile's error state is checked afterwards
  // to catch a partial read. The cast succeeds for every device that openReader returns.
  if (auto *f = qobject_cast<QFile *>(&dev); f && f->error() != QFileDevice::NoError)
    return fail(QStringLiteral("cannot read"), address.path(), reason(*f));
  return data;
}

Result<std::unique_ptr<Writer>> Writer::open(const Address &address, const WriteOptions &options) {
  if (address.isEmpty()) return Error(QStringLiteral("cannot write: empty address"));
  if (Error e = checkWithin(address, options)) return e;
  const QString what = QStringLiteral("cannot write");
  // A link is written through to its target (the within check above has
  // already refused one that leads out of the folder).
  QString target = address.path();
  // canonicalFilePath resolves the whole chain of links. A dangling link keeps its own path, so
  // commit() renames the new file over the link itself.
  if (const QFileInfo info(target); info.isSymLink()) {
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) target = canonical;
  }
  struct stat old {};
  // Only a folder is refused: Missing leads to a new file, Regular is replaced, and Other is
  // replaced by the rename without ever being opened.
  const FileKind kind = kindOf(target, &old);
  if (kind == FileKind::Folder) return fail(what, address.path(), kindReason(kind));
  const int slash = target.lastIndexOf(QLatin1Char('/'));
  // The temporary file goes in the target's own folder, so the rename stays on one file system:
  // "/a/b.txt" gives "/a", and "/b.txt" gives "/".
  const QString folder = slash <= 0 ? QStringLiteral("/") : target.left(slash);

  // O_EXCL makes each try claim a fresh name; only EEXIST moves on to another name, and any other
  // error ends the open. O_NOFOLLOW stops a link found under the temporary name from being
  // followed.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QString temporary = folder + QLatin1Char('/') + randomTemporaryName();
    const int fd = ::open(encodeFileName(temporary).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fail(what, address.path(), errnoText(errno));
    }
    // The new file keeps the old one's permissions.
    if (kind == FileKind::Regular) (void)::fchmod(fd, old.st_mode & 07777);
    // The Writer is built first so that its file_ member can take the descriptor.
    std::unique_ptr<Writer> w(new Writer(target, temporary));
    // If the open fails the QFile doesn't own fd, so fd is closed and the temporary file removed
    // here.
    if (!w->file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      ::unlink(encodeFileName(temporary).constData());
      return fail(what, address.path(), reason(w->file_));
    }
    return w;
  }
  return fail(what, address.path(), QStringLiteral("no free temporary file name"));
}

// done_ is set as soon as commit() starts, so after any commit the destructor leaves the files
// alone; commit() removes the temporary file itself on failure.
Writer::~Writer() {
  if (done_) return;
  file_.close();
  ::unlink(encodeFileName(temporary_).constData());
}

Error Writer::commit() {
  if (done_) return fail(QStringLiteral("cannot write"), target_, QStringLiteral("already committed"));
  // Set before any step, so a failed commit cannot be retried.
  done_ = true;
  const QByteArray temporary = encodeFileName(temporary_);
  Error e;
  // file_.error() catches an earlier failed write that the caller may have ignored. flush pushes
  // Qt's buffer to the descriptor, and fsync pushes the kernel's buffer to disk before the rename
  // makes the bytes visible under the target's name.
  if (file_.error() != QFileDevice::NoError || !file_.flush()) {
    e = fail(QStringLiteral("cannot write"), target_, reason(file_));
  } else if (::fsync(file_.handle()) != 0) {
    e = fail(QStringLiteral("cannot write"), target_, errnoText(errno));
  }
  // When flush or fsync failed the rename is skipped, so the old file stays as it was.
  file_.close();
  // rename swaps the directory entry atomically, so readers see either the old file or the new
  // one, never a mix.
  if (!e && ::rename(temporary.constData(), encodeFileName(target_).constData()) != 0)
    e = fail(QStringLiteral("cannot write"), target_, errnoText(errno));
  if (e) {
    ::unlink(temporary.constData());
    return e;
  }
  // The file is in place and its bytes are on disk: a folder that can't be
  // synced doesn't undo the save, so that failure is only logged.
  const int slash = target_.lastIndexOf(QLatin1Char('/'));
  if (Error synced = syncFolder(Address::fromPath(slash <= 0 ? QStringLiteral("/") : target_.left(slash))))
    logError(QStringLiteral("Saved file's folder not synced"), synced);
  return {};
}

bool isOwnTemporaryName(const QString &name) { return ownTemporaryPattern().match(name).hasMatch(); }

// lstat leaves a link with such a name alone, as well as folders and special files. The result is
// false when the name doesn't match, the path can't be examined, or unlink fails.
bool removeStrayTemporary(const Address &address) {
  if (!isOwnTemporaryName(address.name())) return false;
  struct stat st {};
  if (::lstat(encodeFileName(address.path()).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::unlink(encodeFileName(address.path()).constData()) == 0;
}

Error syncFolder(const Address &folder) {
  // O_DIRECTORY makes the open fail on anything but a folder.
  const int fd = ::open(encodeFileName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(QStringLiteral("cannot sync"), folder.path(), errnoText(errno));
  // Some file systems can't sync a folder (EINVAL); the rename stands anyway.
  const int r = ::fsync(fd);
  const int e = errno;
  ::close(fd);
  // ENOTSUP is tolerated in the same way as EINVAL.
  if (r != 0 && e != EINVAL && e != ENOTSUP) return fail(QStringLiteral("cannot sync"), folder.path(), errnoText(e));
  return {};
}

Error writeAll(const Address &address, const QByteArray &data, const WriteOptions &options) {
  auto w = Writer::open(address, options);
  if (!w.ok()) return w.error();
  // On a short write the Writer is destroyed uncommitted, which removes the temporary file and
  // leaves the old file untouched.
  if (w.value()->device().write(data) != data.size())
    return fail(QStringLiteral("cannot write"), address.path(), w.value()->device().errorString());
  return w.value()->commit();
}

Result<std::unique_ptr<QFile>> openAppender(const Address &address, const WriteOptions &options) {
  if (Error e = checkWithin(address, options)) return e;
  const QString what = QStringLiteral("cannot append to");
  // A missing target gets its own message here; without O_CREAT the open below never creates a
  // file, and O_APPEND puts each write at the current end.
  if (!QFileInfo::exists(address.path()) && !QFileInfo(address.path()).isSymLink())
    return fail(what, address.path(), QStringLiteral("no such file"));
  auto fd = openRegular(address.path(), O_WRONLY | O_APPEND, what);
  if (!fd.ok()) return fd.error();
  return fileOn(fd.value(), address.path(), QIODevice::WriteOnly | QIODevice::Append, what);
}

Error createFile(const Address &address, const QByteArray &data) {
  QFile f(address.path());
  // NewOnly opens exclusively, so anything at the path makes it fail; the reason then tells an
  // existing entry (a dangling link included) apart from other errors.
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return fail(QStringLiteral("cannot create"), address.path(),
                QFileInfo::exists(address.path()) || QFileInfo(address.path()).isSymLink()
                    ? QStringLiteral("file exists")
                    : reason(f));
  // A partly written file is closed and removed, so a failed create leaves nothing behind.
  if (f.write(data) != data.size() || !f.flush()) {
    const Error e = fail(QStringLiteral("cannot create"), address.path(), reason(f));
    f.close();
    f.remove();
    return e;
  }
  return {};
}

Error makeFolder(const Address &address) {
  if (QFileInfo::exists(address.path()) || QFileInfo(address.path()).isSymLink())
    return fail(QStringLiteral("cannot create folder"), address.path(), QStringLiteral("file exists"));
  // QDir::mkdir creates only the last level, so a missing parent also ends up as "mkdir failed".
  if (!QDir().mkdir(address.path()))
    return fail(QStringLiteral("cannot create folder"), address.path(), QStringLiteral("mkdir failed"));
  return {};
}

QString temporaryFolder() {
  const QString folder = qEnvironmentVariable("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; the value is not checked to be a folder.
  return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

Result<TemporaryFile> createTemporaryFile(const QString &prefix, const QString &suffix, bool executable) {
  const QString folder = temporaryFolder();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Clearing the top bit keeps the number below 2^63, at most 19 decimal digits.
    const quint64 n = QRandomGenerator::system()->generate64() & 0x7fffffffffffffffULL;
    // cleanPath collapses the doubled slash when TMPDIR ends with "/", so "/tmp/" gives
    // "/tmp/<prefix>...".
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + prefix + QString::number(n) + suffix);
    const int fd = ::open(encodeFileName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, executable ? 0700 : 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fail(QStringLiteral("cannot create"), path, errnoText(errno));
    }
    (void)::fchmod(fd, executable ? 0700 : 0600);  // whatever the umask
    auto file = fileOn(fd, path, QIODevice::WriteOnly, QStringLiteral("cannot create"));
    // fileOn has already closed fd on failure, so only the name remains to unlink.
    if (!file.ok()) {
      ::unlink(encodeFileName(path).constData());
      return file.error();
    }
    // A file opened on a descriptor has no name of its own: the path goes beside it.
    return TemporaryFile{path, std::move(file).value()};
  }
  return fail(QStringLiteral("cannot create a temporary file in"), folder, QStringLiteral("no free name"));
}

// Both modes read the whole source into memory first. Replace goes through writeAll, which checks
// options itself; Exclusive checks them here because createFile takes none.
Error copy(const Address &from, const Address &to, CopyMode mode, const WriteOptions &options) {
  if (mode == CopyMode::Replace) {
    auto data = readAll(from);
    if (!data.ok()) return data.error();
    return writeAll(to, data.value(), options);
  }
  if (Error e = checkWithin(to, options)) return e;
  auto data = readAll(from);
  if (!data.ok()) return data.error();
  return createFile(to, data.value());
}

Error rename(const Address &from, const Address &to) {
  // Both checks count a dangling link as present, so those cases get clear messages before
  // QFile::rename is tried.
  QFileInfo target(to.path());
  if (target.exists() || target.isSymLink())
    return fail(QStringLiteral("cannot rename to"), to.path(), QStringLiteral("file exists"));
  if (!QFileInfo(from.path()).exists() && !QFileInfo(from.path()).isSymLink())
    return fail(QStringLiteral("cannot rename"), from.path(), QStringLiteral("no such file or directory"));
  QFile f(from.path());
  if (!f.rename(to.path())) return fail(QStringLiteral("cannot rename"), from.path(), reason(f));
  return {};
}

Error remove(const Address &address) {
  const QFileInfo info(address.path());
  // Only a real folder goes to rmdir, which removes an empty one. A link to a folder falls through
  // to QFile::remove, which deletes the link and leaves the folder it points to.
  if (info.isDir() && !info.isSymLink()) {
    if (!QDir().rmdir(address.path()))
      return fail(QStringLiteral("cannot delete"), address.path(), QStringLiteral("folder is not empty or not writable"));
    return {};
  }
  QFile f(address.path());
  if (!info.exists() && !info.isSymLink())
    return fail(QStringLiteral("cannot delete"), address.path(), QStringLiteral("no such file or directory"));
  if (!f.remove()) return fail(QStringLiteral("cannot delete"), address.path(), reason(f));
  return {};
}

// Checks each UTF-16 unit. Other_Control covers control codes such as tab and newline; NUL is one
// as well but gets its own message first.
Error checkName(const QString &name) {
  if (name.isEmpty()) return Error(QStringLiteral("name is empty"));
  if (name == QLatin1String(".") || name == QLatin1String(".."))
    return Error(QStringLiteral("name may not be \"") + name + QLatin1Char('"'));
  for (const QChar c : name) {
    if (c == QLatin1Char('/')) return Error(QStringLiteral("name may not contain \"/\""));
    if (c.unicode() == 0) return Error(QStringLiteral("name may not contain NUL"));
    if (c.category() == QChar::Other_Control)
      return Error(QStringLiteral("name may not contain control characters"));
  }
  return {};
}

// The folder must exist, since canonicalFilePath is empty otherwise, while the address goes
// through resolved(), so a missing file under an existing folder still counts. The trailing "/"
// keeps "/data2/x" out of "/data", and the size check rejects the folder itself; for the base "/",
// any resolved path except "/" counts.
bool resolvesInside(const Address &folder, const Address &address) {
  if (folder.isEmpty() || address.isEmpty()) return false;
  const QString base = QFileInfo(folder.path()).canonicalFilePath();
  if (base.isEmpty()) return false;
  const QString target = resolved(address.path());
  if (target.isEmpty()) return false;
  const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
  return target.startsWith(prefix) && target.size() > prefix.size();
}

}  // namespace tarvex::platform::storage
