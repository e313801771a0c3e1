#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <sys/stat.h>

#include "platform/error.h"

namespace tarvex::app::deploy {

// One entry of the project folder as it goes into the archive.
// Paths and names are the file system's bytes, whatever their encoding.
struct ArchiveMember {
  QByteArray path;  // on disk
  QByteArray name;  // in the archive: "project" or "project/..."
  struct stat info; // the entry's own information (lstat: a link is a link)
};

// The entries under `folder`, each folder before its contents and the entries
// of a folder in byte order of their names; ".git" and ".github" (with all
// beneath them) and ".gitignore" are left out, hidden files are kept.
// `folder` itself is resolved first (a project opened through a folder link
// lists the folder it leads to); links beneath it are listed as links and
// never followed. An empty `nameInArchive` means "project"; one ending in "/"
// gets the folder's last element appended. A backslash in a name becomes "/";
// a name that then holds a "." or ".." part is an error. `cancelled`, when
// set, is asked for every entry and stops the walk with an error.
platform::Result<QList<ArchiveMember>> archiveFiles(const QString &folder, const QString &nameInArchive,
                                                   const std::function<bool()> &cancelled = {});

// What an archive of these members sends: regular files and their bytes.
struct ArchiveSummary {
  qint64 files = 0;
  qint64 bytes = 0;
};
ArchiveSummary summarize(const QList<ArchiveMember> &members);

// Writes the project folder as a Zstandard-compressed tar to a new file
// "tarvex-<random>.tar.zstd" made by storage::createTemporaryFile (in TMPDIR,
// else /tmp, exclusively, mode 0600), and gives its path. Names keep their
// bytes: one that isn't UTF-8 goes into a pax header marked as binary. A
// folder without regular files is refused. `cancelled`, when set, is asked
// between files and stops the write. On failure no file is left behind.
platform::Result<QString> prepareProject(const QString &projectFolder, const std::function<bool()> &cancelled = {});

}  // namespace tarvex::app::deploy
