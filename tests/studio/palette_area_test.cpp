// The palette area at the studio's default window size: "App" and a window
// editor's "Theme", "Widgets" and "Window" tabs all show, without scroll
// arrows.
#include <QMainWindow>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../editors/gui_fixture.h"
#include "editors/gui_editor.h"
#include "fake_dialogs.h"
#include "platform/preferences.h"
#include "studio/tarvex_gui.h"
#include "test_support.h"

using namespace tarvex;

namespace {

TEST(PaletteArea, AllTabsFitAtTheDefaultWindowSize) {
  QTemporaryDir tmp;
  test::FakeDialogs dialogs;
  platform::Preferences prefs{tmp.filePath("prefs.ini")};
  editors::registerGuiEditor();
  QMainWindow window;
  auto owned = studio::NewTarvexGUI(&window, studio::StudioServices{&prefs, &dialogs, nullptr, nullptr});
  studio::TarvexGUI *studioWidget = owned.get();
  window.setCentralWidget(owned.release());
  window.resize(1024, 768);
  ASSERT_TRUE(test::writeFile(tmp.filePath("demo/VumoApp.toml"), "[Details]\n  Name = \"Notes\"\n"));
  ASSERT_TRUE(test::writeFile(tmp.filePath("demo/main.gui.json"), editors::test::kNotesWindow));
  studioWidget->OpenProject(platform::Address::fromPath(tmp.filePath("demo")));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);

  QTabWidget *palette = studioWidget->gui().editorArea().palette();
  ASSERT_TRUE(palette);
  QStringList titles;
  for (int i = 0; i < palette->count(); ++i) titles << palette->tabText(i);
  EXPECT_EQ(titles, (QStringList{"App", "Theme", "Widgets", "Window"}));
  QTabBar *bar = palette->tabBar();
  EXPECT_TRUE(bar->isVisible());
  for (int i = 0; i < bar->count(); ++i) {
    const QRect tab = bar->tabRect(i);
    EXPECT_TRUE(bar->rect().contains(tab)) << titles.value(i).toStdString() << " at " << tab.x() << "+" << tab.width()
                                           << " in " << bar->width();
  }
  for (const QToolButton *arrow : bar->findChildren<QToolButton *>()) EXPECT_FALSE(arrow->isVisible());
  editors::SetGuiEditorFactory({});
}

}  // namespace
