// The Windows tree's widget context menu with the real GUI editor: "Delete"
// and the "Layout" entries change the design through its document, and the
// rows, the canvas, the tab title and the saved file follow.
#include <algorithm>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "canvas/design_view.h"
#include "editors/gui_editor.h"
#include "platform/error_log.h"
#include "studio/screen_branch.h"
#include "studio_window.h"
#include "vumo/object.h"

using namespace tarvex;
using studio::ExplorerTree;

namespace {

// A box holding a label, a scroll container whose content is a box, a
// vertical box "row" with two labels, and a box "cells" whose grid settings
// (three rows) were chosen earlier in the property form.
constexpr char kWindow[] = R"({
  "Tarvex": {"Version": "1"},
  "Metadata": {"height": "300", "width": "400"},
  "Screens": [{"Object": {
    "Type": "*vumo.Container", "Layout": "VBox", "Objects": [
      {"Type": "*widget.Label", "Name": "title", "Struct": {"Text": "Hello"}},
      {"Type": "*container.Scroll", "Name": "scroller", "Struct": {"Content":
        {"Type": "*vumo.Container", "Layout": "VBox", "Objects": [
          {"Type": "*widget.Label", "Struct": {"Text": "Deep"}}]}}},
      {"Type": "*vumo.Container", "Layout": "VBox", "Name": "row",
       "Properties": {"dir": "vertical", "layout": "VBox"}, "Objects": [
        {"Type": "*widget.Label", "Struct": {"Text": "A"}},
        {"Type": "*widget.Label", "Struct": {"Text": "B"}}]},
      {"Type": "*vumo.Container", "Layout": "VBox", "Name": "cells",
       "Properties": {"count": "3", "grid_type": "Rows", "layout": "VBox"}, "Objects": [
        {"Type": "*widget.Label", "Struct": {"Text": "1"}},
        {"Type": "*widget.Label", "Struct": {"Text": "2"}},
        {"Type": "*widget.Label", "Struct": {"Text": "3"}}]}
    ]}}]
}
)";

// Registers the GUI editor, builds the window, writes a project holding go.mod, main.go and
// main.gui.json with kWindow, then opens it. The GUI file must have an open tab afterwards, or
// SetUp fails and reports the first dialog's title.
class WidgetMenu : public testing::Test {
 protected:
  void SetUp() override {
    // editor() casts the tab's editor to GuiEditor, so the GUI editor is registered before the
    // project opens.
    editors::registerGuiEditor();
    w.build();
    folder = w.project("demo", "Demo");
    for (const char *f : {"go.mod", "main.go"}) ASSERT_TRUE(test::writeFile(path(f), "x\n"));
    ASSERT_TRUE(test::writeFile(path("main.gui.json"), kWindow));
    w.gui->OpenProject(folder);
    w.window->resize(1280, 800);
    // The streamed text is the first recorded dialog's title, or empty when no dialog was shown.
    ASSERT_TRUE(editor()) << (w.dialogs.calls.isEmpty() ? "" : w.dialogs.calls[0].title.toStdString());
  }
  void TearDown() override {
    // If a test leaves the widget menu open, it is hidden here before the fixture goes.
    if (w.g().explorer().widgetMenu()) w.g().explorer().widgetMenu()->hide();
  }

  QString path(const QString &file) { return folder.path() + "/" + file; }
  // The address string of main.gui.json keys both its tab in openTabs and its row in the tree.
  QString windowId() { return platform::Address::fromPath(path("main.gui.json")).toString(); }
  editors::GuiEditor *editor() {
    // value() gives a default entry when no tab has this key; its editor is null, and so is the
    // cast.
    return dynamic_cast<editors::GuiEditor *>(w.g().editorArea().openTabs().value(windowId()).editor.get());
  }
  // No check is made on the cast; kWindow's root is a Container.
  vumo::Container &root() { return *vumo::objectCast<vumo::Container>(editor()->RootObject().get()); }
  // Following kWindow, 0 is the "title" label, 1 the scroller, 2 the "row" box and 3 the "cells"
  // box; at() throws past the end.
  vumo::ObjectPtr child(int i) { return root().objects.at(static_cast<std::size_t>(i)); }
  vumo::ObjectPtr scrollContent() { return vumo::objectCast<vumo::Scroll>(child(1).get())->content; }
  QString rowOf(const vumo::ObjectPtr &obj) { return w.g().explorer().objectRow(windowId(), *obj); }
  QString tabText() { return w.g().editorArea().content()->tabText(w.g().editorArea().content()->currentIndex()); }
  // The object must have an entry in the editor's metadata, as the result of find is dereferenced
  // unchecked.
  const vumo::ObjectProperties &props(const vumo::ObjectPtr &obj) { return *editor()->Metadata().find(*obj); }

  // A secondary tap on the object's row, then the menu's item.
  void openMenu(const vumo::ObjectPtr &obj) {
    const QString id = rowOf(obj);
    ASSERT_FALSE(id.isEmpty());
    // Emits the signal the tree sends on a secondary tap at (10, 10). A fatal assertion here
    // leaves only this helper, and the caller goes on.
    emit w.g().explorer().screens()->secondaryTapped(id, QPoint(10, 10));
    ASSERT_TRUE(w.g().explorer().widgetMenu()->isVisible());
  }
  // A missing item records a non-fatal failure and gives null, which callers check before
  // triggering.
  QAction *item(QMenu *menu, const QString &text) {
    for (QAction *a : menu->actions())
      if (a->text() == text) return a;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }
  void chooseDelete(const vumo::ObjectPtr &obj) {
    openMenu(obj);
    if (QAction *a = item(w.g().explorer().widgetMenu(), "Delete")) a->trigger();
  }
  void chooseLayout(const vumo::ObjectPtr &obj, const QString &name) {
    openMenu(obj);
    ASSERT_TRUE(w.g().explorer().widgetMenuLayout()->isEnabled());
    if (QAction *a = item(w.g().explorer().widgetMenuLayout()->menu(), name)) a->trigger();
  }
  std::optional<QRectF> rectOf(const vumo::ObjectPtr &obj) {
    // Empty when the object is not drawn on the canvas.
    return editor()->designView()->scene().rectOf(*obj);
  }
  // The saved window's top-level objects.
  QJsonArray savedObjects() {
    const QJsonDocument doc = QJsonDocument::fromJson(test::readFile(path("main.gui.json")));
    // The path is Screens[0].Object.Objects, whose order follows kWindow, so [2] is "row" and [3]
    // is "cells".
    return doc.object()["Screens"].toArray()[0].toObject()["Object"].toObject()["Objects"].toArray();
  }

  test::StudioWindow w;
  platform::Address folder;
};

}  // namespace

TEST_F(WidgetMenu, ItemsInOrderAndLayoutOnlyForPlainContainers) {
  QStringList items;
  for (QAction *a : w.g().explorer().widgetMenu()->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"Delete", "Layout"}));
  QStringList layouts;
  for (QAction *a : w.g().explorer().widgetMenuLayout()->menu()->actions()) layouts << a->text();
  EXPECT_EQ(layouts, (QStringList{"Border", "Center", "Form", "Grid", "GridWrap", "HBox", "Max", "Padded", "Stack",
                                  "VBox"}));

  const struct {
    const char *what;
    vumo::ObjectPtr obj;
    bool layout;
  } cases[] = {{"root", editor()->RootObject(), true},
               {"label", child(0), false},
               {"scroll", child(1), false},
               {"scroll content", scrollContent(), true},
               {"box", child(2), true}};
  // Opening the menu also makes the tapped object the current widget. The Layout submenu is
  // enabled only for the root, the scroll's content and the plain box, never for the label or the
  // scroll itself.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    openMenu(c.obj);
    EXPECT_EQ(w.g().explorer().widgetMenuLayout()->isEnabled(), c.layout);
    EXPECT_EQ(w.g().explorer().currentWidgetID(), rowOf(c.obj));
    // Hidden before the next case so the visibility check in openMenu reflects the new tap.
    w.g().explorer().widgetMenu()->hide();
  }
}

TEST_F(WidgetMenu, DeleteLeavesTheRootAndScrollContentAndRemovesABoxChild) {
  const QStringList rowsBefore = w.g().explorer().screens()->RowIDs();
  // Delete leaves the root and the scroll's content in place, with no dialog, no edit and no
  // change to the rows.
  for (const vumo::ObjectPtr &obj : {editor()->RootObject(), scrollContent()}) {
    chooseDelete(obj);
    w.g().explorer().widgetMenu()->hide();
  }
  EXPECT_EQ(root().objects.size(), 4u);
  EXPECT_TRUE(vumo::objectCast<vumo::Scroll>(child(1).get())->content);
  EXPECT_EQ(w.g().explorer().screens()->RowIDs(), rowsBefore);
  EXPECT_TRUE(w.dialogs.calls.isEmpty());  // nothing to say: Delete doesn't apply there
  EXPECT_FALSE(editor()->Edited().get());
  EXPECT_EQ(tabText(), "main.gui");

  auto *row = vumo::objectCast<vumo::Container>(child(2).get());
  const vumo::ObjectPtr a = row->objects.at(0), b = row->objects.at(1);
  // The rect is asserted first, so its absence after the delete comes from the delete itself.
  ASSERT_TRUE(rectOf(a));
  // The row ID is taken while the object still has a row.
  const QString aRow = rowOf(a);
  chooseDelete(a);
  ASSERT_EQ(row->objects.size(), 1u);
  EXPECT_EQ(row->objects.at(0), b);
  EXPECT_FALSE(w.g().explorer().screenTree().Contains(aRow));
  EXPECT_EQ(w.g().explorer().screenTree().ChildIDs(rowOf(child(2))), QStringList{rowOf(b)});
  EXPECT_FALSE(rectOf(a));  // gone from the canvas
  EXPECT_TRUE(editor()->Edited().get());
  EXPECT_EQ(tabText(), "main.gui *");

  // Save gives a falsy Error on success, and the star then leaves the tab title.
  ASSERT_FALSE(editor()->Save());
  EXPECT_EQ(tabText(), "main.gui");
  const QJsonArray boxChildren = savedObjects()[2].toObject()["Objects"].toArray();
  ASSERT_EQ(boxChildren.size(), 1);
  EXPECT_EQ(boxChildren[0].toObject()["Struct"].toObject()["Text"].toString(), "B");
}

TEST_F(WidgetMenu, HBoxOverAVBoxWritesLayoutAndDirAndSelectsTheContainer) {
  const vumo::ObjectPtr row = child(2);
  auto *box = vumo::objectCast<vumo::Container>(row.get());
  // A label is selected first, so the container's selection afterwards comes from the layout
  // choice.
  editor()->SelectWidget(child(0));
  chooseLayout(row, "HBox");
  EXPECT_EQ(box->layout.kind, vumo::LayoutKind::HBox);
  EXPECT_EQ(vumo::property(props(row), "layout"), "HBox");
  // Choosing HBox sets dir to "horizontal" as well as layout, and leaves the container's name
  // alone.
  EXPECT_EQ(vumo::property(props(row), "dir"), "horizontal");
  EXPECT_EQ(vumo::property(props(row), "name"), "row");
  EXPECT_EQ(editor()->current(), row);  // outlined in the editor
  EXPECT_EQ(w.g().explorer().screens()->SelectedID(), rowOf(row));
  EXPECT_EQ(w.g().explorer().screens()->row(rowOf(row))->text(0), "row: Container (HBox)");
  EXPECT_EQ(tabText(), "main.gui *");
  // Side by side on the canvas.
  const auto a = rectOf(box->objects.at(0)), b = rectOf(box->objects.at(1));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->top(), b->top());
  // a ends no further right than one past b's left edge; for example a from 0 to 100 with b
  // starting at 100 passes, since 100 < 101.
  EXPECT_LT(a->right(), b->left() + 1);

  ASSERT_FALSE(editor()->Save());
  const QJsonObject saved = savedObjects()[2].toObject();
  EXPECT_EQ(saved["Layout"].toString(), "HBox");
  EXPECT_EQ(saved["Properties"].toObject()["dir"].toString(), "horizontal");
  EXPECT_EQ(saved["Properties"].toObject()["layout"].toString(), "HBox");
  // The save also writes the Go source main.gui.go next to the JSON.
  EXPECT_TRUE(test::readFile(path("main.gui.go")).contains("container.NewHBox("));
}

// A Grid choice keeps the grid settings the container holds and lays the
// container out by them, so what the canvas shows is what the code and the
// saved file say.
TEST_F(WidgetMenu, GridKeepsGridTypeAndCount) {
  const vumo::ObjectPtr cells = child(3);
  auto *box = vumo::objectCast<vumo::Container>(cells.get());
  chooseLayout(cells, "Grid");
  EXPECT_EQ(vumo::property(props(cells), "layout"), "Grid");
  EXPECT_EQ(vumo::property(props(cells), "grid_type"), "Rows");
  EXPECT_EQ(vumo::property(props(cells), "count"), "3");
  EXPECT_EQ(vumo::property(props(cells), "dir"), "vertical");  // other keys stay
  EXPECT_EQ(box->layout.kind, vumo::LayoutKind::Grid);
  // The parsed layout mirrors the kept properties: grid_type "Rows" gives gridByRows, and count
  // "3" gives gridCount 3.
  EXPECT_TRUE(box->layout.gridByRows);
  EXPECT_EQ(box->layout.gridCount, 3);
  // Three rows of one column each.
  const auto r1 = rectOf(box->objects.at(0)), r2 = rectOf(box->objects.at(1)), r3 = rectOf(box->objects.at(2));
  ASSERT_TRUE(r1 && r2 && r3);
  EXPECT_EQ(r1->left(), r2->left());
  EXPECT_LT(r1->top(), r2->top());
  // Equal left edges with rising tops: each label gets a row of its own.
  EXPECT_LT(r2->top(), r3->top());
  EXPECT_TRUE(editor()->Edited().get());

  ASSERT_FALSE(editor()->Save());
  const QJsonObject saved = savedObjects()[3].toObject();
  EXPECT_EQ(saved["Layout"].toString(), "Grid");
  const QJsonObject p = saved["Properties"].toObject();
  EXPECT_EQ(p["grid_type"].toString(), "Rows");
  EXPECT_EQ(p["count"].toString(), "3");
  EXPECT_TRUE(test::readFile(path("main.gui.go")).contains("container.NewGridWithRows(3,"));

  // Without kept settings a Grid has two columns.
  chooseLayout(child(2), "Grid");
  auto *row = vumo::objectCast<vumo::Container>(child(2).get());
  const auto a = rectOf(row->objects.at(0)), b = rectOf(row->objects.at(1));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->top(), b->top());
  EXPECT_LT(a->left(), b->left());
}

TEST_F(WidgetMenu, LayoutOnAnythingButAPlainContainerOnlyLogs) {
  platform::ErrorLogCapture log;
  const vumo::ObjectPtr title = child(0);
  openMenu(title);
  // Calls the explorer directly, because the Layout submenu is disabled for a label.
  w.g().explorer().setCurrentWidgetLayout("HBox");
  EXPECT_TRUE(log.contains("current widget needs to be a container")) << log.lines().join("\n").toStdString();

  openMenu(child(2));
  w.g().explorer().setCurrentWidgetLayout("Diagonal");
  EXPECT_TRUE(log.contains("missing support for container type: Diagonal")) << log.lines().join("\n").toStdString();
  // Neither refusal changes anything: the layout stays VBox, nothing is edited and the tab keeps a
  // plain title.
  EXPECT_EQ(vumo::property(props(child(2)), "layout"), "VBox");
  EXPECT_FALSE(editor()->Edited().get());
  EXPECT_EQ(tabText(), "main.gui");
}

// Behind the menu the rows stay readable: an expanded row keeps its icon, and
// a row's hover tools stand after that row's label only, leaving the labels
// whole and the rest of the row to the tree.
TEST_F(WidgetMenu, RowsKeepTheirIconsAndLabelsBesideTheTools) {
  ExplorerTree *tree = w.g().explorer().screens();
  w.window->show();
  // The window must be shown and exposed before any rows can be grabbed as pixels.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
  QTest::qWait(600);  // the home page slides away in 300 ms
  const vumo::ObjectPtr rootObj = editor()->RootObject(), title = child(0);
  tree->OpenBranch(windowId());
  tree->OpenBranch(rowOf(rootObj));
  // Unselecting keeps a selection highlight from shifting the greys that are measured.
  tree->UnselectAll();
  QCoreApplication::processEvents();

  // The window row shows as much ink (arrow and icon) expanded as collapsed.
  QTreeWidgetItem *windowRow = tree->row(windowId());
  ASSERT_TRUE(windowRow);
  // Takes the background as the grey of a pixel two left of the row's right edge, clamped to the
  // image, at the row's centre. It then counts the pixels in the row's height, from x = 0 up to
  // the row's left plus its height plus 4, that are over 60 grey levels darker; for a background
  // of 240, only greys below 180 count.
  const auto ink = [&] {
    QCoreApplication::processEvents();
    const QRect cell = tree->visualItemRect(windowRow);
    const QImage shot = tree->viewport()->grab().toImage();
    const int background = qGray(shot.pixel(std::min(cell.right(), shot.width() - 1) - 2, cell.center().y()));
    int inked = 0;
    for (int x = 0; x < cell.left() + cell.height() + 4 && x < shot.width(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (qGray(shot.pixel(x, y)) < background - 60) ++inked;
    return inked;
  };
  windowRow->setExpanded(false);
  const int collapsed = ink();
  windowRow->setExpanded(true);
  const int expanded = ink();
  EXPECT_GT(collapsed, 20);
  // Expanded must keep at least three quarters of the collapsed ink; with 100 collapsed pixels, it
  // needs at least 75.
  EXPECT_GE(expanded * 4, collapsed * 3) << expanded << " vs " << collapsed;

  QTreeWidgetItem *titleRow = tree->row(rowOf(title));
  w.g().explorer().showScreenTools(titleRow);
  ASSERT_TRUE(w.g().explorer().hoveredTools());
  QCoreApplication::processEvents();
  EXPECT_EQ(tree->columnCount(), 1);
  // A single column spans the viewport, with one pixel allowed for rounding.
  EXPECT_GE(tree->columnWidth(0), tree->viewport()->width() - 1);
  auto *down = w.g().explorer().hoveredTools()->findChild<QToolButton *>("moveDown");
  ASSERT_TRUE(down && down->isVisible());
  const QRect titleCell = tree->visualItemRect(titleRow);
  const QPoint downAt = down->mapTo(tree->viewport(), QPoint(0, 0));
  // The move-down button starts at or after the end of the title's label and stays within the
  // title row's height.
  EXPECT_GE(downAt.x(), tree->labelEnd(titleRow));  // after the label
  EXPECT_GE(downAt.y(), titleCell.top());
  EXPECT_LE(downAt.y(), titleCell.bottom());
  // Hovering another row takes the first row's tools away for good.
  QPointer<QWidget> first = w.g().explorer().hoveredTools();
  w.g().explorer().showScreenTools(tree->row(rowOf(child(1))));
  // Forces the pending layout and events through before the first tools are checked.
  tree->doItemsLayout();
  QCoreApplication::processEvents();
  EXPECT_TRUE(!first || !first->isVisible());
  // A tap on the label part of that row selects the row.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(titleCell.left() + 30, titleCell.center().y()));
  EXPECT_EQ(tree->SelectedID(), rowOf(title));
  EXPECT_EQ(editor()->current(), title);
}
