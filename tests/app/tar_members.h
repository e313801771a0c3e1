#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

namespace tarvex::test {

// One member of a tar archive as it was read back.
struct TarMember {
  QString name;        // the header's name read as UTF-8
  QByteArray rawName;  // the header's bytes
  mode_t type;
  QByteArray content;
  QString linkTarget;
};

// The members of a Zstandard-compressed tar held in memory, in their order.
inline QList<TarMember> readTarZstd(const QByteArray &bytes) {
  QList<TarMember> out;
  archive *a = archive_read_new();
  archive_read_support_filter_zstd(a);
  archive_read_support_format_tar(a);
  EXPECT_EQ(archive_read_open_memory(a, bytes.constData(), size_t(bytes.size())), ARCHIVE_OK);
  archive_entry *e = nullptr;
  while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
    TarMember m{QString::fromUtf8(archive_entry_pathname_utf8(e)), QByteArray(archive_entry_pathname(e)),
                archive_entry_filetype(e), {}, {}};
    if (const char *t = archive_entry_symlink(e)) m.linkTarget = QString::fromUtf8(t);
    char buf[4096];
    for (la_ssize_t n; (n = archive_read_data(a, buf, sizeof buf)) > 0;) m.content.append(buf, int(n));
    out << m;
  }
  archive_read_free(a);
  return out;
}

}  // namespace tarvex::test
