/*
 * Tests how a project folder is listed: how window file names become screen titles, which names
 * are skipped, and how addFilesToTree walks a folder into a FileTree of files and a screenNodeTree
 * of windows. FillTest gives each test an empty temporary folder and both trees. Its helper touch
 * writes a one-byte file, id turns a relative path into the address string the trees use as node
 * ids, and names reads a node's children by display name. addFilesToTree returns a FillReport
 * whose flags and note tell whether links were left unentered or the depth or entry bounds were
 * reached. The split offset preference key and ObservableTree's append and remove rules are
 * checked at the end.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "studio/project_files.h"
#include "test_support.h"

using namespace tarvex;
using studio::FileTree;
using studio::screenNodeTree;

namespace {

// The .gui.json suffix is dropped, and the first letter and every letter after a separator are
// upper-cased, for example "two words" becomes "Two Words". Space (including U+00A0), "-" and "."
// separate, but "_" does not, so "settings_page" becomes "Settings_page".
TEST(ProjectFilesTest, ScreenNamesAreTitleCased) {
  const struct {
    const char *file, *name;
  } cases[] = {
      {"main.gui.json", "Main"},
      {"settings_page.gui.json", "Settings_page"},
      {"my-screen.gui.json", "My-Screen"},
      {"myScreen.gui.json", "MyScreen"},          // other letters stay as they are
      {"two words.gui.json", "Two Words"},
      {"a.b.gui.json", "A.B"},
      {"9lives.gui.json", "9lives"},             // a digit is no separator
      {"élan-über.gui.json", "Élan-Über"},
      {"x\u00a0y.gui.json", "X\u00a0Y"},         // a non-ASCII space separates
      {"x\u00e9y.gui.json", "X\u00e9y"},         // a non-ASCII letter does not
  };
  for (const auto &c : cases) EXPECT_EQ(studio::screenName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
}

// Skipped names include dot-names, go.sum, app.theme.*, any *.gui.go, VumoApp.toml and vendor.
// Matching is case-sensitive, so Vendor and vumoapp.toml are kept, and bare gui.go is kept.
TEST(ProjectFilesTest, SkipRules) {
  for (const char *name : {".git", ".hidden.go", "go.sum", "app.theme.go", "app.theme.json", "VumoApp.toml", "vendor",
                           "main.gui.go", "x.gui.go"})
    EXPECT_TRUE(studio::isSkippedProjectFile(name)) << name;
  for (const char *name : {"main.go", "go.mod", "Icon.png", "main.gui.json", "Vendor", "vumoapp.toml", "gui.go"})
    EXPECT_FALSE(studio::isSkippedProjectFile(name)) << name;
}

class FillTest : public testing::Test {
 protected:
  QTemporaryDir tmp;
  FileTree files;
  screenNodeTree screens;
  void touch(const QString &relative) { ASSERT_TRUE(test::writeFile(tmp.filePath(relative), "x")); }
  QString id(const QString &relative) { return platform::Address::fromPath(tmp.filePath(relative)).toString(); }
  QStringList names(const QString &parent) {
    QStringList out;
    for (const QString &child : files.ChildIDs(parent)) out << files.Value(child)->name();
    return out;
  }
  // Walks the temporary folder into the root of both trees, using an empty parent id and passing
  // no project top.
  void fill() { studio::addFilesToTree(platform::Address::fromPath(tmp.path()), files, screens, QString()); }
};

TEST_F(FillTest, HiddenFilesStayOutAndWindowsGoToTheScreenTree) {
  for (const char *f : {"main.gui.json", "main.gui.go", "main.go", "go.mod", "go.sum", "VumoApp.toml", "app.theme.json",
                        "app.theme.go", "Icon.png", ".git/HEAD", "vendor/mod/a.go"})
    touch(f);
  fill();
  // Children are ordered case-sensitively, so Icon.png comes before go.mod, and main.gui.json goes
  // only to the screen tree.
  EXPECT_EQ(names(QString()), QStringList({"Icon.png", "go.mod", "main.go"}));
  ASSERT_EQ(screens.ChildIDs(QString()), QStringList({id("main.gui.json")}));
  EXPECT_EQ(screens.Value(id("main.gui.json"))->name, "Main");
  // A file node's value is that file's Address.
  EXPECT_EQ(*files.Value(id("main.go")), platform::Address::fromPath(tmp.filePath("main.go")));
}

TEST_F(FillTest, SubfoldersNestAndTheirWindowsListAtTheTop) {
  for (const char *f : {"a.gui.json", "ui/settings.gui.json", "ui/view.go", "ui/.cache", "ui/deep/go.sum", "ui/deep/x.txt"})
    touch(f);
  QDir(tmp.path()).mkdir("empty");
  fill();
  // Folders and files are listed together by name. ui/.cache and ui/deep/go.sum are skipped, and
  // ui/settings.gui.json appears only in the screen tree.
  EXPECT_EQ(names(QString()), QStringList({"empty", "ui"}));
  EXPECT_EQ(names(id("ui")), QStringList({"deep", "view.go"}));
  EXPECT_EQ(names(id("ui/deep")), QStringList({"x.txt"}));
  // A folder with no entries is listed, but it has no children and so is not a branch.
  EXPECT_FALSE(files.IsBranch(id("empty")));
  // Window files from any depth become children of the screen tree's root, in path order.
  EXPECT_EQ(screens.ChildIDs(QString()), QStringList({id("a.gui.json"), id("ui/settings.gui.json")}));
}

TEST_F(FillTest, ALinkBackToAParentIsListedButNotEntered) {
  touch("sub/file.txt");
  // sub/loop points back at the top folder, so entering it would start the walk over again.
  ASSERT_TRUE(QFile::link(tmp.path(), tmp.filePath("sub/loop")));
  fill();
  EXPECT_EQ(names(id("sub")), QStringList({"file.txt", "loop"}));
  EXPECT_TRUE(files.ChildIDs(id("sub/loop")).isEmpty());
}

TEST_F(FillTest, AnUnlistableFolderGivesNothing) {
  // A folder that doesn't exist leaves both trees empty.
  studio::addFilesToTree(platform::Address::fromPath(tmp.filePath("missing")), files, screens, QString());
  EXPECT_TRUE(files.ChildIDs(QString()).isEmpty());
  EXPECT_TRUE(screens.ChildIDs(QString()).isEmpty());
}

// Folder links out of the project are listed and never entered (their
// targets' entries would come back as rows under them); links to folders
// inside the project are entered.
TEST_F(FillTest, LinksLeadingOutOfTheProjectAreListedButNotEntered) {
  QTemporaryDir project;
  ASSERT_TRUE(test::writeFile(project.filePath("ui/view.go"), "x"));
  ASSERT_TRUE(QFile::link("/", project.filePath("root")));
  ASSERT_TRUE(QFile::link("..", project.filePath("up")));
  ASSERT_TRUE(QFile::link(tmp.path(), project.filePath("elsewhere")));
  ASSERT_TRUE(QFile::link("ui", project.filePath("alias")));
  touch("outside.go");
  const platform::Address top = platform::Address::fromPath(project.path());
  // Passing top as the last argument bounds the project. root, up and elsewhere resolve outside it
  // and are listed but not entered, which gives linksNotEntered 3. alias resolves inside, to ui.
  const studio::FillReport report = studio::addFilesToTree(top, files, screens, QString(), top);
  auto idIn = [&](const QString &rel) { return platform::Address::fromPath(project.filePath(rel)).toString(); };
  QStringList listed;
  for (const QString &child : files.ChildIDs(QString())) listed << files.Value(child)->name();
  EXPECT_EQ(listed, QStringList({"alias", "elsewhere", "root", "ui", "up"}));
  for (const char *link : {"root", "up", "elsewhere"}) EXPECT_TRUE(files.ChildIDs(idIn(link)).isEmpty()) << link;
  EXPECT_EQ(report.linksNotEntered, 3);
  EXPECT_TRUE(report.note().contains("3 folder link(s) leading out of the project")) << report.note().toStdString();
  // The inside folder is entered once, by whichever name comes first.
  EXPECT_EQ(files.ChildIDs(idIn("alias")).size() + files.ChildIDs(idIn("ui")).size(), 1);
}

// A folder tree far deeper than any project: listed down to the depth bound,
// with a note, and the walk costs one listing per folder entered.
TEST_F(FillTest, DeepFolderTreesStopAtTheDepthBoundWithANote) {
  QString path = tmp.path();
  const QByteArray base = QFile::encodeName(path);
  QByteArray native = base;
  // Each pass makes one more level under the previous one, giving a chain 1500 folders deep with
  // bottom.txt at the end.
  for (int i = 0; i < 1500; ++i) {
    native += "/d";
    ASSERT_EQ(::mkdir(native.constData(), 0700), 0) << i;
  }
  ASSERT_TRUE(test::writeFile(QFile::decodeName(native) + "/bottom.txt", "x"));
  const studio::FillReport report =
      studio::addFilesToTree(platform::Address::fromPath(tmp.path()), files, screens, QString());
  EXPECT_TRUE(report.tooDeep);
  EXPECT_FALSE(report.tooMany);
  EXPECT_FALSE(report.note().isEmpty());
  int levels = 0;
  // Follows the first child down from the root and counts the nodes that have a child, stopping at
  // the first node with none.
  for (QString at; !files.ChildIDs(at).isEmpty(); at = files.ChildIDs(at).front()) ++levels;
  EXPECT_EQ(levels, studio::kMaxFolderDepth + 1);  // the last folder is listed, not entered
}

TEST_F(FillTest, TheNumberOfEntriesIsBounded) {
  // An empty folder gives a complete report with no note.
  const studio::FillReport clean =
      studio::addFilesToTree(platform::Address::fromPath(tmp.path()), files, screens, QString());
  EXPECT_TRUE(clean.complete());
  EXPECT_TRUE(clean.note().isEmpty());
  // i runs from 0 to kMaxTreeEntries inclusive, so one file more than the bound is made: with a
  // bound of 1000, 1001 files are created and exactly 1000 are listed.
  for (int i = 0; i <= studio::kMaxTreeEntries; ++i) {
    QFile f(tmp.filePath(QStringLiteral("f%1").arg(i)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The file tree is cleared so the count below covers only the second walk.
  files.Clear();
  const studio::FillReport report =
      studio::addFilesToTree(platform::Address::fromPath(tmp.path()), files, screens, QString());
  EXPECT_TRUE(report.tooMany);
  EXPECT_EQ(files.ChildIDs(QString()).size(), studio::kMaxTreeEntries);
}

// A save killed before its rename leaves a temporary of our naming: the next
// opening removes it, and nothing else.
TEST_F(FillTest, StrayTemporariesOfASaveAreRemoved) {
  touch("main.go");
  touch(".tarvex-Ab3dEf6hIj9k.tmp");
  touch("ui/.tarvex-Zz3dEf6hIj9k.tmp");
  // This name has the same prefix and suffix but a different middle, and it stays, so removal
  // depends on the whole name's shape and not just its prefix.
  touch("ui/.tarvex-keep.tmp");
  fill();
  EXPECT_FALSE(QFile::exists(tmp.filePath(".tarvex-Ab3dEf6hIj9k.tmp")));
  EXPECT_FALSE(QFile::exists(tmp.filePath("ui/.tarvex-Zz3dEf6hIj9k.tmp")));
  EXPECT_TRUE(QFile::exists(tmp.filePath("ui/.tarvex-keep.tmp")));
  EXPECT_TRUE(QFile::exists(tmp.filePath("main.go")));
}

// Names that aren't UTF-8 are listed under their own bytes.
TEST_F(FillTest, NamesThatAreNotUtf8AreListed) {
  // The folder name ends in byte 0xff, which isn't valid UTF-8; mkdir on the encoded bytes creates
  // it exactly as given.
  const QByteArray folder = QFile::encodeName(tmp.path()) + "/proj\xff";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  for (const QByteArray &name : {QByteArray("/win\xe9.gui.json"), QByteArray("/notes\xff.txt")}) {
    QFile f(QFile::decodeName(folder + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const platform::Address top = platform::Address::fromPath(QFile::decodeName(folder));
  const studio::FillReport report = studio::addFilesToTree(top, files, screens, QString(), top);
  EXPECT_TRUE(report.complete());
  ASSERT_EQ(screens.ChildIDs(QString()).size(), 1);
  // The stored id is parsed back and re-encoded to show that the original bytes survive the round
  // trip.
  EXPECT_EQ(QFile::encodeName(platform::Address::parse(screens.ChildIDs(QString()).front()).value().path()),
            folder + "/win\xe9.gui.json");
  ASSERT_EQ(files.ChildIDs(QString()).size(), 1);
  EXPECT_EQ(QFile::encodeName(files.Value(files.ChildIDs(QString()).front())->path()), folder + "/notes\xff.txt");
}

// The key is gui.split.<ID>.<side>, and the app name takes the ID's place when the ID is empty.
TEST(SplitOffsetKeyTest, IdElseName) {
  model::Project p;
  p.Meta.Details.ID = "demo.notes";
  p.Meta.Details.Name = "Demo";
  EXPECT_EQ(studio::splitOffsetPreference(p, "left"), "gui.split.demo.notes.left");
  p.Meta.Details.ID.clear();
  EXPECT_EQ(studio::splitOffsetPreference(p, "right"), "gui.split.Demo.right");
}

// Append needs a non-empty id not already present and a parent that exists, with "" as the root.
// Remove takes the whole subtree but emits removed only once, for the node passed.
TEST(ObservableTreeTest, RemoveTakesDescendantsAndAppendChecksIds) {
  studio::ObservableTree<int> tree;
  ASSERT_FALSE(tree.Append("", "a", 1).failed());
  ASSERT_FALSE(tree.Append("a", "a/b", 2).failed());
  ASSERT_FALSE(tree.Append("a/b", "a/b/c", 3).failed());
  ASSERT_FALSE(tree.Append("", "d", 4).failed());
  EXPECT_TRUE(tree.Append("", "a", 9).failed());
  EXPECT_TRUE(tree.Append("nowhere", "e", 9).failed());
  EXPECT_TRUE(tree.Append("", "", 9).failed());
  EXPECT_EQ(tree.ParentID("a/b/c"), QString("a/b"));
  EXPECT_EQ(tree.ParentID("d"), QString());

  int removed = 0;
  QObject::connect(&tree, &studio::TreeNotifier::removed, [&](const QString &) { ++removed; });
  ASSERT_FALSE(tree.Remove("a/b").failed());
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(tree.Contains("a/b/c"));
  EXPECT_TRUE(tree.ChildIDs("a").isEmpty());
  EXPECT_FALSE(tree.IsBranch("a"));
  ASSERT_FALSE(tree.Append("a", "a/b", 5).failed());  // the id is free again
  EXPECT_TRUE(tree.ChildIDs("a/b").isEmpty());
  // Removing an id that is no longer present fails.
  EXPECT_TRUE(tree.Remove("a/b/c").failed());
  EXPECT_EQ(tree.ChildIDs(""), QStringList({"a", "d"}));
}

}  // namespace
