// The keyboard focus stays where the user was when the studio rebuilds what
// is around it: the form after a Layout change, File › Save, and a project
// the wizard has just created.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../editors/gui_fixture.h"
#include "canvas/design_view.h"
#include "editors/gui_editor.h"
#include "editors/widget_palette.h"
#include "studio/banner.h"
#include "studio/explorer_tree.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;

namespace {

class FocusTest : public testing::Test, protected test::StudioWindow {
 protected:
  void SetUp() override {
    editors::registerGuiEditor();
    build();
  }
  void TearDown() override { editors::SetGuiEditorFactory({}); }

  // A shown, active studio with the notes window open.
  void openNotes() {
    for (const char *f : {"go.mod", "main.go"}) ASSERT_TRUE(test::writeFile(tmp.filePath(QString("demo/") + f), "x\n"));
    ASSERT_TRUE(test::writeFile(tmp.filePath("demo/VumoApp.toml"), "[Details]\n  Name = \"Notes\"\n"));
    ASSERT_TRUE(test::writeFile(tmp.filePath("demo/main.gui.json"), editors::test::kNotesWindow));
    gui->OpenProject(platform::Address::fromPath(tmp.filePath("demo")));
    activate();
  }
  void activate() {
    ASSERT_TRUE(showAt(1024, 768));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  editors::GuiEditor *editor() { return dynamic_cast<editors::GuiEditor *>(g().editorArea().getCurrentEditor()); }
  QWidget *homeButton() { return g().frame().banner ? g().frame().banner->home.data() : nullptr; }
  // The control of the form's row with that label.
  QWidget *formControl(const QString &label) {
    const QStringList labels = editor()->widgetPalette()->rowLabels();
    const int row = static_cast<int>(labels.indexOf(label));
    auto *form = editor()->widgetPalette()->findChild<QWidget *>("widgetInfo");
    auto *layout = form ? qobject_cast<QFormLayout *>(form->layout()) : nullptr;
    QLayoutItem *item = layout && row >= 0 ? layout->itemAt(row, QFormLayout::FieldRole) : nullptr;
    return item ? item->widget() : nullptr;
  }
};

TEST_F(FocusTest, ALayoutChangeInTheFormKeepsTheFocusOnTheLayoutList) {
  openNotes();
  ASSERT_TRUE(editor());
  editor()->SelectWidget(editor()->RootObject());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto *layout = qobject_cast<QComboBox *>(formControl("Layout"));
  ASSERT_TRUE(layout);
  layout->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), layout);
  const int grid = layout->findText("Grid");
  ASSERT_GE(grid, 0);
  layout->setCurrentIndex(grid);  // as choosing it from the list does
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(editor()->widgetPalette()->rowLabels().contains("Arrange in"));
  QWidget *focus = QApplication::focusWidget();
  ASSERT_TRUE(focus);
  EXPECT_NE(focus, homeButton());
  EXPECT_EQ(focus, formControl("Layout")) << focus->metaObject()->className() << " "
                                          << focus->objectName().toStdString();
  ASSERT_TRUE(qobject_cast<QComboBox *>(focus));
  EXPECT_EQ(qobject_cast<QComboBox *>(focus)->currentText(), "Grid");
}

// The user opens a project from the home page, clicks somewhere and saves
// with Ctrl+S: the focus stays where the click put it (on the canvas too,
// which doesn't leave it on the control it had before, the banner's Home
// button at first).
TEST_F(FocusTest, SavingKeepsTheFocusWhereTheUserClicked) {
  activate();
  for (const char *f : {"go.mod", "main.go"}) ASSERT_TRUE(test::writeFile(tmp.filePath(QString("demo/") + f), "x\n"));
  ASSERT_TRUE(test::writeFile(tmp.filePath("demo/main.gui.json"), editors::test::kNotesWindow));
  gui->OpenProject(platform::Address::fromPath(tmp.filePath("demo")));
  QTest::qWait(400);  // the home page slides away
  ASSERT_TRUE(editor());
  const vumo::ObjectPtr button = vumo::objectCast<vumo::Container>(editor()->RootObject().get())->objects.at(1);
  editor()->SelectWidget(button);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  canvas::DesignView *view = editor()->designView();
  ASSERT_TRUE(view);
  const std::optional<QRectF> drawn = view->scene().rectOf(*button);
  ASSERT_TRUE(drawn.has_value());
  const QRectF onCanvas = drawn->translated(view->rootRect().topLeft());
  studio::ExplorerTree *tree = g().explorer().screens();
  const struct {
    const char *what;
    QWidget *widget;
    QPoint at;
  } cases[] = {
      {"the canvas", view, onCanvas.center().toPoint()},
      {"the ID entry", editor()->widgetPalette()->idEntry(), editor()->widgetPalette()->idEntry()->rect().center()},
      {"the Windows tree", tree->viewport(), tree->visualItemRect(tree->row(tree->SelectedID())).center()},
  };
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
    QCoreApplication::processEvents();
    QWidget *clicked = QApplication::focusWidget();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(clicked == c.widget || clicked->isAncestorOf(c.widget)) << clicked->metaObject()->className();
    ASSERT_FALSE(editor()->document().rename(button, QStringLiteral("b%1").arg(++n)));  // an edit to save
    QTest::keyClick(clicked, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor()->Edited().get());
    EXPECT_EQ(QApplication::focusWidget(), clicked);
    EXPECT_NE(QApplication::focusWidget(), homeButton());
  }
}

TEST_F(FocusTest, ACreatedProjectTakesTheFocusToItsWindowsRow) {
  activate();
  QAction *create = g().menuActions().create;
  ASSERT_TRUE(create && create->isEnabled());
  create->trigger();
  QDialog *wizard = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) wizard = d;
  ASSERT_TRUE(wizard);
  ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
  auto *name = wizard->findChild<QLineEdit *>("name");
  ASSERT_TRUE(name);
  dialogs.folderAnswers << platform::Address::fromPath(tmp.path());
  auto *parent = wizard->findChild<QPushButton *>("parentDirectory");
  ASSERT_TRUE(parent);
  parent->click();
  name->setFocus();
  QTest::keyClicks(name, "Focus Demo");
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(gui->Project());
  QTest::qWait(400);  // the home page slides away
  window->activateWindow();  // the wizard is gone: the window manager activates the studio again
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget *focus = QApplication::focusWidget();
  ASSERT_TRUE(focus);
  EXPECT_NE(focus, homeButton());
  EXPECT_FALSE(g().homePage().page && g().homePage().page->isAncestorOf(focus));
  // The opened window's row in the Windows tree, where the arrows go on.
  ASSERT_TRUE(editor());
  EXPECT_EQ(focus, g().explorer().screens()) << focus->metaObject()->className();
  EXPECT_FALSE(g().explorer().screens()->SelectedID().isEmpty());
}

}  // namespace
