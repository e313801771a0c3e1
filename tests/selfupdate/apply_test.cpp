/*
 * Tests applying a downloaded update to an executable: applyUpdate and apply read the new bytes
 * from a ReadStream, check size, optional checksum and signature, write them beside the target and
 * rename them into place. checkUpdateKey and progressReader are tested alongside. Each ApplyTest
 * gets a fresh temporary folder holding only the old target, so folder() returning just that name
 * shows no temporary file was left behind. Failures come from a stream that breaks after its first
 * read, a file size rlimit that cuts writes short, and a SwapFiles subclass whose chosen rename
 * calls fail. Error texts are matched exactly, so any change of wording in the code under test
 * must be mirrored here.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "print_qt.h"
#include "selfupdate/apply.h"
#include "test_keys.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::selfupdate;

namespace {

// A target executable in a folder of its own, and a signed new version.
class ApplyTest : public testing::Test {
 protected:
  void SetUp() override {
    target = dir.filePath("tarvex");
    ASSERT_TRUE(test::writeFile(target, "old executable"));
    // Owner read and write only, with no execute bit, so the 0755 check in the first test shows
    // that the mode is set by the update and not kept from the old file.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  // The options name the target, the test key as an ed25519 PublicKey and a signature of content.
  // Callers sign the bytes the target should end up holding, which for a patch is the patched
  // result and not the patch.
  Options signedOptions(const QByteArray &content) {
    Options o;
    o.TargetPath = target;
    o.PublicKey = PublicKey::ed25519(key.publicRaw()).value();
    o.Signature = key.sign(content);
    return o;
  }
  // Hidden files are listed too, so dot-prefixed leftovers such as .tarvex.new or .tarvex.old
  // would show up in the comparisons.
  QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  QTemporaryDir dir;
  QString target;
  test::TestKey key;
  // 15 + 100 000 = 100 015 bytes, well above the 4096-byte limits set below, so both the MaxSize
  // cap and the file size rlimit trip part way through.
  const QByteArray newContent = QByteArray("new executable ") + QByteArray(100'000, 'x');
};

TEST_F(ApplyTest, SwapsInTheVerifiedFileWithMode755AndLeavesNothingBeside) {
  BufferStream stream(newContent);
  // applyUpdate takes the raw key and signature, and on success returns the path it replaced.
  const auto replaced = applyUpdate(stream, key.publicRaw(), key.sign(newContent), target);
  ASSERT_TRUE(replaced.ok()) << replaced.error().message().toStdString();
  EXPECT_EQ(replaced.value(), target);
  EXPECT_EQ(test::readFile(target), newContent);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  // Masking with 07777 drops the file type bits from st_mode, leaving only the permission and
  // special bits.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

// Every case expects the same message, so a truncated body, a changed byte or a wrong-length
// signature reads no differently from a forged one.
TEST_F(ApplyTest, ABadSignatureOrAnyOtherBodyWritesNothing) {
  const QByteArray htmlPage = "<html><body>502 Bad Gateway</body></html>";
  const struct {
    const char *name;
    QByteArray body;
    QByteArray signature;
  } cases[] = {
      {"signature of other bytes", newContent, key.sign("something else")},
      {"an HTML error page", htmlPage, key.sign(newContent)},
      {"one byte changed", QByteArray(newContent).replace(5, 1, "X"), key.sign(newContent)},
      {"a truncated download", newContent.left(5000), key.sign(newContent)},
      {"a signature of the wrong length", newContent, key.sign(newContent).left(63)},
      {"a signature by another key", newContent, test::TestKey().sign(newContent)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    BufferStream stream(c.body);
    const auto replaced = applyUpdate(stream, key.publicRaw(), c.signature, target);
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.error().message(), "invalid ed25519 signature");
    // Checked inside the loop, so each case also starts from the untouched old file.
    EXPECT_EQ(test::readFile(target), "old executable");
    EXPECT_EQ(folder(), QStringList{"tarvex"});
  }
}

// A stream that gives some bytes and then fails, as a dropped download does.
class FailingStream : public ReadStream {
 public:
  // The first call fills at most 10 bytes with 'a' and reports no end. Every later call returns no
  // bytes and an error, so a reader sees a short start and then the failure.
  ReadResult read(char *buffer, qint64 size) override {
    if (sent_) return ReadResult{0, false, platform::Error("unexpected EOF")};
    sent_ = true;
    const qint64 n = std::min<qint64>(size, 10);
    std::fill(buffer, buffer + n, 'a');
    return ReadResult{n, false, {}};
  }
  void close() override {}

 private:
  bool sent_ = false;
};

TEST_F(ApplyTest, AFailedReadOrAnOversizedUpdateEndsBeforeWriting) {
  FailingStream failing;
  Options o = signedOptions(newContent);
  // The signature covers all of newContent, but the stream's read error is returned before any
  // verification could report.
  EXPECT_EQ(apply(failing, o).message(), "unexpected EOF");

  BufferStream big(newContent);
  Options capped = signedOptions(newContent);
  capped.MaxSize = 4096;
  // The 100 015-byte body passes 4096 bytes while it is read, and the limit appears in the
  // message.
  EXPECT_EQ(apply(big, capped).message(), "update is larger than the limit of 4096 bytes");
  EXPECT_EQ(test::readFile(target), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  // 512 shifted left by 20 is 536 870 912 bytes, i.e. 512 MiB.
  EXPECT_EQ(Options().MaxSize, qint64(512) << 20);
}

// A signature with no key, or a key with no signature, is refused. When neither is given, the
// update is written without verification.
TEST_F(ApplyTest, SignatureAndKeyGoTogether) {
  BufferStream a(newContent), b(newContent), c(newContent);
  Options sigOnly;
  sigOnly.TargetPath = target;
  sigOnly.Signature = key.sign(newContent);
  EXPECT_EQ(apply(a, sigOnly).message(), "no public key to verify signature with");
  Options keyOnly = signedOptions(newContent);
  keyOnly.Signature.reset();
  EXPECT_EQ(apply(b, keyOnly).message(), "no signature to verify with");
  EXPECT_EQ(test::readFile(target), "old executable");
  Options neither;
  neither.TargetPath = target;
  EXPECT_FALSE(apply(c, neither).failed());
  EXPECT_EQ(test::readFile(target), newContent);
}

TEST_F(ApplyTest, ChecksumIsComparedBeforeTheSignature) {
  const QByteArray sum = digest(Hash::SHA256, newContent).value();
  BufferStream a(newContent);
  Options wrong = signedOptions(newContent);
  // 32 bytes, the SHA-256 length, so only the value differs from the real digest.
  wrong.Checksum = QByteArray(32, '\x01');
  wrong.Signature = QByteArray(64, '\0');  // would fail too, but the checksum speaks first
  // The expected checksum is printed as hex: 32 bytes of 0x01 give 64 characters of "01", followed
  // by the actual digest.
  EXPECT_EQ(apply(a, wrong).message(),
            "updated file has wrong checksum. Expected: " + QString("01").repeated(32) +
                ", got: " + QString::fromLatin1(sum.toHex()));

  BufferStream b(newContent);
  Options md4 = signedOptions(newContent);
  md4.Checksum = sum;
  // The checksum is correct, but a hash the digest code can't provide is refused with its own
  // message.
  md4.Hash = Hash::MD4;
  EXPECT_EQ(apply(b, md4).message(), "requested hash function not available");

  BufferStream c(newContent);
  Options right = signedOptions(newContent);
  right.Checksum = sum;
  EXPECT_FALSE(apply(c, right).failed());
  EXPECT_EQ(test::readFile(target), newContent);
}

// For an ECDSA key the signature covers the SHA-256 digest of the body, not the body itself, as
// ec.sign(sum) shows.
TEST_F(ApplyTest, EcdsaKeysGoThroughTheVerifierWithTheDigest) {
  const test::TestKey ec(test::TestKey::Kind::EcdsaP256);
  const QByteArray sum = digest(Hash::SHA256, newContent).value();
  const auto ecKey = PublicKey::fromPem(ec.publicPem()).value();
  const auto run = [&](const PublicKey &k, const QByteArray &signature) {
    BufferStream stream(newContent);
    Options o;
    o.TargetPath = target;
    o.PublicKey = k;
    o.Signature = signature;
    return apply(stream, o);
  };
  // A key that parses from PEM but is refused when used as an ECDSA key.
  const auto x25519 = PublicKey::fromPem(
      "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VuAyEAHm6A3F8QxGt5zAAJ5cRbX8bdLybxkOpX0jXzAvS8rSE=\n-----END PUBLIC KEY-----\n");
  ASSERT_TRUE(x25519.ok()) << x25519.error().message().toStdString();
  EXPECT_EQ(run(x25519.value(), ec.sign(sum)).message(), "not a valid ECDSA public key");
  // Only the failure is checked for a signature that isn't DER, not its text.
  EXPECT_TRUE(run(ecKey, "not DER").failed());
  // One extra byte after a valid DER signature is refused as trailing data rather than ignored.
  EXPECT_EQ(run(ecKey, ec.sign(sum) + "x").message(), "asn1: syntax error: trailing data");
  // A well-formed signature over a different digest fails verification.
  EXPECT_EQ(run(ecKey, ec.sign(digest(Hash::SHA256, "other").value())).message(), "failed to verify ecsda signature");
  // None of the failed runs touched the target.
  EXPECT_EQ(test::readFile(target), "old executable");
  EXPECT_FALSE(run(ecKey, ec.sign(sum)).failed());
  EXPECT_EQ(test::readFile(target), newContent);
}

TEST_F(ApplyTest, StaleFilesBesideTheTargetAreReplacedNotFollowed) {
  const QString outside = dir.filePath("outside");
  ASSERT_TRUE(test::writeFile(outside, "keep me"));
  // The temporary name is a symlink to outside. Writing through it would change outside, so the
  // later check shows the link is replaced rather than followed.
  ASSERT_TRUE(QFile::link(outside, dir.filePath(".tarvex.new")));
  ASSERT_TRUE(test::writeFile(dir.filePath(".tarvex.old"), "left from an earlier run"));
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  ASSERT_FALSE(apply(stream, o).failed());
  EXPECT_EQ(test::readFile(outside), "keep me");
  EXPECT_EQ(test::readFile(target), newContent);
  // Both stale names are gone afterwards, and the file the link pointed to is unchanged.
  EXPECT_EQ(folder(), (QStringList{"outside", "tarvex"}));
}

TEST_F(ApplyTest, AnUnwritableFolderLeavesTheTargetUntouched) {
  // /proc admits no new files, even for root.
  const QByteArray before = test::readFile("/proc/version");
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  o.TargetPath = "/proc/version";
  const platform::Error e = apply(stream, o);
  // The temporary file is the target's name with a dot before it and .new after it, in the
  // target's folder. Here its open fails, so nothing is renamed.
  EXPECT_TRUE(e.message().startsWith("open /proc/.version.new: ")) << e.message().toStdString();
  EXPECT_EQ(test::readFile("/proc/version"), before);
}

TEST_F(ApplyTest, AGivenOldSavePathKeepsThePreviousFile) {
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  // With OldSavePath set, the previous executable is kept under that name instead of being
  // removed.
  o.OldSavePath = dir.filePath("previous");
  ASSERT_FALSE(apply(stream, o).failed());
  EXPECT_EQ(test::readFile(dir.filePath("previous")), "old executable");
  EXPECT_EQ(test::readFile(target), newContent);
}

// Renames whose n-th calls (counted from 1) fail.
class FailingRenames : public SwapFiles {
 public:
  // Counts every rename call. Calls whose 1-based number is listed fail with a made-up error; all
  // others go to SwapFiles::rename.
  explicit FailingRenames(QList<int> failing) : failing_(std::move(failing)) {}
  platform::Error rename(const QString &from, const QString &to) override {
    // Incrementing before contains makes the first call number 1. The expected messages below show
    // the order in apply: call 1 moves the target to .tarvex.old, call 2 moves .tarvex.new onto
    // the target, and on failure call 3 moves .tarvex.old back.
    if (failing_.contains(++calls_)) return platform::Error("rename " + from + " " + to + ": device busy");
    return SwapFiles::rename(from, to);
  }

 private:
  QList<int> failing_;
  int calls_ = 0;
};

TEST_F(ApplyTest, AFailedSwapRollsBack) {
  // When call 2 fails, the old file sits at .tarvex.old. The rollback (call 3) moves it back, and
  // .tarvex.new is removed as well.
  FailingRenames secondFails({2});
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  o.Files = &secondFails;
  const platform::Error e = apply(stream, o);
  EXPECT_EQ(e.message(), "rename " + dir.filePath(".tarvex.new") + " " + target + ": device busy");
  EXPECT_EQ(test::readFile(target), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

TEST_F(ApplyTest, AFailedRollbackNamesWhereThePreviousExecutableIs) {
  FailingRenames allFail({2, 3});
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  o.Files = &allFail;
  RollbackError rollback;
  // When calls 2 and 3 both fail, the old executable stays at .tarvex.old. The returned error
  // starts with the swap error and names that path, while RollbackError keeps both errors and the
  // path apart.
  const platform::Error e = apply(stream, o, &rollback);
  const QString old = dir.filePath(".tarvex.old");
  EXPECT_TRUE(e.message().contains(old)) << e.message().toStdString();
  EXPECT_TRUE(e.message().startsWith(rollback.swapError.message()));
  EXPECT_EQ(rollback.oldPath, old);
  EXPECT_EQ(rollback.rollbackError.message(), "rename " + old + " " + target + ": device busy");
  EXPECT_EQ(test::readFile(old), "old executable");
  // Neither the target nor .tarvex.new remains; only the saved old file does.
  EXPECT_EQ(folder(), QStringList{".tarvex.old"});

  FailingRenames firstFails({1});
  BufferStream again(newContent);
  Options o2 = signedOptions(newContent);
  o2.Files = &firstFails;
  // The old file is moved back by hand, so this second apply starts from the usual layout.
  ASSERT_TRUE(QFile::rename(old, target));
  // A failure at call 1 means nothing has moved yet, so the result is the plain rename error with
  // no rollback.
  EXPECT_EQ(apply(again, o2).message(), "rename " + target + " " + old + ": device busy");
  EXPECT_EQ(test::readFile(target), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

TEST_F(ApplyTest, AFailedWriteLeavesNoNewFile) {
  // A file size limit below the update's size makes the write fail part way
  // (EFBIG instead of the signal, which is ignored meanwhile).
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, to 4096 bytes, far below the 100 015-byte update.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  BufferStream stream(newContent);
  Options o = signedOptions(newContent);
  // The limit and the handler are restored right after this call and before any assertion, so
  // later tests run without the cap.
  const platform::Error e = apply(stream, o);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  // The error names the .new file, and the folder check shows that the partly written file was
  // removed.
  EXPECT_TRUE(e.message().startsWith("write " + dir.filePath(".tarvex.new") + ": ")) << e.message().toStdString();
  EXPECT_EQ(test::readFile(target), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

// A patch that appends its bytes to the current file.
class AppendPatcher : public Patcher {
 public:
  // Reads the old and patch streams, up to 1 MiB each, and sets out to their concatenation. A read
  // error from either is returned unchanged, and out is left alone.
  platform::Error Patch(ReadStream &old, QByteArray &out, ReadStream &patch) override {
    const auto a = readAll(old, 1 << 20), b = readAll(patch, 1 << 20);
    if (!a.ok()) return a.error();
    if (!b.ok()) return b.error();
    out = a.value() + b.value();
    return {};
  }
};

TEST_F(ApplyTest, APatchIsAppliedToTheCurrentFileAndTheResultVerified) {
  const QByteArray result = QByteArray("old executable") + " patched";
  BufferStream stream(" patched");
  // The signature covers the patched result, so what is verified is the patcher's output, not the
  // patch bytes streamed in.
  Options o = signedOptions(result);
  o.Patcher = std::make_shared<AppendPatcher>();
  ASSERT_FALSE(apply(stream, o).failed());
  EXPECT_EQ(test::readFile(target), result);
}

TEST(UpdateKey, KeysThatCantCheckSignaturesAreRefused) {
  EXPECT_EQ(checkUpdateKey(QByteArray(32, '\0')).message(), "the update public key is all zeros");
  // A 31-byte key is refused on its length; only the failure is checked.
  EXPECT_TRUE(checkUpdateKey(QByteArray(31, 'a')).failed());
  // Each entry is hex-decoded to 32 raw bytes and must be refused with a message mentioning small
  // order.
  const char *smallOrder[] = {
      "0100000000000000000000000000000000000000000000000000000000000000",
      "0000000000000000000000000000000000000000000000000000000000000080",
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85",
      "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
      "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
      "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
      "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
  };
  for (const char *hex : smallOrder) {
    SCOPED_TRACE(hex);
    EXPECT_TRUE(checkUpdateKey(QByteArray::fromHex(hex)).message().contains("small order"));
  }
  // A freshly generated test key passes.
  EXPECT_FALSE(checkUpdateKey(test::TestKey().publicRaw()).failed());
}

TEST(ProgressReader, ReportsEveryReadAndOneAtTheEnd) {
  struct Report {
    double fraction;
    QString error;
  };
  const auto readThrough = [](ReadStream &s, qint64 length) {
    QList<Report> reports;
    // The callback records every report. Reading stops at the first result that ends or fails.
    progressReader reader(s, [&](double f, const platform::Error &e) { reports.append({f, e.message()}); }, length);
    char buffer[4];
    for (;;) {
      const ReadResult r = reader.read(buffer, 4);
      if (r.end || r.error) break;
    }
    return reports;
  };
  BufferStream declared("0123456789");
  auto r = readThrough(declared, 10);
  // With 4-byte reads over 10 bytes, reports come at 4 and 8 bytes read and once more at the end:
  // three in all, 4/10 and 8/10 first.
  ASSERT_EQ(r.size(), 3);
  EXPECT_DOUBLE_EQ(r[0].fraction, 0.4);
  EXPECT_DOUBLE_EQ(r[1].fraction, 0.8);
  EXPECT_DOUBLE_EQ(r[2].fraction, 1);  // the last two bytes and the end together
  BufferStream undeclared("0123456789");
  r = readThrough(undeclared, -1);
  ASSERT_EQ(r.size(), 3);
  // With no declared length every read reports -1, but the end still reports 1.
  EXPECT_EQ(r[0].fraction, -1);
  EXPECT_EQ(r[1].fraction, -1);
  EXPECT_EQ(r[2].fraction, 1);
  FailingStream failing;
  r = readThrough(failing, 40);
  ASSERT_EQ(r.size(), 2);
  // The first read gives 4 bytes, the buffer size, so 4/40 = 0.1. The failing second read adds
  // nothing and reports 0.1 again with the error.
  EXPECT_DOUBLE_EQ(r[0].fraction, 0.1);
  EXPECT_DOUBLE_EQ(r[1].fraction, 0.1);
  EXPECT_EQ(r[1].error, "unexpected EOF");
}

}  // namespace
