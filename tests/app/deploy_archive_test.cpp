#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <cstring>
#include <fcntl.h>
#include <QMap>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/deploy/archive.h"
#include "platform/error_log.h"
#include "tar_members.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::app::deploy;

namespace {

using Member = test::TarMember;

// Reads a tar+zstd file back; `raw` receives the whole decompressed stream.
QList<Member> readArchive(const QString &path, QByteArray *raw = nullptr) {
  const QList<Member> out = test::readTarZstd(test::readFile(path));
  if (raw) {
    archive_entry *e = nullptr;
    archive *r = archive_read_new();
    archive_read_support_filter_zstd(r);
    archive_read_support_format_raw(r);
    archive_read_open_filename(r, QFile::encodeName(path).constData(), 1 << 16);
    if (archive_read_next_header(r, &e) == ARCHIVE_OK) {
      char buf[4096];
      for (la_ssize_t n; (n = archive_read_data(r, buf, sizeof buf)) > 0;) raw->append(buf, int(n));
    }
    archive_read_free(r);
  }
  return out;
}

class DeployArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(project.isValid() && tmp.isValid() && outside.isValid());
    qputenv("TMPDIR", tmp.path().toUtf8());
  }
  void TearDown() override { qunsetenv("TMPDIR"); }
  QString p(const QString &rel) const { return project.filePath(rel); }
  QStringList tmpEntries() const { return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

  QTemporaryDir project, tmp, outside;
};

TEST_F(DeployArchiveTest, MembersFoldersFirstInByteOrderWithoutGitFiles) {
  const QByteArray secret = "SECRET-BYTES-OUTSIDE-THE-PROJECT";
  ASSERT_TRUE(test::writeFile(outside.filePath("secret.txt"), secret));
  ASSERT_TRUE(test::writeFile(p("main.go"), "package main\n"));
  ASSERT_TRUE(test::writeFile(p(".hidden"), "kept"));
  ASSERT_TRUE(test::writeFile(p(".gitignore"), "build/\n"));
  ASSERT_TRUE(test::writeFile(p(".git/HEAD"), "ref: refs/heads/main\n"));
  ASSERT_TRUE(test::writeFile(p(".github/workflows/ci.yml"), "on: push\n"));
  ASSERT_TRUE(test::writeFile(p("sub/a.txt"), "a"));
  ASSERT_TRUE(test::writeFile(p("sub/B.txt"), "B"));
  ASSERT_TRUE(test::writeFile(p("sub/.gitignore"), "x"));
  ASSERT_EQ(symlink(QFile::encodeName(outside.filePath("secret.txt")).constData(), QFile::encodeName(p("link.txt")).constData()), 0);
  ASSERT_EQ(symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(p("linkdir")).constData()), 0);
  ASSERT_EQ(mkfifo(QFile::encodeName(p("pipe")).constData(), 0600), 0);

  platform::StandardLogCapture log;
  const platform::Result<QString> archive = prepareProject(project.path());
  ASSERT_TRUE(archive.ok()) << archive.error().message().toStdString();
  const QFileInfo file(archive.value());
  EXPECT_EQ(file.absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^tarvex-\\d+\\.tar\\.zstd$")).match(file.fileName()).hasMatch())
      << file.fileName().toStdString();
  EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
  EXPECT_TRUE(log.contains(QStringLiteral("Writing archive  ") + archive.value())) << log.lines().join('\n').toStdString();

  QByteArray raw;
  const QList<Member> members = readArchive(archive.value(), &raw);
  QStringList names;
  for (const Member &m : members) names << m.name;
  // Folder members carry a trailing "/" in the tar headers.
  EXPECT_EQ(names, (QStringList{"project/", "project/.hidden", "project/link.txt", "project/linkdir", "project/main.go",
                                "project/pipe", "project/sub/", "project/sub/B.txt", "project/sub/a.txt"}));
  for (const Member &m : members) {
    if (m.name == "project/" || m.name == "project/sub/") {
      EXPECT_EQ(m.type, mode_t(AE_IFDIR)) << m.name.toStdString();
    }
    if (m.name == "project/link.txt") {
      EXPECT_EQ(m.type, mode_t(AE_IFLNK));
      EXPECT_EQ(m.linkTarget, outside.filePath("secret.txt"));
    }
    if (m.name == "project/linkdir") {
      EXPECT_EQ(m.type, mode_t(AE_IFLNK));
    }
    if (m.name == "project/pipe") {
      EXPECT_EQ(m.type, mode_t(AE_IFIFO));
    }
    if (m.name == "project/.hidden") {
      EXPECT_EQ(m.content, "kept");
    }
    if (m.name == "project/main.go") {
      EXPECT_EQ(m.content, "package main\n");
    }
  }
  EXPECT_FALSE(raw.isEmpty());
  EXPECT_FALSE(raw.contains(secret));
  EXPECT_TRUE(QFile::remove(archive.value()));
}

TEST_F(DeployArchiveTest, SummaryCountsRegularFilesAndTheirBytes) {
  ASSERT_TRUE(test::writeFile(p("a"), "12345"));
  ASSERT_TRUE(test::writeFile(p("d/.b"), "123"));
  ASSERT_TRUE(test::writeFile(p(".git/c"), "ignored"));
  ASSERT_EQ(symlink("a", QFile::encodeName(p("l")).constData()), 0);
  const auto members = archiveFiles(project.path(), QString());
  ASSERT_TRUE(members.ok());
  const ArchiveSummary s = summarize(members.value());
  EXPECT_EQ(s.files, 2);
  EXPECT_EQ(s.bytes, 8);
}

TEST_F(DeployArchiveTest, ArchiveNameEndingInSlashTakesTheFolderName) {
  const auto members = archiveFiles(project.path(), QStringLiteral("apps/"));
  ASSERT_TRUE(members.ok());
  EXPECT_EQ(members.value().first().name, QFile::encodeName(QStringLiteral("apps/") + QDir(project.path()).dirName()));
}

TEST_F(DeployArchiveTest, BackslashNamesThatClimbOutAreRefused) {
  const struct {
    const char *file;     // relative to the project, "/" separates folders
    const char *entry;    // the archive entry, or nullptr when refused
  } cases[] = {
      {"..\\..\\x", nullptr},
      {"a\\..", nullptr},
      {".\\b", nullptr},
      {"sub/..\\x", nullptr},
      {"a\\b", "project/a/b"},
      {"...", "project/..."},
      {"..x\\.y", "project/..x/.y"},
  };
  for (const auto &c : cases) {
    QTemporaryDir dir(outside.filePath("case-XXXXXX"));  // not in TMPDIR, which must stay empty
    ASSERT_TRUE(test::writeFile(dir.filePath(QString::fromUtf8(c.file)), "x"));
    const auto members = archiveFiles(dir.path(), QString());
    if (!c.entry) {
      ASSERT_FALSE(members.ok()) << c.file;
      EXPECT_TRUE(members.error().message().contains(QStringLiteral("cannot archive"))) << c.file;
      EXPECT_FALSE(prepareProject(dir.path()).ok()) << c.file;
      EXPECT_TRUE(tmpEntries().isEmpty()) << c.file;
    } else {
      ASSERT_TRUE(members.ok()) << c.file << ": " << members.error().message().toStdString();
      EXPECT_EQ(members.value().last().name, QByteArray(c.entry)) << c.file;
    }
  }
}

TEST_F(DeployArchiveTest, AProjectOpenedThroughAFolderLinkSendsTheFolderItLeadsTo) {
  ASSERT_TRUE(test::writeFile(p("main.go"), "package main\n"));
  ASSERT_TRUE(test::writeFile(p("sub/a.txt"), "a"));
  const QString link = outside.filePath("project-link");
  ASSERT_EQ(symlink(QFile::encodeName(project.path()).constData(), QFile::encodeName(link).constData()), 0);

  const auto members = archiveFiles(link, QString());
  ASSERT_TRUE(members.ok()) << members.error().message().toStdString();
  EXPECT_EQ(summarize(members.value()).files, 2);
  const platform::Result<QString> archive = prepareProject(link);
  ASSERT_TRUE(archive.ok()) << archive.error().message().toStdString();
  QStringList names;
  for (const Member &m : readArchive(archive.value())) {
    names << m.name;
    if (m.name == "project/main.go") {
      EXPECT_EQ(m.content, "package main\n");
    }
    if (m.name == "project/") {
      EXPECT_EQ(m.type, mode_t(AE_IFDIR));
    }
  }
  EXPECT_EQ(names, (QStringList{"project/", "project/main.go", "project/sub/", "project/sub/a.txt"}));
  QFile::remove(archive.value());
}

TEST_F(DeployArchiveTest, AFolderWithoutFilesIsRefused) {
  ASSERT_TRUE(QDir(project.path()).mkpath("empty/deeper"));
  ASSERT_TRUE(test::writeFile(p(".git/HEAD"), "ref: refs/heads/main\n"));
  ASSERT_EQ(symlink("missing", QFile::encodeName(p("dangling")).constData()), 0);
  const auto archive = prepareProject(project.path());
  ASSERT_FALSE(archive.ok());
  EXPECT_EQ(archive.error().message(), project.path() + " holds no files to upload");
  EXPECT_TRUE(tmpEntries().isEmpty());
}

TEST_F(DeployArchiveTest, NamesThatArentUtf8KeepTheirBytes) {
  const QList<QByteArray> files = {"a\xff", "a\xfe", "caf\xc3\xa9", "d\xe9j\xe0/x"};
  for (const QByteArray &f : files) {
    const QByteArray path = QFile::encodeName(project.path()) + '/' + f;
    if (f.contains('/')) {
      ASSERT_EQ(mkdir(path.left(path.lastIndexOf('/')).constData(), 0700), 0);
    }
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << "the file system refuses the name " << f.toHex().constData();
    ASSERT_EQ(write(fd, f.constData(), size_t(f.size())), f.size());
    close(fd);
  }
  const platform::Result<QString> archive = prepareProject(project.path());
  ASSERT_TRUE(archive.ok()) << archive.error().message().toStdString();
  QList<QByteArray> names;
  QMap<QByteArray, QByteArray> contents;
  for (const Member &m : readArchive(archive.value())) {
    names << m.rawName;
    contents[m.rawName] = m.content;
  }
  EXPECT_EQ(names, (QList<QByteArray>{"project/", "project/a\xfe", "project/a\xff", "project/caf\xc3\xa9",
                                      "project/d\xe9j\xe0/", "project/d\xe9j\xe0/x"}));
  for (const QByteArray &f : files) {
    EXPECT_EQ(contents.value("project/" + f), f) << f.toHex().constData();
  }
  QFile::remove(archive.value());
}

TEST_F(DeployArchiveTest, ACancelStopsTheWalkAndTheWriteAndLeavesNoFile) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(test::writeFile(p(QStringLiteral("d/f%1").arg(i)), QByteArray(200'000, 'x')));
  // Cancelled at the n-th question: during the walk, then while writing.
  for (const int n : {1, 4, 9, 12}) {
    int asked = 0;
    const auto cancelled = [&] { return ++asked >= n; };
    const auto archive = prepareProject(project.path(), cancelled);
    ASSERT_FALSE(archive.ok()) << n;
    EXPECT_EQ(archive.error().message(), "the archive was cancelled") << n;
    EXPECT_TRUE(tmpEntries().isEmpty()) << n;
  }
  int asked = 0;
  const auto walk = archiveFiles(project.path(), QString(), [&] { return ++asked >= 3; });
  ASSERT_FALSE(walk.ok());
  EXPECT_EQ(walk.error().message(), "the archive was cancelled");
}

TEST_F(DeployArchiveTest, FailuresLeaveNoTemporaryFile) {
  EXPECT_FALSE(prepareProject(project.filePath("missing")).ok());
  EXPECT_TRUE(tmpEntries().isEmpty());

  // A socket can't go into a tar archive: the write fails after the file exists.
  ASSERT_TRUE(test::writeFile(p("main.go"), "package main\n"));
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray sockPath = QFile::encodeName(p("sock"));
  ASSERT_LT(size_t(sockPath.size()), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, sockPath.constData(), size_t(sockPath.size()));
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  const auto failed = prepareProject(project.path());
  close(s);
  EXPECT_FALSE(failed.ok());
  EXPECT_TRUE(tmpEntries().isEmpty()) << tmpEntries().join(' ').toStdString();

  qputenv("TMPDIR", tmp.filePath("no-such-folder").toUtf8());
  QFile::remove(p("sock"));
  EXPECT_FALSE(prepareProject(project.path()).ok());
}

}  // namespace
