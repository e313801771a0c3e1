/*
 * Tests project metadata kept in VumoApp.toml. NewProject reads the file into a Project, and if
 * the file is missing or unreadable it uses the folder's name and logs one line. LoadApp, SaveApp
 * and encodeApp read and write the TOML in a fixed layout, dropping tables they don't know.
 * IconResource finds the named icon or falls back to Icon.png. It refuses paths that lead out of
 * the folder and files that are not regular, and it reports an error only for a named icon that
 * cannot be read.
 */
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/app_metadata.h"
#include "model/project.h"
#include "platform/error_log.h"
#include "platform/storage.h"
#include "test_support.h"

using namespace tarvex::model;
using tarvex::platform::Address;
using tarvex::platform::ErrorLogCapture;
using tarvex::test::readFile;
using tarvex::test::writeFile;

namespace {

// A project folder named "demo" inside a temporary folder.
class ProjectTest : public testing::Test {
 protected:
  // Each test starts with an empty "demo" folder inside a new temporary folder.
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(path())); }
  // With no argument path() gives the project folder itself; otherwise it gives a path inside that
  // folder.
  QString path(const QString &rel = {}) const { return tmp.filePath(rel.isEmpty() ? "demo" : "demo/" + rel); }
  Address folder() const { return Address::fromPath(path()); }
  void writeMeta(const QByteArray &toml) { ASSERT_TRUE(writeFile(path("VumoApp.toml"), toml)); }
  QTemporaryDir tmp;
};

// These exact bytes are what encodeApp writes for a fully filled app, as the writer test checks,
// so the key order and two-space indent are the writer's fixed form. The loader tests also use
// them as input.
const QByteArray kFull =
    "Website = \"https://example.com\"\n"
    "\n"
    "[Details]\n"
    "  Icon = \"img/icon.png\"\n"
    "  Name = \"My App\"\n"
    "  ID = \"com.example.myapp\"\n"
    "  Version = \"1.2.3\"\n"
    "  Build = 7\n"
    "\n"
    "[Development]\n"
    "  key = \"dev value\"\n"
    "\n"
    "[Release]\n"
    "  \"odd key\" = \"a \\\"quoted\\\" \\\\ value\"\n";

}  // namespace

TEST_F(ProjectTest, MissingFileGivesTheFolderNameAndLogs) {
  ErrorLogCapture log;
  const ProjectPtr p = NewProject(folder());
  // With no file the name falls back to the folder's name, "demo".
  EXPECT_EQ(p->Meta.Details.Name, "demo");
  EXPECT_EQ(p->Meta.Details.ID, "");
  EXPECT_EQ(p->Meta.Details.Version, "");
  EXPECT_EQ(p->Dir, folder());
  EXPECT_EQ(p->Meta.dir, folder());
  EXPECT_TRUE(log.contains("Failed to parse app metadata"));

  const AppIcon icon = p->Meta.IconResource();
  EXPECT_FALSE(icon.resource.has_value());
  // With no "Icon" set, the address is Icon.png in the folder. Its absence is not an error.
  EXPECT_EQ(icon.address.path(), path("Icon.png"));
  EXPECT_FALSE(icon.error.failed());

  ASSERT_TRUE(writeFile(path("Icon.png"), "png bytes"));
  const AppIcon found = p->Meta.IconResource();
  ASSERT_TRUE(found.resource.has_value());
  EXPECT_EQ(found.resource->content, "png bytes");
  EXPECT_EQ(found.address.path(), path("Icon.png"));
}

TEST_F(ProjectTest, LoadsEveryFieldAndTheIconFromASubfolder) {
  writeMeta(kFull);
  ASSERT_TRUE(writeFile(path("img/icon.png"), "icon"));
  ErrorLogCapture log;
  const ProjectPtr p = NewProject(folder());
  // A well-formed file must load without any log line.
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
  const VumoApp &m = p->Meta;
  EXPECT_EQ(m.Website, "https://example.com");
  EXPECT_EQ(m.Details.Name, "My App");
  EXPECT_EQ(m.Details.ID, "com.example.myapp");
  EXPECT_EQ(m.Details.Version, "1.2.3");
  EXPECT_EQ(m.Details.Build, 7);
  EXPECT_EQ(m.Development.value("key"), "dev value");
  EXPECT_EQ(m.Release.value("odd key"), "a \"quoted\" \\ value");
  const AppIcon icon = m.IconResource();
  ASSERT_TRUE(icon.resource.has_value());
  EXPECT_EQ(icon.resource->content, "icon");
  EXPECT_EQ(icon.address.path(), path("img/icon.png"));
}

TEST_F(ProjectTest, FileWithoutNameGivesAnEmptyName) {
  writeMeta("[Details]\n  ID = \"x.y\"\n");
  // A file that reads but has no "Name" gives an empty name. The folder-name fallback applies only
  // when reading fails.
  EXPECT_EQ(NewProject(folder())->Meta.Details.Name, "");
}

TEST_F(ProjectTest, BadFilesFallBackToTheFolderName) {
  // Each text must fail as a whole: the name is "demo", the build is 0, and there is exactly one
  // log line citing a TOML line. This holds even when some keys before the fault were valid.
  const QByteArray cases[] = {
      "[Details]\n  Build = \"19\"\n",            // wrong type
      "[Details]\n  Build = 1.5\n",               // float for an integer
      "Details = \"flat\"\n",                     // table expected
      "Website = 3\n",                            // string expected
      "[Development]\n  x = 1\n",                 // string table with a number
      "[Details]\n  Name = \"A\"\n  Name = \"B\"\n",  // duplicate key
      "[Details\n",                               // syntax
      "\xff\xfe garbage",                         // not UTF-8
      "[Details]\nName = \"unterminated\n",
      "[Details]\n  Build = 99999999999999999999\n",  // beyond 64 bits
      QByteArray("deep = ") + QByteArray(100000, '['),  // nesting far too deep
  };
  for (const QByteArray &text : cases) {
    writeMeta(text);
    ErrorLogCapture log;
    const ProjectPtr p = NewProject(folder());
    EXPECT_EQ(p->Meta.Details.Name, "demo") << text.toStdString();
    EXPECT_EQ(p->Meta.Details.Build, 0) << text.toStdString();
    ASSERT_EQ(log.lines().size(), 1) << text.toStdString();
    EXPECT_TRUE(log.lines().first().startsWith("Failed to parse app metadata: toml: line ")) << text.toStdString();
  }
}

TEST_F(ProjectTest, LoadAppKeepsTheFolderAndWhatWasDecoded) {
  VumoApp app;
  app.Details.Name = "stale";
  const auto file = Address::fromPath(path("VumoApp.toml"));
  // LoadApp clears what the app held, here the stale name, and sets the app's folder from the
  // file's address even when the file is missing.
  EXPECT_TRUE(LoadApp(file, app).failed());  // missing
  EXPECT_EQ(app.Details.Name, "");
  EXPECT_EQ(app.dir, folder());

  writeMeta("Website = \"w\"\n[Details]\n  Name = \"N\"\n  Build = \"x\"\n");
  // A wrong type for "Build" fails the load, yet the values decoded before it stay in the app,
  // unlike with NewProject.
  EXPECT_TRUE(LoadApp(file, app).failed());
  EXPECT_EQ(app.Website, "w");
  EXPECT_EQ(app.Details.Name, "N");
}

TEST_F(ProjectTest, IconOutsideTheFolderCountsAsNoIcon) {
  QTemporaryDir outside;
  ASSERT_TRUE(writeFile(outside.filePath("secret.png"), "outside"));
  ASSERT_TRUE(QFile::link(outside.path(), path("linked")));
  // The three names are a path above the folder, an absolute path elsewhere, and a path through a
  // link that leads out.
  const QString names[] = {"../outside.png", outside.filePath("secret.png"), "linked/secret.png"};
  ASSERT_TRUE(writeFile(tmp.filePath("outside.png"), "outside"));
  for (const QString &name : names) {
    VumoApp app;
    app.dir = folder();
    app.Details.Icon = name;
    AppIcon icon = app.IconResource();
    EXPECT_FALSE(icon.resource.has_value()) << name.toStdString();
    // A refused name falls back to Icon.png in the folder and reports no error, unlike a named
    // file inside the folder that is missing.
    EXPECT_EQ(icon.address.path(), path("Icon.png")) << name.toStdString();
    EXPECT_FALSE(icon.error.failed());

    // With an Icon.png present, that one is used instead.
    ASSERT_TRUE(writeFile(path("Icon.png"), "inside"));
    icon = app.IconResource();
    ASSERT_TRUE(icon.resource.has_value());
    EXPECT_EQ(icon.resource->content, "inside");
    QFile::remove(path("Icon.png"));
  }
}

TEST_F(ProjectTest, NamedIconThatCannotBeReadIsAnError) {
  VumoApp app;
  app.dir = folder();
  app.Details.Icon = "missing.png";
  const AppIcon icon = app.IconResource();
  EXPECT_FALSE(icon.resource.has_value());
  EXPECT_EQ(icon.address.path(), path("missing.png"));
  EXPECT_TRUE(icon.error.failed());
}

TEST(AppMetadataWriter, LeavesOutEmptyValuesButAlwaysWritesBuild) {
  VumoApp app;
  app.Details.Name = "Demo";
  // An empty text is left out, but "Build" is written even when it is 0.
  EXPECT_EQ(encodeApp(app), "[Details]\n  Name = \"Demo\"\n  Build = 0\n");
  EXPECT_EQ(encodeApp(VumoApp{}), "[Details]\n  Build = 0\n");
}

TEST(AppMetadataWriter, WritesTheFixedLayoutWithEscapes) {
  VumoApp app;
  app.Website = "https://example.com";
  app.Details = {"img/icon.png", "My App", "com.example.myapp", "1.2.3", 7};
  app.Development = {{"key", "dev value"}};
  app.Release = {{"odd key", "a \"quoted\" \\ value"}};
  EXPECT_EQ(encodeApp(app), kFull);

  VumoApp controls;
  controls.Details.Name = QString("tab\tline\nbell") + QChar(7) + QChar(0x7f) + "é";
  EXPECT_EQ(encodeApp(controls),
            "[Details]\n  Name = \"tab\\tline\\nbell\\u0007\\u007f\xc3\xa9\"\n  Build = 0\n");
}

TEST_F(ProjectTest, SaveThenLoadRoundTripsAndDropsUnknownTables) {
  writeMeta(
      "[Details]\n  Name = \"Demo\"\n  Build = 3\n\n[Migrations]\n  step1 = true\n"
      "[Development]\n  \"\" = \"empty key\"\n  ctl = \"\\u0001\"\n");
  const auto file = Address::fromPath(path("VumoApp.toml"));
  VumoApp app;
  ASSERT_FALSE(LoadApp(file, app).failed());
  ASSERT_FALSE(SaveApp(file, app).failed());
  const QByteArray saved = readFile(path("VumoApp.toml"));
  EXPECT_EQ(saved,
            "[Details]\n  Name = \"Demo\"\n  Build = 3\n\n[Development]\n  \"\" = \"empty key\"\n"
            "  ctl = \"\\u0001\"\n");
  VumoApp again;
  ASSERT_FALSE(LoadApp(file, again).failed());
  EXPECT_EQ(again.Development, app.Development);
  EXPECT_EQ(again.Details.Name, "Demo");
  EXPECT_EQ(again.Details.Build, 3);
}

TEST_F(ProjectTest, SaveReportsFailuresAndDoesNotFollowLinksOut) {
  VumoApp app;
  app.Details.Name = "X";
  // A save does not create missing folders.
  EXPECT_TRUE(SaveApp(Address::fromPath(path("no/such/folder/VumoApp.toml")), app).failed());

  QTemporaryDir outside;
  ASSERT_TRUE(writeFile(outside.filePath("target.toml"), "keep"));
  ASSERT_TRUE(QFile::link(outside.filePath("target.toml"), path("VumoApp.toml")));
  // The link leads out of the folder, so the save fails and the file it points to keeps "keep".
  EXPECT_TRUE(SaveApp(Address::fromPath(path("VumoApp.toml")), app).failed());
  EXPECT_EQ(readFile(outside.filePath("target.toml")), "keep");
}

// A picture that is a FIFO (or a link to one) counts as no file: reading it
// would wait for a writer for ever.
TEST_F(ProjectTest, AnIconThatIsAFifoIsRefusedWithoutBlocking) {
  // The FIFO is named as the icon, so refusing it is an error whose message says it is not a
  // regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
  VumoApp app;
  app.dir = folder();
  app.Details.Icon = "pipe.png";
  AppIcon icon = app.IconResource();
  EXPECT_FALSE(icon.resource.has_value());
  ASSERT_TRUE(icon.error.failed());
  EXPECT_TRUE(icon.error.message().contains("not a regular file")) << icon.error.message().toStdString();

  // The fallback Icon.png as a FIFO is no icon at all.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("Icon.png")).constData(), 0600), 0);
  app.Details.Icon.clear();
  icon = app.IconResource();
  EXPECT_FALSE(icon.resource.has_value());
  // As the fallback, a FIFO counts as no icon and reports no error.
  EXPECT_FALSE(icon.error.failed());

  // VumoApp.toml as a FIFO: the project opens with the folder's name.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("VumoApp.toml")).constData(), 0600), 0);
  ErrorLogCapture log;
  const ProjectPtr p = NewProject(folder());
  // A FIFO in place of the metadata file is treated as a failed read: the project takes the folder
  // name and logs.
  EXPECT_EQ(p->Meta.Details.Name, "demo");
  EXPECT_TRUE(log.contains("Failed to parse app metadata"));
}
