/*
 * Packs a project folder into a zstd-compressed pax tar held in a temporary file. archiveFiles
 * resolves the folder and walks it depth first into a list of members, each with its lstat result
 * and its name in the archive. summarize counts the regular files and their bytes. writeMembers
 * then writes the headers and file bytes from that list. prepareProject runs these in order,
 * checks the cancel callback throughout, and removes the partial file on any error.
 */
#include "app/deploy/archive.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "gocompat/utf8.h"
#include "platform/error_log.h"
#include "platform/storage.h"

namespace tarvex::app::deploy {

using platform::Error;
using platform::Result;

namespace {

Error systemError(const QString &what, const QString &path, int code) {
  return Error(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(code))));
}

// Only these exact names are skipped, at any depth; other dot files are archived.
bool leftOut(const QByteArray &name) { return name == ".git" || name == ".github" || name == ".gitignore"; }

QString shown(const QByteArray &path) { return QFile::decodeName(path); }

Error cancelledError() { return Error(QStringLiteral("the archive was cancelled")); }

// Adds `path` (already lstat-ed as `info`) and, for a real folder, everything beneath it.
Error walk(const QByteArray &path, const QByteArray &name, const struct stat &info, const std::function<bool()> &cancelled,
           QList<ArchiveMember> &out) {
  // Cancellation is checked once per member, so the walk stops before the next entry is added.
  if (cancelled && cancelled()) return cancelledError();
  out.append(ArchiveMember{path, name, info});
  // Because info comes from lstat, links, including links to folders, are added as themselves and
  // never followed.
  if (!S_ISDIR(info.st_mode)) return {};

  std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(path.constData()), closedir);
  if (!dir) return systemError(QStringLiteral("cannot read folder"), shown(path), errno);
  QList<QByteArray> names;
  // readdir returns null both at the end and on failure, so errno is reset before each call to
  // tell the two apart afterwards.
  errno = 0;
  while (const dirent *entry = readdir(dir.get())) {
    const QByteArray entryName(entry->d_name);
    if (entryName != "." && entryName != ".." && !leftOut(entryName)) names.append(entryName);
    errno = 0;
  }
  if (errno != 0) return systemError(QStringLiteral("cannot read folder"), shown(path), errno);
  // Sorting by bytes makes the member order independent of the order the file system lists entries
  // in.
  std::sort(names.begin(), names.end());  // byte order

  for (const QByteArray &entryName : names) {
    const QByteArray child = path + '/' + entryName;
    struct stat childInfo {};
    if (lstat(child.constData(), &childInfo) != 0) return systemError(QStringLiteral("cannot read"), shown(child), errno);
    QByteArray inArchive = entryName;
    inArchive.replace('\\', '/');
    // A backslash becomes a separator, so a name such as "..\..\x" would climb
    // out of the folder when unpacked.
    for (const QByteArray &part : inArchive.split('/'))
      if (part == "." || part == "..")
        return Error(QStringLiteral("cannot archive %1: its name holds a \"%2\" part").arg(shown(child), QString::fromLatin1(part)));
    // The archive name is carried down the recursion: root "project", then entry "src", then
    // "main.go" give "project/src/main.go".
    if (Error e = walk(child, name + '/' + inArchive, childInfo, cancelled, out)) return e;
  }
  return {};
}

struct ArchiveDeleter {
  void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryDeleter {
  void operator()(archive_entry *e) const { archive_entry_free(e); }
};

Error archiveError(archive *a) {
  const char *text = archive_error_string(a);
  return Error(QString::fromLocal8Bit(text ? text : "archive write failed"));
}

// Copies a regular file's bytes into the current entry; opening refuses a
// link and never blocks, and the file must still be the one that was listed.
Error writeFileData(archive *a, const ArchiveMember &m, const std::function<bool()> &cancelled) {
  const int fd = open(m.path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return systemError(QStringLiteral("cannot open"), shown(m.path), errno);
  struct stat now {};
  if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != m.info.st_ino || now.st_dev != m.info.st_dev) {
    close(fd);
    return Error(QStringLiteral("%1 changed while it was archived").arg(shown(m.path)));
  }
  // Only the size from the listing is copied, because the header has already declared that size. A
  // file that shrank reaches n == 0 and fails instead of leaving the entry short, and bytes it
  // gained are left out.
  qint64 left = m.info.st_size;
  char buffer[64 * 1024];
  while (left > 0) {
    if (cancelled && cancelled()) {
      close(fd);
      return cancelledError();
    }
    const ssize_t n = read(fd, buffer, size_t(std::min<qint64>(left, sizeof buffer)));
    // An interrupted read is retried without counting toward the total.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      close(fd);
      return systemError(QStringLiteral("cannot read"), shown(m.path), code);
    }
    if (n == 0) {
      close(fd);
      return Error(QStringLiteral("%1 changed while it was archived").arg(shown(m.path)));
    }
    // A short write by libarchive counts as a failure.
    if (archive_write_data(a, buffer, size_t(n)) != n) {
      close(fd);
      return archiveError(a);
    }
    left -= n;
  }
  close(fd);
  return {};
}

// A UTF-8 name goes in as UTF-8; any other is kept byte for byte, which the
// pax writer marks as binary for that entry alone.
void setName(archive_entry *entry, const QByteArray &name, void (*utf8)(archive_entry *, const char *),
             void (*raw)(archive_entry *, const char *)) {
  if (gocompat::validUtf8(std::string_view(name.constData(), size_t(name.size())))) utf8(entry, name.constData());
  else raw(entry, name.constData());
}

Error writeMembers(int fd, const QList<ArchiveMember> &members, const std::function<bool()> &cancelled) {
  std::unique_ptr<archive, ArchiveDeleter> a(archive_write_new());
  if (!a) return Error(QStringLiteral("cannot start the archive"));
  // The filter, the format and the output must all be set before any header is written.
  if (archive_write_add_filter_zstd(a.get()) != ARCHIVE_OK || archive_write_set_format_pax_restricted(a.get()) != ARCHIVE_OK ||
      archive_write_open_fd(a.get(), fd) != ARCHIVE_OK)
    return archiveError(a.get());

  for (const ArchiveMember &m : members) {
    if (cancelled && cancelled()) return cancelledError();
    // A socket stops the whole archive rather than being skipped.
    if (S_ISSOCK(m.info.st_mode)) return Error(QStringLiteral("%1: sockets can't be archived").arg(shown(m.path)));
    std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    // Mode, owner, times and size come from the listing's lstat, so the header describes what was
    // walked.
    archive_entry_copy_stat(entry.get(), &m.info);
    setName(entry.get(), m.name, archive_entry_set_pathname_utf8, archive_entry_copy_pathname);
    if (S_ISLNK(m.info.st_mode)) {
      // lstat gives a link's target length as its size, so one extra byte leaves room. A size of
      // zero falls back to 4096.
      QByteArray target(qsizetype(m.info.st_size > 0 ? m.info.st_size + 1 : 4096), '\0');
      const ssize_t n = readlink(m.path.constData(), target.data(), size_t(target.size()));
      if (n < 0) return systemError(QStringLiteral("cannot read link"), shown(m.path), errno);
      target.truncate(n);
      setName(entry.get(), target, archive_entry_set_symlink_utf8, archive_entry_copy_symlink);
      // A link's header carries no data, so the size taken from lstat is replaced with zero.
      archive_entry_set_size(entry.get(), 0);
    } else if (!S_ISREG(m.info.st_mode)) {
      archive_entry_set_size(entry.get(), 0);  // folders, FIFOs and devices: the header only
    }
    // A warning lets writing go on; only results below ARCHIVE_WARN stop it.
    if (archive_write_header(a.get(), entry.get()) < ARCHIVE_WARN) return archiveError(a.get());
    if (S_ISREG(m.info.st_mode))
      if (Error e = writeFileData(a.get(), m, cancelled)) return e;
  }
  // Closing flushes the compressor and writes the end of the archive; if it fails, the file is
  // incomplete.
  if (archive_write_close(a.get()) != ARCHIVE_OK) return archiveError(a.get());
  return {};
}

}  // namespace

Result<QList<ArchiveMember>> archiveFiles(const QString &folder, const QString &nameInArchive,
                                          const std::function<bool()> &cancelled) {
  // Example: nameInArchive "out/" for folder "/work/demo" gives "out/demo", and an empty name
  // gives "project".
  QByteArray name = nameInArchive.isEmpty() ? QByteArrayLiteral("project") : QFile::encodeName(nameInArchive);
  if (name.endsWith('/')) name += QFile::encodeName(QDir(folder).dirName());
  // Cleaning drops doubled and trailing slashes and "." parts; for example, "a//b/./" becomes
  // "a/b".
  name = QFile::encodeName(QDir::cleanPath(QFile::decodeName(name)));
  // The folder the project lives in, also when it was opened through a link.
  std::unique_ptr<char, void (*)(void *)> resolved(realpath(QFile::encodeName(folder).constData(), nullptr), std::free);
  if (!resolved) return systemError(QStringLiteral("cannot read"), folder, errno);
  const QByteArray root(resolved.get());
  struct stat info {};
  // Because realpath has removed every link, lstat of the resolved path sees the folder itself.
  if (lstat(root.constData(), &info) != 0) return systemError(QStringLiteral("cannot read"), folder, errno);
  QList<ArchiveMember> members;
  if (Error e = walk(root, name, info, cancelled, members)) return e;
  return members;
}

// Only regular files count; links, folders and special files add neither files nor bytes.
ArchiveSummary summarize(const QList<ArchiveMember> &members) {
  ArchiveSummary s;
  for (const ArchiveMember &m : members)
    if (S_ISREG(m.info.st_mode)) {
      ++s.files;
      s.bytes += m.info.st_size;
    }
  return s;
}

Result<QString> prepareProject(const QString &projectFolder, const std::function<bool()> &cancelled) {
  Result<QList<ArchiveMember>> members = archiveFiles(projectFolder, QString(), cancelled);
  if (!members.ok()) return members.error();
  // A folder holding only folders or links is refused before any temporary file is created.
  if (summarize(members.value()).files == 0)
    return Error(QStringLiteral("%1 holds no files to upload").arg(projectFolder));

  auto file = platform::storage::createTemporaryFile(QStringLiteral("tarvex-"), QStringLiteral(".tar.zstd"));
  if (!file.ok()) return file.error();
  const QString path = file.value().path;
  QFile &out = *file.value().file;
  platform::logStandard(QStringLiteral("Writing archive  ") + path);

  // writeMembers writes to the raw descriptor, which QFile still owns, so the close() that follows
  // releases it.
  Error e = writeMembers(out.handle(), members.value(), cancelled);
  out.close();
  // QFile's own error is used only when writeMembers reported none, so the first error is the one
  // returned.
  if (!e && out.error() != QFileDevice::NoError) e = Error(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
  if (e) {
    // The partial archive is removed on every error, cancellation included.
    QFile::remove(path);
    return e;
  }
  return path;
}

}  // namespace tarvex::app::deploy
