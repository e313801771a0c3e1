/*
 * Tests Preferences, a file-backed key-value store. Typed reads fall back to a given default when
 * a key is missing or holds the wrong type, and keys stay flat even when they hold slashes.
 * Changes signal changed only when a value differs, and they reach the file shortly after rather
 * than at once; flush() or the store's destruction writes at once. bindToPreference ties an
 * ObservableBool to a key in both directions.
 */
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/observable.h"
#include "platform/preferences.h"

using namespace tarvex::platform;

TEST(PreferencesTest, TypedValuesPersistAcrossInstances) {
  QTemporaryDir dir;
  const QString file = dir.filePath("prefs.ini");
  {
    Preferences p(file);
    // A missing bool reads false, and a missing int or double reads as the fallback passed in.
    EXPECT_FALSE(p.boolValue("settings.developer"));
    EXPECT_EQ(p.intValue("recent.count", 7), 7);
    EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.demo.notes.left", 0.27), 0.27);
    p.setBool("settings.developer", true);
    p.setInt("recent.count", 3);
    p.setDouble("gui.split.demo.notes.left", 0.3125);
    p.setString("recent.0.uri", "file:///home/x/My App");
  }
  // The first store's end wrote its changes, so this one reads them back from the file.
  Preferences p(file);
  EXPECT_TRUE(p.boolValue("settings.developer"));
  EXPECT_EQ(p.intValue("recent.count"), 3);
  EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.demo.notes.left"), 0.3125);
  EXPECT_EQ(p.stringValue("recent.0.uri"), "file:///home/x/My App");
  p.remove("recent.count");
  EXPECT_FALSE(p.contains("recent.count"));
  // A value of the wrong type reads as the fallback.
  p.setString("recent.count", "many");
  EXPECT_EQ(p.intValue("recent.count", -1), -1);
}

TEST(PreferencesTest, DefaultStoreIsKeyedByTheAppID) {
  Preferences p;
  EXPECT_TRUE(p.fileName().contains("app.tarvex")) << p.fileName().toStdString();
}

TEST(PreferencesTest, BoundFlagStoresEveryChange) {
  QTemporaryDir dir;
  Preferences prefs(dir.filePath("prefs.ini"));
  ObservableBool dev;
  // Binding loads the stored value, false while the key is absent, and stores each later change.
  bindToPreference(dev, prefs, "settings.developer");
  EXPECT_FALSE(dev.get());
  QList<bool> seen;
  QObject context;
  dev.listen(&context, [&](bool on) { seen << on; });
  dev.set(true);
  dev.set(true);  // no change, no notification
  // The listener is called at once with the current false, then once for the change, and the
  // repeated set adds nothing.
  EXPECT_EQ(seen, (QList<bool>{false, true}));
  EXPECT_TRUE(Preferences(dir.filePath("prefs.ini")).boolValue("settings.developer"));

  ObservableBool restored;
  bindToPreference(restored, prefs, "settings.developer");
  // A second flag bound to the same key starts from the stored true.
  EXPECT_TRUE(restored.get());
}

TEST(PreferencesTest, KeysHoldingSlashesStayFlat) {
  QTemporaryDir dir;
  const QString file = dir.filePath("prefs.ini");
  {
    Preferences p(file);
    // QSettings treats "/" as a group separator, yet these four keys must stay apart and come back
    // unchanged.
    p.setDouble("gui.split.a/b.left", 0.5);
    p.setDouble("gui.split.a\\b.left", 0.25);
    p.setDouble("gui.split.a%2Fb.left", 0.125);
    p.setDouble("gui.split.a.left", 0.75);
  }
  Preferences p(file);
  EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.a/b.left"), 0.5);
  EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.a\\b.left"), 0.25);
  EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.a%2Fb.left"), 0.125);
  EXPECT_DOUBLE_EQ(p.doubleValue("gui.split.a.left"), 0.75);
  p.remove("gui.split.a/b.left");
  EXPECT_FALSE(p.contains("gui.split.a/b.left"));
  EXPECT_TRUE(p.contains("gui.split.a.left"));
  // No group was made from the part before the slash.
  QSettings raw(file, QSettings::IniFormat);
  EXPECT_TRUE(raw.childGroups().isEmpty()) << raw.childGroups().join(",").toStdString();
}

TEST(PreferencesTest, ChangesReachTheDiskTogetherShortlyAfter) {
  QTemporaryDir dir;
  const QString file = dir.filePath("prefs.ini");
  auto onDisk = [&](const char *line) {
    // (QSettings objects in one process share unwritten changes: read the bytes.)
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().split('\n').contains(QByteArray(line));
  };
  Preferences p(file);
  int changes = 0;
  QObject::connect(&p, &Preferences::changed, [&] { ++changes; });
  p.setDouble("gui.split.a.left", 0.5);
  p.setDouble("gui.split.a.left", 0.5);  // the same again: nothing to announce
  p.setString("recent.0.name", "A");
  // Three sets, one of them repeating a value, give two changed signals.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(p.stringValue("recent.0.name"), "A");
  // The value reads back at once but isn't in the file yet.
  EXPECT_FALSE(onDisk("recent.0.name=A"));
  QCoreApplication::processEvents();  // the next event: not yet either
  EXPECT_FALSE(onDisk("recent.0.name=A"));
  QElapsedTimer waited;
  waited.start();
  // Polls for up to 5 s, letting events run every 10 ms, until the delayed write lands.
  while (!onDisk("recent.0.name=A") && waited.elapsed() < 5000) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(onDisk("recent.0.name=A"));
  // The earlier double landed in the same write.
  EXPECT_TRUE(onDisk("gui.split.a.left=0.5"));

  // flush() and the store's end write at once.
  p.setInt("recent.count", 1);
  p.flush();
  EXPECT_TRUE(onDisk("recent.count=1"));
  {
    Preferences q(dir.filePath("other.ini"));
    q.setBool("settings.developer", true);
  }
  QFile other(dir.filePath("other.ini"));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  EXPECT_TRUE(other.readAll().contains("settings.developer=true"));
}
