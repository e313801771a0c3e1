/*
 * Exercises the storage layer through Address values: parsing and normalising addresses, child and
 * parent, listing, atomic saves through Writer, writes confined to a folder, exclusive creation,
 * copy, rename, remove and name checks. Fixture tests each work in their own QTemporaryDir,
 * reached through at and root, so nothing carries over between tests. One test switches the
 * thread's file-system user ID when run as root and switches it back on each path out.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_log.h"
#include "platform/storage.h"
#include "test_support.h"

using namespace tarvex::platform;
using tarvex::test::readFile;
using tarvex::test::writeFile;

namespace {

class StorageTest : public testing::Test {
 protected:
  Address at(const QString &relative) const { return Address::fromPath(dir.filePath(relative)); }
  Address root() const { return Address::fromPath(dir.path()); }
  QTemporaryDir dir;
};

}  // namespace

TEST(AddressTest, TextFormRoundTripsAndNamesParts) {
  // fromPath removes the .. step, so the stored path is already normal; the text form is a file
  // URL, and extension is only the last suffix, .json and not .gui.json.
  const Address a = Address::fromPath("/tmp/some dir/../x/main.gui.json");
  EXPECT_EQ(a.path(), "/tmp/x/main.gui.json");
  EXPECT_EQ(a.toString(), "file:///tmp/x/main.gui.json");
  EXPECT_EQ(a.name(), "main.gui.json");
  EXPECT_EQ(a.extension(), ".json");
  auto parsed = Address::parse(a.toString());
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value(), a);
  EXPECT_FALSE(Address::parse("http://example.com/x").ok());
  EXPECT_FALSE(Address::parse("file://relative/x").ok());
  // The root folder's name is / itself rather than empty.
  EXPECT_EQ(Address::fromPath("/").name(), "/");
}

TEST_F(StorageTest, ChildAndParent) {
  // child joins a relative path under a folder; an empty Address and an absolute path are refused,
  // as is the parent of /, while the parent of /a is /.
  auto c = storage::child(root(), "img/icon.png");
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.value().path(), dir.path() + "/img/icon.png");
  auto p = storage::parent(c.value());
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.value().path(), dir.path() + "/img");
  EXPECT_FALSE(storage::child(Address(), "x").ok());
  EXPECT_FALSE(storage::child(root(), "/etc/passwd").ok());
  EXPECT_FALSE(storage::parent(Address::fromPath("/")).ok());
  EXPECT_EQ(storage::parent(Address::fromPath("/a")).value().path(), "/");
}

TEST_F(StorageTest, ListsSortedWithHiddenEntriesAndReportsUnlistable) {
  ASSERT_TRUE(writeFile(dir.filePath("b.go"), "b"));
  ASSERT_TRUE(writeFile(dir.filePath("a.go"), "a"));
  ASSERT_TRUE(writeFile(dir.filePath(".git/config"), ""));
  auto l = storage::list(root());
  ASSERT_TRUE(l.ok()) << l.error().message().toStdString();
  QStringList names;
  for (const Address &a : l.value()) names << a.name();
  // Listing is sorted by name and includes hidden entries; .git comes first because a dot sorts
  // before letters.
  EXPECT_EQ(names, QStringList({".git", "a.go", "b.go"}));

  EXPECT_TRUE(storage::canList(root()));
  EXPECT_FALSE(storage::canList(at("a.go")));
  // checkListable returns the reason as an Error whose message names the path.
  const Error missing = storage::checkListable(at("nope"));
  EXPECT_TRUE(missing.failed());
  EXPECT_TRUE(missing.message().contains(dir.filePath("nope")));
  EXPECT_FALSE(storage::list(at("a.go")).ok());
}

TEST_F(StorageTest, WriterReplacesAtomicallyAndOnlyOnCommit) {
  const Address f = at("main.go");
  ASSERT_TRUE(writeFile(f.path(), "old"));
  {
    auto w = storage::Writer::open(f);
    ASSERT_TRUE(w.ok());
    w.value()->device().write("new content");
    // Content goes to a temporary until commit, so the target still reads old.
    EXPECT_EQ(readFile(f.path()), "old");  // nothing visible before commit
    // dropped without commit
  }
  EXPECT_EQ(readFile(f.path()), "old");
  EXPECT_FALSE(storage::writeAll(f, "new content").failed());
  EXPECT_EQ(readFile(f.path()), "new content");
  // Hidden is included so any dot-named temporary left behind would show up here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"main.go"});

  // A folder where the parent should be: the write fails and says so.
  const Error e = storage::writeAll(at("main.go/inner.txt"), "x");
  EXPECT_TRUE(e.failed());
}

TEST_F(StorageTest, FolderThatCannotBeSyncedDoesNotFailTheSave) {
  // A folder that can be written but not read: the file goes in, but the
  // folder can't be opened to sync it. Root reads it anyway, so root drops
  // its file-system identity for this thread while saving.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
  const QString sub = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(sub));
  // 0333 grants write and search but not read: a file can be created in the folder, but the folder
  // can't be opened for reading to sync it.
  ASSERT_EQ(::chmod(QFile::encodeName(sub).constData(), 0333), 0);
  const bool root = ::geteuid() == 0;
  // Root bypasses the mode bits, so the file-system user ID is switched away from root for this
  // thread only.
  if (root) ::setfsuid(65534);
  const Address f = Address::fromPath(sub + "/saved.txt");
  // Probe first: if syncing still works, the setup didn't make the folder unreadable, so root
  // identity is restored before skipping.
  const Error unreadable = storage::syncFolder(Address::fromPath(sub));
  if (!unreadable.failed()) {
    if (root) ::setfsuid(0);
    GTEST_SKIP() << "the folder can't be made unreadable here";
  }
  // The failed folder sync must be logged exactly once, naming the folder, while writeAll still
  // reports success.
  ErrorLogCapture log;
  const Error saved = storage::writeAll(f, "kept");
  if (root) ::setfsuid(0);
  EXPECT_FALSE(saved.failed()) << saved.message().toStdString();
  EXPECT_EQ(readFile(f.path()), "kept");
  ASSERT_EQ(log.lines().size(), 1);
  EXPECT_TRUE(log.lines().front().contains(sub)) << log.lines().front().toStdString();
  ::chmod(QFile::encodeName(sub).constData(), 0700);
}

TEST_F(StorageTest, WritesConfinedToAFolderRefuseLinksOut) {
  QTemporaryDir outside;
  const QString target = outside.filePath("secret.txt");
  ASSERT_TRUE(writeFile(target, "keep"));
  ASSERT_TRUE(QFile::link(target, dir.filePath("link.txt")));
  // The third argument confines the write to root; a link leading outside is refused and its
  // target keeps its content, while a plain file inside is written, and openAppender obeys the
  // same confinement.
  const Error e = storage::writeAll(at("link.txt"), "overwritten", {root()});
  EXPECT_TRUE(e.failed());
  EXPECT_EQ(readFile(target), "keep");
  EXPECT_FALSE(storage::writeAll(at("inside.txt"), "ok", {root()}).failed());
  EXPECT_TRUE(storage::openAppender(at("link.txt"), {root()}).error().failed());
}

TEST_F(StorageTest, CreateIsExclusiveAndAppenderAppends) {
  const Address f = at("new.txt");
  EXPECT_FALSE(storage::createFile(f, "one").failed());
  // createFile is exclusive: a second call fails with exists in the message and leaves the first
  // content.
  const Error again = storage::createFile(f, "two");
  EXPECT_TRUE(again.failed());
  EXPECT_TRUE(again.message().contains("exists"));
  EXPECT_EQ(readFile(f.path()), "one");

  auto a = storage::openAppender(f);
  ASSERT_TRUE(a.ok());
  // The appender writes after the existing bytes; it does not create a missing file.
  a.value()->write(" two");
  a.value()->close();
  EXPECT_EQ(readFile(f.path()), "one two");
  EXPECT_FALSE(storage::openAppender(at("missing.txt")).ok());

  EXPECT_FALSE(storage::makeFolder(at("sub")).failed());
  // makeFolder fails when the folder already exists.
  EXPECT_TRUE(storage::makeFolder(at("sub")).failed());
}

TEST_F(StorageTest, CopyRenameRemove) {
  const Address a = at("a.txt"), b = at("b.txt"), c = at("c.txt");
  ASSERT_TRUE(writeFile(a.path(), "A"));
  ASSERT_TRUE(writeFile(b.path(), "B"));
  // copy is exclusive unless CopyMode::Replace is given.
  EXPECT_TRUE(storage::copy(a, b).failed());  // exclusive by default
  EXPECT_EQ(readFile(b.path()), "B");
  EXPECT_FALSE(storage::copy(a, b, storage::CopyMode::Replace).failed());
  EXPECT_EQ(readFile(b.path()), "A");
  EXPECT_FALSE(storage::copy(a, c).failed());
  EXPECT_EQ(readFile(c.path()), "A");

  // rename refuses an existing target and then leaves the source in place.
  EXPECT_TRUE(storage::rename(a, b).failed());  // refuses an existing target
  EXPECT_TRUE(QFile::exists(a.path()));
  EXPECT_FALSE(storage::rename(a, at("d.txt")).failed());
  EXPECT_FALSE(QFile::exists(a.path()));

  EXPECT_FALSE(storage::remove(c).failed());
  EXPECT_FALSE(storage::exists(c).value());
  // Removing what is already gone fails, and a folder with entries is not removed.
  EXPECT_TRUE(storage::remove(c).failed());
  ASSERT_TRUE(writeFile(dir.filePath("full/x"), "x"));
  EXPECT_TRUE(storage::remove(at("full")).failed());  // not empty
}

TEST_F(StorageTest, ReadAllReportsMissingFilesAndFolders) {
  ASSERT_TRUE(writeFile(dir.filePath("x.txt"), "bytes"));
  EXPECT_EQ(storage::readAll(at("x.txt")).value(), "bytes");
  EXPECT_FALSE(storage::readAll(at("y.txt")).ok());
  // readAll refuses a folder as it refuses a missing file.
  EXPECT_FALSE(storage::readAll(root()).ok());
}

TEST(StorageNames, ChecksTypedNames) {
  // Refused: empty, . and .., a slash, NUL, tab and newline; a name that merely starts with dots
  // and a name with spaces are allowed.
  for (const QString &bad : {QString(), QString("."), QString(".."), QString("a/b"), QString("a") + QChar(0),
                             QString("tab\there"), QString("line\n")})
    EXPECT_TRUE(storage::checkName(bad).failed()) << bad.toStdString();
  for (const QString &good : {QString("main.go"), QString("..hidden"), QString("Mein Fenster"), QString("ok.gui.json")})
    EXPECT_FALSE(storage::checkName(good).failed()) << good.toStdString();
}

// resolvesInside follows symlinks: a link leading outside makes the path outside, a path not yet
// created inside counts as inside, a .. step out counts as outside, and the folder itself is not
// inside itself.
TEST_F(StorageTest, ResolvesInsideFollowsLinks) {
  QTemporaryDir outside;
  ASSERT_TRUE(writeFile(dir.filePath("img/icon.png"), "png"));
  ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("escape")));
  struct Case {
    QString path;
    bool inside;
  };
  const Case cases[] = {
      {dir.filePath("img/icon.png"), true},
      {dir.filePath("not-yet/there.png"), true},
      {dir.filePath("escape/x.png"), false},
      {dir.path() + "/../x.png", false},
      {dir.path(), false},
      {"/etc/passwd", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(storage::resolvesInside(root(), Address::fromPath(c.path)), c.inside) << c.path.toStdString();
}
