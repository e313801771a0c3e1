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
#include "platform/preferences.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;

namespace {

// Opens a project holding one window file in a 1024x768 studio window, then checks that the
// palette shows exactly four tabs, each wholly inside the tab bar, with no scroll arrow visible.
TEST(PaletteArea, AllTabsFitAtTheDefaultWindowSize) {
  test::StudioWindow w;
  // The GUI editor is registered before build() so the window editor's tabs exist, and the factory
  // is reset at the end so the registration does not outlast this test.
  editors::registerGuiEditor();
  w.build();
  w.window->resize(1024, 768);
  ASSERT_TRUE(test::writeFile(w.tmp.filePath("demo/VumoApp.toml"), "[Details]\n  Name = \"Notes\"\n"));
  ASSERT_TRUE(test::writeFile(w.tmp.filePath("demo/main.gui.json"), editors::test::kNotesWindow));
  w.gui->OpenProject(platform::Address::fromPath(w.tmp.filePath("demo")));
  w.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
  // The short wait lets layout settle before any tab geometry is read.
  QTest::qWait(50);

  QTabWidget *palette = w.gui->gui().editorArea().palette();
  ASSERT_TRUE(palette);
  QStringList titles;
  for (int i = 0; i < palette->count(); ++i) titles << palette->tabText(i);
  EXPECT_EQ(titles, (QStringList{"App", "Theme", "Widgets", "Window"}));
  QTabBar *bar = palette->tabBar();
  EXPECT_TRUE(bar->isVisible());
  for (int i = 0; i < bar->count(); ++i) {
    const QRect tab = bar->tabRect(i);
    // On failure, prints the tab's title, its x position and width, and the bar's width.
    EXPECT_TRUE(bar->rect().contains(tab)) << titles.value(i).toStdString() << " at " << tab.x() << "+" << tab.width()
                                           << " in " << bar->width();
  }
  // Every QToolButton inside the tab bar is taken as a scroll arrow, and each must be hidden.
  for (const QToolButton *arrow : bar->findChildren<QToolButton *>()) EXPECT_FALSE(arrow->isVisible());
  editors::SetGuiEditorFactory({});
}

}  // namespace
