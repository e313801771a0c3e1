#pragma once

#include <QList>
#include <QString>
#include <sys/stat.h>

#include "platform/error.h"

namespace tarvex::app::deploy {

// One entry of the project folder as it goes into the archive.
struct ArchiveMember {
  QString path;     // on disk
  QString name;     // in the archive: "project" or "project/..."
  struct stat info; // the entry's own information (lstat: a link is a link)
};

// The entries under `folder`, each folder before its contents and the entries
// of a folder in byte order of their names; ".git" and ".github" (with all
// beneath them) and ".gitignore" are left out, hidden files are kept. Links
// are listed as links and never followed. An empty `nameInArchive` means
// "project"; one ending in "/" gets the folder's last element appended.
// A backslash in a name becomes "/"; a name that then holds a "." or ".."
// part is an error.
platform::Result<QList<ArchiveMember>> archiveFiles(const QString &folder, const QString &nameInArchive);

// What an archive of these members sends: regular files and their bytes.
struct ArchiveSummary {
  qint64 files = 0;
  qint64 bytes = 0;
};
ArchiveSummary summarize(const QList<ArchiveMember> &members);

// Writes the project folder as a Zstandard-compressed tar to a new file
// "tarvex-<random>.tar.zstd" made by storage::createTemporaryFile (in TMPDIR,
// else /tmp, exclusively, mode 0600), and gives its path. On failure no file is left behind.
platform::Result<QString> prepareProject(const QString &projectFolder);

}  // namespace tarvex::app::deploy
