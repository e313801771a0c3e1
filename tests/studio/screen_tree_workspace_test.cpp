// The Windows tree with the real GUI editor: the branch follows the editor's
// selection, object rows select objects, and the hover tools move them.
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <QSignalSpy>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../editors/gui_fixture.h"
#include "editors/gui_code_view.h"
#include "editors/gui_editor.h"
#include "editors/gui_tree.h"
#include "editors/widget_palette.h"
#include "studio/explorer_tree.h"
#include "platform/preferences.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;

namespace {

class ScreenTreeWorkspace : public testing::Test, protected test::StudioWindow {
 protected:
  void SetUp() override {
    editors::registerGuiEditor();
    build();
    window->resize(1280, 800);
    for (const char *f : {"go.mod", "main.go"}) ASSERT_TRUE(test::writeFile(tmp.filePath(QString("demo/") + f), "x\n"));
    ASSERT_TRUE(test::writeFile(tmp.filePath("demo/VumoApp.toml"), "[Details]\n  Name = \"Notes\"\n"));
    ASSERT_TRUE(test::writeFile(tmp.filePath("demo/main.gui.json"), editors::test::kNotesWindow));
    gui->OpenProject(platform::Address::fromPath(tmp.filePath("demo")));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override { editors::SetGuiEditorFactory({}); }

  QString windowId() { return platform::Address::fromPath(tmp.filePath("demo/main.gui.json")).toString(); }
  editors::GuiEditor *editor() {
    return dynamic_cast<editors::GuiEditor *>(g().editorArea().openTabs().value(windowId()).editor.get());
  }
  vumo::Container &root() { return *vumo::objectCast<vumo::Container>(editor()->RootObject().get()); }
  QString rowId(const std::vector<vumo::ObjectPtr> &path) {
    QString id = windowId() + "#";
    for (const vumo::ObjectPtr &o : path) id += ":" + studio::objectIdentity(*o);
    return id;
  }
  QStringList rowTexts() {
    QStringList out;
    for (const QString &id : g().explorer().screens()->RowIDs()) out << g().explorer().screens()->row(id)->text(0);
    return out;
  }
  // The rows the document's tree asks for, depth first: ids and labels.
  void expectRowsMatchTheDocument() {
    const editors::DesignDocument &doc = editor()->document();
    QStringList ids{windowId()}, labels{QStringLiteral("Main")};
    std::function<void(const vumo::ObjectPtr &, const vumo::ObjectPtr &, const QString &)> walk =
        [&](const vumo::ObjectPtr &o, const vumo::ObjectPtr &parent, const QString &prefix) {
          const QString id = prefix + ":" + studio::objectIdentity(*o);
          studio::screenItem item;
          item.item = o;
          item.parent = parent;
          if (const vumo::ObjectProperties *p = doc.metadata().find(*o)) item.props = *p;
          ids << id;
          labels << studio::screenRowLabel(item);
          for (const vumo::ObjectPtr &child : editors::designChildren(*o)) walk(child, o, id);
        };
    walk(doc.root(), nullptr, windowId() + "#");
    EXPECT_EQ(g().explorer().screens()->RowIDs(), ids);
    EXPECT_EQ(rowTexts(), labels);
  }
  QString tabText() { return g().editorArea().content()->tabText(g().editorArea().content()->currentIndex()); }
};

TEST_F(ScreenTreeWorkspace, BranchFollowsTheEditorAndRowsSelectObjects) {
  ASSERT_TRUE(editor()) << (dialogs.calls.isEmpty() ? "" : dialogs.calls[0].title.toStdString());
  EXPECT_EQ(rowTexts(), (QStringList{"Main", "Container (VBox)", "title: Label", "Button", "Container (HBox)", "Label"}));

  const vumo::ObjectPtr rootObj = editor()->RootObject();
  const vumo::ObjectPtr button = root().objects.at(1);
  editor()->SelectWidget(button);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, button}));
  EXPECT_EQ(g().editorArea().palette()->tabText(g().editorArea().palette()->currentIndex()), QStringLiteral("Widgets"));

  const vumo::ObjectPtr title = root().objects.at(0);
  g().explorer().screens()->Select(rowId({rootObj, title}));
  EXPECT_EQ(editor()->current(), title);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, title}));
  EXPECT_EQ(editor()->widgetPalette()->typeLabel()->text(), QStringLiteral("Label"));

  // Tapping beside the device clears the selection; the palette goes back to "Theme".
  QTest::mouseClick(editor()->designView(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(editor()->current(), nullptr);
  EXPECT_EQ(g().editorArea().palette()->tabText(g().editorArea().palette()->currentIndex()), QStringLiteral("Theme"));

  // The context menu of object rows offers "Layout" for plain containers only.
  emit g().explorer().screens()->secondaryTapped(rowId({rootObj, root().objects.at(2)}), QPoint(10, 10));
  EXPECT_TRUE(g().explorer().widgetMenuLayout()->isEnabled());
  EXPECT_TRUE(g().explorer().widgetMenu()->isVisible());
  g().explorer().widgetMenu()->hide();
  emit g().explorer().screens()->secondaryTapped(rowId({rootObj, button}), QPoint(10, 10));
  EXPECT_FALSE(g().explorer().widgetMenuLayout()->isEnabled());
  EXPECT_EQ(editor()->current(), button);
  g().explorer().widgetMenu()->hide();

  // A screenshot of the studio with the label selected.
  editor()->SelectWidget(title);
  QTest::qWait(600);  // the home page slides away in 300 ms
  const QString shot = QDir(QStringLiteral(TARVEX_SCREENSHOT_DIR)).filePath("gui_editor.png");
  QDir().mkpath(QStringLiteral(TARVEX_SCREENSHOT_DIR));
  EXPECT_TRUE(window->grab().save(shot));
}

// Selecting objects, from the editor or from their rows, rebuilds no row.
TEST_F(ScreenTreeWorkspace, SelectingKeepsEveryRow) {
  ASSERT_TRUE(editor());
  std::map<QString, QTreeWidgetItem *> rows;
  for (const QString &id : g().explorer().screens()->RowIDs()) rows[id] = g().explorer().screens()->row(id);
  const vumo::ObjectPtr rootObj = editor()->RootObject();
  const vumo::ObjectPtr inner = vumo::objectCast<vumo::Container>(root().objects.at(2).get())->objects.at(0);
  editor()->SelectWidget(root().objects.at(1));
  editor()->SelectWidget(inner);
  g().explorer().screens()->Select(rowId({rootObj, root().objects.at(0)}));
  editor()->clearSelection();
  editor()->SelectWidget(rootObj);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj}));
  std::map<QString, QTreeWidgetItem *> after;
  for (const QString &id : g().explorer().screens()->RowIDs()) after[id] = g().explorer().screens()->row(id);
  EXPECT_EQ(after, rows);
}

TEST_F(ScreenTreeWorkspace, OpeningTheCodeViewKeepsThePaletteTab) {
  ASSERT_TRUE(editor());
  editor()->SelectWidget(root().objects.at(1));
  const QStringList tabs = [&] {
    QStringList out;
    for (int i = 0; i < g().editorArea().palette()->count(); ++i) out << g().editorArea().palette()->tabText(i);
    return out;
  }();
  const int windowTab = int(tabs.indexOf(QStringLiteral("Window")));
  ASSERT_GE(windowTab, 0) << tabs.join(',').toStdString();
  g().editorArea().palette()->setCurrentIndex(windowTab);

  auto *button = editor()->Content()->findChild<QToolButton *>(QStringLiteral("codeViewButton"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(editor()->codeView()->isOpen());
  EXPECT_EQ(g().editorArea().palette()->currentIndex(), windowTab);
  EXPECT_EQ(editor()->current(), root().objects.at(1));
}

// Each kind of change shows in the tree at once, the selection stays on its
// object, and rows of objects the change didn't touch stay the same rows.
TEST_F(ScreenTreeWorkspace, TheTreeFollowsEveryChangeOfTheDocument) {
  ASSERT_TRUE(editor());
  const vumo::ObjectPtr rootObj = editor()->RootObject();
  const vumo::ObjectPtr title = root().objects.at(0), button = root().objects.at(1), inner = root().objects.at(2);
  editors::WidgetPalette *palette = editor()->widgetPalette();
  editor()->SelectWidget(button);
  expectRowsMatchTheDocument();
  QTreeWidgetItem *innerRow = g().explorer().screens()->row(rowId({rootObj, inner}));
  QSignalSpy rebuilt(&g().explorer().screenTree(), &studio::TreeNotifier::reset);

  // Insert after the button: a new row, the button stays selected.
  palette->selectClass(QStringLiteral("*widget.Check"));
  palette->insert();
  ASSERT_EQ(root().objects.size(), 4u);
  const vumo::ObjectPtr check = root().objects.at(2);
  expectRowsMatchTheDocument();
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, button}));
  EXPECT_EQ(g().explorer().screens()->row(rowId({rootObj, inner})), innerRow);
  EXPECT_TRUE(editor()->Edited().get());
  EXPECT_EQ(tabText(), QStringLiteral("main.gui *"));

  // Typing an ID relabels the row with every key.
  QSignalSpy removedRows(&g().explorer().screenTree(), &studio::TreeNotifier::removed);
  QTest::keyClicks(palette->idEntry(), "press");
  expectRowsMatchTheDocument();
  EXPECT_EQ(g().explorer().screens()->row(rowId({rootObj, button}))->text(0), QStringLiteral("press: Button"));
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, button}));
  EXPECT_EQ(removedRows.size(), 0);
  EXPECT_EQ(g().explorer().screens()->row(rowId({rootObj, inner})), innerRow);

  // A layout change relabels the container and its form shows the layout's rows.
  editor()->SelectWidget(inner);
  ASSERT_FALSE(editor()->document().setLayout(inner, "Grid"));
  expectRowsMatchTheDocument();
  EXPECT_EQ(innerRow->text(0), QStringLiteral("Container (Grid)"));
  EXPECT_TRUE(palette->rowLabels().contains(QStringLiteral("Count")));

  // Moving the selected container up keeps it selected, its row and children.
  QTreeWidgetItem *innerLabelRow = innerRow->child(0);
  g().explorer().moveScreenObject(rowId({rootObj, inner}), editors::Move::Up);
  expectRowsMatchTheDocument();
  EXPECT_EQ(root().objects.at(2), inner);  // before the check
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, inner}));
  EXPECT_EQ(g().explorer().screens()->row(rowId({rootObj, inner})), innerRow);
  EXPECT_EQ(innerRow->child(0), innerLabelRow);
  EXPECT_EQ(editor()->current(), inner);

  // Moving another object into it: new ids under the container, selection kept.
  g().explorer().moveScreenObject(rowId({rootObj, title}), editors::Move::In);
  expectRowsMatchTheDocument();
  EXPECT_TRUE(g().explorer().screens()->row(rowId({rootObj, inner, title})));
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, inner}));

  // Deleting the selected check selects its parent, in the tree as well.
  editor()->SelectWidget(check);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj, check}));
  QTest::mouseClick(palette->deleteButton(), Qt::LeftButton);
  expectRowsMatchTheDocument();
  EXPECT_FALSE(g().explorer().screens()->row(rowId({rootObj, check})));
  EXPECT_EQ(editor()->current(), rootObj);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), rowId({rootObj}));
  EXPECT_EQ(rebuilt.size(), 0);

  // A save clears the marker.
  ASSERT_FALSE(editor()->Save());
  EXPECT_EQ(tabText(), QStringLiteral("main.gui"));
}

TEST_F(ScreenTreeWorkspace, HoverToolsMoveObjectsAndMarkTheEditorEdited) {
  ASSERT_TRUE(editor());
  const vumo::ObjectPtr rootObj = editor()->RootObject();
  const vumo::ObjectPtr title = root().objects.at(0);
  const vumo::ObjectPtr inner = root().objects.at(2);
  QTreeWidgetItem *row = g().explorer().screens()->row(rowId({rootObj, title}));
  ASSERT_TRUE(row);
  g().explorer().showScreenTools(row);
  ASSERT_TRUE(g().explorer().hoveredTools());
  auto *up = g().explorer().hoveredTools()->findChild<QToolButton *>("moveUp");
  auto *down = g().explorer().hoveredTools()->findChild<QToolButton *>("moveDown");
  auto *in = g().explorer().hoveredTools()->findChild<QToolButton *>("moveIn");
  auto *out = g().explorer().hoveredTools()->findChild<QToolButton *>("moveOut");
  ASSERT_TRUE(up && down && in && out);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_TRUE(down->isEnabled());
  EXPECT_TRUE(in->isEnabled());
  EXPECT_FALSE(out->isEnabled());

  down->click();  // the move runs once the click has returned
  EXPECT_EQ(root().objects.at(0), title);
  QCoreApplication::processEvents();
  EXPECT_EQ(root().objects.at(1), title);
  EXPECT_TRUE(editor()->Edited().get());
  EXPECT_EQ(rowTexts(), (QStringList{"Main", "Container (VBox)", "Button", "title: Label", "Container (HBox)", "Label"}));
  EXPECT_EQ(g().editorArea().content()->tabText(0), QStringLiteral("main.gui *"));

  g().explorer().moveScreenObject(rowId({rootObj, title}), editors::Move::In);
  auto *innerBox = vumo::objectCast<vumo::Container>(inner.get());
  ASSERT_EQ(innerBox->objects.size(), 2u);
  EXPECT_EQ(innerBox->objects.at(0), title);
  EXPECT_EQ(rowTexts(), (QStringList{"Main", "Container (VBox)", "Button", "Container (HBox)", "title: Label", "Label"}));

  // Hovering another row hides the first row's tools.
  QPointer<QWidget> first = g().explorer().hoveredTools();
  g().explorer().showScreenTools(g().explorer().screens()->row(rowId({rootObj, inner, title})));
  EXPECT_TRUE(!first || !first->isVisible());

  g().explorer().moveScreenObject(rowId({rootObj, inner, title}), editors::Move::Out);
  EXPECT_EQ(root().objects.at(1), title);
  EXPECT_EQ(root().objects.at(2), inner);
  EXPECT_TRUE(dialogs.calls.isEmpty());

  // A move that doesn't apply (its tool would be disabled) says why and changes nothing.
  const vumo::ObjectPtr top = root().objects.at(0);
  const QStringList before = rowTexts();
  g().explorer().moveScreenObject(rowId({rootObj, top}), editors::Move::Up);
  ASSERT_EQ(dialogs.calls.size(), 1);
  EXPECT_EQ(dialogs.calls[0].kind, test::FakeDialogs::Kind::Error);
  EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("the object can't move that way"));
  EXPECT_EQ(root().objects.at(0), top);
  EXPECT_EQ(rowTexts(), before);

  // Once the tab is closed its rows act on no editor.
  const std::size_t count = root().objects.size();
  ASSERT_TRUE(g().editorArea().closeTab(windowId()));
  g().explorer().moveScreenObject(rowId({rootObj, title}), editors::Move::Up);
  EXPECT_EQ(rootObj->kind(), vumo::Kind::Container);
  EXPECT_EQ(vumo::objectCast<vumo::Container>(rootObj.get())->objects.size(), count);
  EXPECT_EQ(vumo::objectCast<vumo::Container>(rootObj.get())->objects.at(1), title);
}


// In an explorer too narrow for a label and the tools side by side, the tools
// stand right after the label at every depth (the tree scrolls sideways to
// them; the tree places a row's widget after the row's icon, not at its left);
// a click on a label only selects its object, and the row's menu opens from
// the label, the indentation and the tools.
TEST_F(ScreenTreeWorkspace, HoverToolsNeverCoverTheLabel) {
  ASSERT_TRUE(editor());
  studio::ExplorerTree *tree = g().explorer().screens();
  tree->setFixedWidth(150);
  QCoreApplication::processEvents();
  QWidget *viewport = tree->viewport();
  const vumo::ObjectPtr rootObj = editor()->RootObject();
  const vumo::ObjectPtr inner = root().objects.at(2);
  const std::vector<vumo::ObjectPtr> order = root().objects;

  // The widget a pointer at `pos` of the viewport meets.
  const auto under = [&](const QPoint &pos) {
    QWidget *w = viewport->childAt(pos);
    return w ? w : viewport;
  };
  const struct {
    const char *what;
    std::vector<vumo::ObjectPtr> path;
  } rows[] = {
      {"the root", {rootObj}},
      {"a labelled child", {rootObj, root().objects.at(0)}},
      {"a container", {rootObj, inner}},
      {"a deeper row", {rootObj, inner, vumo::objectCast<vumo::Container>(inner.get())->objects.at(0)}},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.what);
    const QString id = rowId(r.path);
    QTreeWidgetItem *row = tree->row(id);
    ASSERT_TRUE(row);
    tree->scrollToItem(row);
    g().explorer().showScreenTools(row);
    QCoreApplication::processEvents();
    ASSERT_TRUE(g().explorer().hoveredTools());
    const QRect item = tree->visualItemRect(row);
    const int labelEnd = tree->labelEnd(row);
    ASSERT_GT(labelEnd, item.left() + 20);
    const QList<QToolButton *> buttons = g().explorer().hoveredTools()->findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 4);
    // Right after the label: the first tool a few pixels past its end.
    QToolButton *first = g().explorer().hoveredTools()->findChild<QToolButton *>("moveUp");
    ASSERT_TRUE(first);
    EXPECT_LE(first->mapTo(viewport, QPoint(0, 0)).x(), labelEnd + 8);
    for (QToolButton *b : buttons) {
      const QRect at(b->mapTo(viewport, QPoint(0, 0)), b->size());
      EXPECT_GE(at.left(), labelEnd) << b->objectName().toStdString();
      // Inside the row's column, which the tree scrolls to.
      EXPECT_LE(at.right() + tree->horizontalScrollBar()->value(), tree->header()->sectionSize(0));
    }

    // A click in the middle of the label selects the row's object and moves nothing.
    const QPoint onLabel((item.left() + labelEnd) / 2, item.center().y());
    EXPECT_EQ(under(onLabel), viewport);
    QTest::mouseClick(under(onLabel), Qt::LeftButton, {}, onLabel);
    QCoreApplication::processEvents();
    EXPECT_EQ(root().objects, order);
    EXPECT_EQ(editor()->current(), r.path.back());
    EXPECT_FALSE(editor()->Edited().get());

    // The menu, from the label, the indentation and a tool button.
    g().explorer().showScreenTools(tree->row(id));
    QCoreApplication::processEvents();
    QToolButton *tool = g().explorer().hoveredTools()->findChild<QToolButton *>("moveDown");
    ASSERT_TRUE(tool);
    const QPoint onTool = tool->mapTo(viewport, tool->rect().center());
    for (const QPoint &pos : {onLabel, QPoint(1, item.center().y()), onTool}) {
      QWidget *target = under(pos);
      QContextMenuEvent menu(QContextMenuEvent::Mouse, target->mapFrom(viewport, pos), viewport->mapToGlobal(pos));
      QApplication::sendEvent(target, &menu);
      EXPECT_TRUE(g().explorer().widgetMenu()->isVisible()) << pos.x() << "," << pos.y();
      EXPECT_EQ(g().explorer().currentWidgetID(), tree->SelectedID());
      EXPECT_EQ(studio::parseScreenNodeId(tree->SelectedID()).identity, studio::objectIdentity(*r.path.back()));
      g().explorer().widgetMenu()->hide();
    }
  }
}

}  // namespace
