/*
 * Tests the recent projects list kept in Preferences under recent.count, recent.N.name and
 * recent.N.uri, with the newest entry at index 0. RecentStore gives each test a preference file in
 * its own temporary folder and creates project folders beside it on demand, because listing drops
 * entries whose folder is gone. The tests cover ordering, dropping of nameless, folderless,
 * unparsable or vanished entries, and the cases where nothing is written.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/preferences.h"
#include "studio/recent.h"

using namespace tarvex;
using studio::Recent;

namespace {

// A preference store in a temporary folder and project folders beside it.
class RecentStore : public testing::Test {
 protected:
  void SetUp() override { prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini")); }

  // The folder is created because ListRecents drops entries whose folder no longer exists.
  platform::Address folder(const QString &name) {
    QDir().mkpath(tmp.filePath(name));
    return platform::Address::fromPath(tmp.filePath(name));
  }
  // Only the folder and the app name are filled in.
  model::Project project(const QString &folderName, const QString &appName) {
    model::Project p;
    p.Dir = folder(folderName);
    p.Meta.Details.Name = appName;
    return p;
  }
  // The list as "name@folder" texts.
  QStringList listed() const {
    QStringList out;
    // Dir.name() gives the folder's last path part, so "B@b" means app B in folder b.
    for (const Recent &r : studio::ListRecents(*prefs)) out << r.Name + "@" + r.Dir.name();
    return out;
  }

  QTemporaryDir tmp;
  std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(RecentStore, EmptyStoreListsNothing) { EXPECT_TRUE(studio::ListRecents(*prefs).isEmpty()); }

TEST_F(RecentStore, AddingMovesToTheFrontAndWritesOnlyWhenNeeded) {
  studio::AddRecent(project("a", "A"), *prefs);
  studio::AddRecent(project("b", "B"), *prefs);
  EXPECT_EQ(listed(), QStringList({"B@b", "A@a"}));
  EXPECT_EQ(prefs->stringValue("recent.0.name"), "B");
  // B, added last, sits at index 0, so index 1 holds A's address.
  EXPECT_EQ(prefs->stringValue("recent.1.uri"), folder("a").toString());
  EXPECT_EQ(prefs->intValue("recent.count"), 2);

  // A again: moved to the front, keeping its stored name.
  studio::AddRecent(project("a", "Renamed"), *prefs);
  EXPECT_EQ(listed(), QStringList({"A@a", "B@b"}));

  // A a third time: nothing is written.
  int writes = 0;
  // Counts changed signals from here on: re-adding the project already at the front must write
  // nothing.
  QObject::connect(prefs.get(), &platform::Preferences::changed, [&] { ++writes; });
  studio::AddRecent(project("a", "A"), *prefs);
  EXPECT_EQ(writes, 0);
}

TEST_F(RecentStore, AListHasNoUpperLimit) {
  // All twelve entries are kept, with the last one added first.
  for (int i = 0; i < 12; ++i) studio::AddRecent(project(QString("p%1").arg(i), QString("P%1").arg(i)), *prefs);
  const QList<Recent> list = studio::ListRecents(*prefs);
  ASSERT_EQ(list.size(), 12);
  EXPECT_EQ(list.first().Name, "P11");
  EXPECT_EQ(list.last().Name, "P0");
}

TEST_F(RecentStore, EntriesWithoutNameOrFolderAreNotStored) {
  // The entry with no name and the one with an empty Address are not stored, so recent.count
  // becomes 2.
  const QList<Recent> list{{"", folder("a")}, {"B", folder("b")}, {"C", {}}, {"D", folder("d")}};
  studio::writeRecents(list, *prefs);
  EXPECT_EQ(prefs->intValue("recent.count"), 2);
  EXPECT_EQ(listed(), QStringList({"B@b", "D@d"}));

  // A project whose app name is empty is never kept.
  studio::AddRecent(project("e", ""), *prefs);
  EXPECT_EQ(listed(), QStringList({"B@b", "D@d"}));
}

TEST_F(RecentStore, KeysAboveTheCountAreNeverRead) {
  studio::writeRecents({{"A", folder("a")}, {"B", folder("b")}, {"C", folder("c")}}, *prefs);
  // Shrinking the list from three to one rewrites the count and index 0 but leaves recent.2 in
  // place, and reading stops at the count, so it is never seen.
  studio::writeRecents({{"C", folder("c")}}, *prefs);
  EXPECT_EQ(prefs->stringValue("recent.2.name"), "C");  // left as it was
  EXPECT_EQ(listed(), QStringList({"C@c"}));
}

TEST_F(RecentStore, BrokenAndVanishedEntriesAreDroppedOnTheNextWrite) {
  studio::writeRecents({{"A", folder("a")}, {"Gone", folder("gone")}, {"B", folder("b")}}, *prefs);
  // Raises the count by hand to cover an added entry whose https address fails to parse and is
  // logged once; the entry whose folder is removed is dropped without a log line.
  prefs->setInt("recent.count", 4);
  prefs->setString("recent.3.name", "Remote");
  prefs->setString("recent.3.uri", "https://example.org/project");
  ASSERT_TRUE(QDir(tmp.filePath("gone")).removeRecursively());

  platform::ErrorLogCapture log;
  EXPECT_EQ(listed(), QStringList({"A@a", "B@b"}));
  ASSERT_EQ(log.lines().size(), 1);
  EXPECT_TRUE(log.contains("Failed to parse recent URI"));

  // Re-adding B rewrites the list from what was read, so both bad entries leave storage, leaving B
  // then A.
  studio::AddRecent(project("b", "B"), *prefs);
  EXPECT_EQ(prefs->intValue("recent.count"), 2);
  EXPECT_EQ(prefs->stringValue("recent.0.name"), "B");
  EXPECT_EQ(prefs->stringValue("recent.1.name"), "A");
}

TEST_F(RecentStore, UpdateRenamesOnlyTheProjectsEntry) {
  studio::AddRecent(project("a", "A"), *prefs);
  studio::AddRecent(project("b", "B"), *prefs);
  // UpdateRecent finds the entry by folder and renames it in place, unlike AddRecent, which keeps
  // the stored name and moves the entry to the front.
  studio::UpdateRecent(std::make_shared<model::Project>(project("a", "New A")), *prefs);
  EXPECT_EQ(listed(), QStringList({"B@b", "New A@a"}));

  int writes = 0;
  QObject::connect(prefs.get(), &platform::Preferences::changed, [&] { ++writes; });
  // A null project and a project not in the list both leave the store untouched.
  studio::UpdateRecent(nullptr, *prefs);
  studio::UpdateRecent(std::make_shared<model::Project>(project("c", "C")), *prefs);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(listed(), QStringList({"B@b", "New A@a"}));
}

}  // namespace
