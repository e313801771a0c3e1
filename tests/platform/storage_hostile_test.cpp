// Storage against hostile folders: special files are never opened as files,
// names that aren't UTF-8 round-trip, and a save leaves no temporary behind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/storage.h"
#include "test_support.h"

using namespace tarvex::platform;
using tarvex::test::readFile;
using tarvex::test::writeFile;

namespace {

// Builds one entry of each awkward kind in a fresh temporary folder: a regular file, a FIFO,
// symlinks to the FIFO, to the file and to nothing, a subfolder and a bound Unix socket.
class HostileStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFile(path("plain.png"), "bytes"));
    // A FIFO made with mkfifo has no writer here, so any blocking open of it for reading would
    // wait forever; the tests below depend on storage never trying.
    ASSERT_EQ(::mkfifo(native("pipe.png").constData(), 0600), 0);
    // Symlink targets are relative, so they resolve against the link's own folder and point at the
    // siblings made in this same folder.
    ASSERT_EQ(::symlink("pipe.png", native("link-to-pipe.txt").constData()), 0);
    ASSERT_EQ(::symlink("plain.png", native("link-to-plain.png").constData()), 0);
    ASSERT_EQ(::symlink("missing", native("dangling.txt").constData()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Binding a Unix socket to a path is what puts a socket entry in the folder; the descriptor is
    // kept so TearDown can close it.
    socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sock = native("sock");
    // sun_path is a fixed-size array; the strict check leaves room for the terminating zero, which
    // the zero-initialised addr already holds.
    ASSERT_LT(static_cast<std::size_t>(sock.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sock.constData(), static_cast<std::size_t>(sock.size()));
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  }
  // Only the descriptor needs closing; the socket's entry goes away with the temporary folder.
  void TearDown() override {
    if (socketFd >= 0) ::close(socketFd);
  }

  QString path(const QString &name) const { return dir.filePath(name); }
  // Gives the path as the bytes the system calls take, through the same codec the storage code
  // uses, so names that are not UTF-8 reach mkfifo and symlink unchanged.
  QByteArray native(const QString &name) const { return encodeFileName(path(name)); }
  Address at(const QString &name) const { return Address::fromPath(path(name)); }

  QTemporaryDir dir;
  int socketFd = -1;
};

// The names of the folder's entries, by the raw bytes the system lists.
QList<QByteArray> rawNames(const QString &folder) {
  QList<QByteArray> names;
  QDir d(folder);
  // System admits FIFOs, sockets and broken links, and Hidden admits dot names; encoding each
  // decoded name again yields the raw bytes because the codec round-trips byte sequences.
  for (const QString &n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    names << encodeFileName(n);
  return names;
}

}  // namespace

// None of these may block: a FIFO without a writer would hang an open.
TEST_F(HostileStorageTest, OnlyRegularFilesAreOpenedOrCountAsPresent) {
  // readable is whether readAll succeeds, present is the value exists must report, and why is text
  // the refusal message must contain.
  struct Case {
    const char *name;
    bool readable;
    bool present;
    const char *why;  // part of the refusal
  };
  // A link to the plain file is followed and behaves like the file, while a link to the FIFO is
  // refused like the FIFO itself; a folder counts as present but can't be read.
  const Case cases[] = {
      {"plain.png", true, true, ""},
      {"link-to-plain.png", true, true, ""},
      {"pipe.png", false, false, "not a regular file"},
      {"link-to-pipe.txt", false, false, "not a regular file"},
      {"sock", false, false, "not a regular file"},
      {"folder", false, true, "is a directory"},
      {"dangling.txt", false, false, "dangling link"},
      {"missing.txt", false, false, "No such file"},
  };
  for (const Case &c : cases) {
    auto data = storage::readAll(at(c.name));
    EXPECT_EQ(data.ok(), c.readable) << c.name;
    if (!c.readable) {
      EXPECT_TRUE(data.error().message().contains(c.why)) << c.name << ": " << data.error().message().toStdString();
    }
    auto present = storage::exists(at(c.name));
    // exists must succeed for every entry, special ones included; only its answer differs.
    ASSERT_TRUE(present.ok()) << c.name;
    EXPECT_EQ(present.value(), c.present) << c.name;
  }
  EXPECT_EQ(storage::readAll(at("plain.png")).value(), QByteArray("bytes"));
  // openAppender checks the type too, so the FIFO is refused before any open could block.
  auto appender = storage::openAppender(at("pipe.png"));
  ASSERT_FALSE(appender.ok());
  EXPECT_TRUE(appender.error().message().contains("not a regular file"));
}

TEST_F(HostileStorageTest, MimeTypesOfSpecialFilesComeWithoutOpeningThem) {
  // These types come from the entry's status after following links, which is why the .txt link to
  // the FIFO reports a FIFO rather than text.
  EXPECT_EQ(storage::mimeType(at("pipe.png")), "inode/fifo");
  EXPECT_EQ(storage::mimeType(at("link-to-pipe.txt")), "inode/fifo");
  EXPECT_EQ(storage::mimeType(at("sock")), "inode/socket");
  EXPECT_EQ(storage::mimeType(at("folder")), "inode/directory");
  // By name alone a FIFO named like a picture is a picture: nothing is read.
  EXPECT_EQ(storage::mimeTypeByName(at("pipe.png")), "image/png");
  // A regular file without a telling name is sniffed.
  ASSERT_TRUE(writeFile(path("notes"), "plain words\n"));
  EXPECT_EQ(storage::mimeType(at("notes")), "text/plain");
  // With no known extension, the name-only lookup falls back to application/octet-stream, while
  // mimeType above reads the content.
  EXPECT_EQ(storage::mimeTypeByName(at("notes")), "application/octet-stream");
}

// Decoding bytes to text and encoding the text again must give back exactly the same bytes, both
// for valid UTF-8 and for sequences that are not.
TEST(FileNameCodec, EveryByteSequenceRoundTrips) {
  const QByteArray cases[] = {
      "plain",          "caf\xc3\xa9",     "\xff",         "a\xffz",        "\xc3",            "\xe2\x82",
      "\xed\xa0\x80",   "\xc0\xaf",        "\xf5\x80\x80", "\xf0\x9f\x98\x80", "\x80\x80\x80", "x\xe9y (Latin-1)",
  };
  for (const QByteArray &bytes : cases) {
    const QString text = decodeFileName(bytes);
    // The failure message shows hex because the bytes need not be printable.
    EXPECT_EQ(encodeFileName(text), bytes) << bytes.toHex().toStdString();
  }
  // Valid UTF-8 decodes exactly as QString::fromUtf8 would.
  EXPECT_EQ(decodeFileName("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
  // Qt's own conversions use it too.
  EXPECT_EQ(QFile::encodeName(QFile::decodeName("a\xffz")), QByteArray("a\xffz"));
}

TEST_F(HostileStorageTest, NamesThatAreNotUtf8AreListedOpenedAndWritten) {
  // Names are built as raw bytes; mkdir takes them directly, while QFile and storage receive the
  // decoded text.
  const QByteArray folder = encodeFileName(dir.path()) + "/proj\xff";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const QByteArray file = folder + "/win\xe9.gui.json";
  {
    QFile f(decodeFileName(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{}");
  }
  auto listing = storage::list(Address::fromPath(decodeFileName(folder)));
  ASSERT_TRUE(listing.ok()) << listing.error().message().toStdString();
  ASSERT_EQ(listing.value().size(), 1);
  const Address entry = listing.value().front();
  EXPECT_EQ(encodeFileName(entry.path()), file);
  EXPECT_EQ(storage::readAll(entry).value(), QByteArray("{}"));
  // An Error tests false when nothing failed, so this asserts the save succeeded.
  ASSERT_FALSE(storage::writeAll(entry, "[]"));
  // After the save the folder holds only the one entry under its original bytes, so the new
  // content was put in place under the same name and nothing stayed beside it.
  EXPECT_EQ(rawNames(decodeFileName(folder)), QList<QByteArray>{QByteArray("win\xe9.gui.json")});
  struct stat st {};
  ASSERT_EQ(::stat(file.constData(), &st), 0);
  EXPECT_EQ(st.st_size, 2);
  // The folder lists under its own bytes too.
  EXPECT_TRUE(rawNames(dir.path()).contains(QByteArray("proj\xff")));
}

// A save through writeAll keeps the old file's mode bits, and a Writer dropped without commit
// leaves the old content and removes its temporary.
TEST_F(HostileStorageTest, SavesLeaveNoTemporaryAndKeepPermissions) {
  ASSERT_TRUE(writeFile(path("main.go"), "old"));
  ASSERT_TRUE(QFile::setPermissions(path("main.go"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner));
  ASSERT_FALSE(storage::writeAll(at("main.go"), "new"));
  EXPECT_EQ(readFile(path("main.go")), "new");
  struct stat st {};
  ASSERT_EQ(::stat(native("main.go").constData(), &st), 0);
  // 0700 is owner read, write and execute, the mode set before the save.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  {
    // Dropped before commit: the old file stays and the temporary goes.
    auto w = storage::Writer::open(at("main.go"));
    ASSERT_TRUE(w.ok());
    w.value()->device().write("lost");
    bool sawTemporary = false;
    // Hidden is needed because temporaries begin with a dot; while the writer is open its
    // temporary sits in the same folder as the target.
    for (const QString &n : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      sawTemporary = sawTemporary || storage::isOwnTemporaryName(n);
    EXPECT_TRUE(sawTemporary);
  }
  EXPECT_EQ(readFile(path("main.go")), "new");
  // Once the writer is gone, no name of the temporary form is left.
  for (const QString &n : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(storage::isOwnTemporaryName(n)) << n.toStdString();
}

TEST(StorageNames, OwnTemporaryNames) {
  // A leading dot, tarvex-, a run of twelve letters or digits and .tmp at the very end are
  // accepted; eleven characters, no dot, a trailing ~ or a dash in the run are all refused.
  const std::pair<const char *, bool> cases[] = {
      {".tarvex-Ab3dEf6hIj9k.tmp", true}, {".tarvex-Ab3dEf6hIj9.tmp", false}, {"tarvex-Ab3dEf6hIj9k.tmp", false},
      {".tarvex-Ab3dEf6hIj9k.tmp~", false}, {".tarvex-Ab3dEf6hIj-k.tmp", false}, {"main.go.Ab3dEf", false},
  };
  for (const auto &[name, own] : cases) EXPECT_EQ(storage::isOwnTemporaryName(name), own) << name;
}

// removeStrayTemporary removes only a regular file with the temporary name form; a user's file
// named otherwise and a symlink named like a temporary both stay, and the link's target keeps its
// content.
TEST_F(HostileStorageTest, OnlyStrayTemporaryFilesOfOurNamingAreRemoved) {
  ASSERT_TRUE(writeFile(path(".tarvex-Ab3dEf6hIj9k.tmp"), "half a save"));
  ASSERT_TRUE(writeFile(path("keep.tmp"), "user's"));
  ASSERT_EQ(::symlink("keep.tmp", native(".tarvex-Zz3dEf6hIj9k.tmp").constData()), 0);
  EXPECT_TRUE(storage::removeStrayTemporary(at(".tarvex-Ab3dEf6hIj9k.tmp")));
  EXPECT_FALSE(QFileInfo::exists(path(".tarvex-Ab3dEf6hIj9k.tmp")));
  EXPECT_FALSE(storage::removeStrayTemporary(at("keep.tmp")));
  EXPECT_FALSE(storage::removeStrayTemporary(at(".tarvex-Zz3dEf6hIj9k.tmp")));  // a link is not ours
  EXPECT_TRUE(QFileInfo(path(".tarvex-Zz3dEf6hIj9k.tmp")).isSymLink());
  EXPECT_EQ(readFile(path("keep.tmp")), "user's");
}

// Temporary files: new names each time, owner-only modes, and a missing
// folder is an error rather than a loop of retries.
TEST_F(HostileStorageTest, TemporaryFilesAreNewAndPrivate) {
  const QByteArray saved = qgetenv("TMPDIR");
  // TMPDIR is pointed at the fixture folder so temporaries can be inspected, and restored, or
  // unset if it had no value, before any ASSERT below could return early.
  qputenv("TMPDIR", dir.path().toUtf8());
  auto a = storage::createTemporaryFile("tarvex-", ".tar.zstd");
  // The third argument true gives mode 0700 instead of the default 0600, as the mode checks below
  // show.
  auto b = storage::createTemporaryFile("main-", QString(), true);
  auto c = storage::createTemporaryFile("main-", QString(), true);
  qputenv("TMPDIR", dir.filePath("no-such-folder").toUtf8());
  auto missing = storage::createTemporaryFile("main-", QString());
  qputenv("TMPDIR", saved);
  if (saved.isNull()) qunsetenv("TMPDIR");

  ASSERT_TRUE(a.ok()) << a.error().message().toStdString();
  ASSERT_TRUE(b.ok()) << b.error().message().toStdString();
  ASSERT_TRUE(c.ok()) << c.error().message().toStdString();
  EXPECT_TRUE(a.value().path.startsWith(dir.filePath("tarvex-")));
  EXPECT_TRUE(a.value().path.endsWith(".tar.zstd"));
  EXPECT_TRUE(b.value().path.startsWith(dir.filePath("main-")));
  // Two calls with the same prefix must give different paths.
  EXPECT_NE(b.value().path, c.value().path);
  EXPECT_EQ(a.value().file->write("bytes"), 5);
  a.value().file->close();
  EXPECT_EQ(readFile(a.value().path), "bytes");
  struct stat st {};
  ASSERT_EQ(::stat(encodeFileName(a.value().path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(encodeFileName(b.value().path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  // A TMPDIR folder that doesn't exist yields an error.
  EXPECT_FALSE(missing.ok());
}
