/*
 * Checks the property-form rows for the Border, Grid and GridWrap layouts. Each rows function
 * builds Qt controls from a container and its string properties. Editing a control writes the
 * property, rebuilds the container's layout and calls the change callback once. Building the rows
 * applies the layout without reporting a change. The last test checks that every combo box in the
 * form paints its placeholder while nothing is chosen, measured with labelInk.
 */
#include "guibuilder/layout_rows.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/form_item_editor.h"
#include "guibuilder/layouts.h"
#include "guibuilder/rows.h"
#include "property_rows.h"
#include "text_ink.h"

namespace tarvex::guibuilder {
namespace {

using vumo::Container;
using vumo::ObjectProperties;
using tarvex::test::rowControl;
using tarvex::test::rowLabels;

// A container of three labelled buttons and the count of reported changes.
struct BorderFixture {
  std::shared_ptr<Container> container = vumo::make<Container>();
  ObjectProperties props;
  int changes = 0;
  // The callback captures this, so a copy of the fixture would still count into the original.
  OnChanged onchanged = [this] { ++changes; };

  BorderFixture() {
    for (const char *text : {"One", "Two", "Three"}) {
      auto b = vumo::make<vumo::Button>();
      b->text = text;
      container->objects.push_back(b);
    }
  }
  // Locks a weak edge reference from the layout; the result is null when the edge is unset.
  vumo::ObjectPtr edge(const std::weak_ptr<vumo::Object> &w) const { return w.lock(); }
};

TEST(BorderRows, ShowTheChosenChildrenAndTheMiddle) {
  BorderFixture f;
  // "0" selects the first child (combo index 1, after "(Empty)"). "7" is past the three children
  // and selects nothing. "x" is not a number and falls back to the first child.
  f.props = {{"top", "0"}, {"left", "7"}, {"right", "x"}};
  PropertyRows rows = borderRows(f.container, f.props, f.onchanged);
  EXPECT_EQ(rowLabels(rows), (QStringList{"Top", "Bottom", "Left", "Right", "Middle"}));
  auto *top = rowControl<QComboBox>(rows, 0);
  ASSERT_NE(top, nullptr);
  // Four entries: "(Empty)" followed by one entry per child.
  EXPECT_EQ(top->count(), 4);
  EXPECT_EQ(top->itemText(0), "(Empty)");
  EXPECT_EQ(top->itemText(2), "Button (Two)");
  EXPECT_EQ(top->placeholderText(), "(Select one)");
  EXPECT_EQ(top->currentIndex(), 1);
  EXPECT_EQ(rowControl<QComboBox>(rows, 1)->currentIndex(), -1);
  EXPECT_EQ(rowControl<QComboBox>(rows, 2)->currentIndex(), -1);  // index past the children
  EXPECT_EQ(rowControl<QComboBox>(rows, 3)->currentIndex(), 1);   // not a number: the first child
  EXPECT_EQ(rowControl<QLabel>(rows, 4)->text(), "(all other widgets)");
  // Building gives the container the border layout and reports nothing.
  EXPECT_EQ(f.container->layout.kind, vumo::LayoutKind::Border);
  EXPECT_EQ(f.edge(f.container->layout.top), f.container->objects[0]);
  EXPECT_EQ(f.edge(f.container->layout.left), nullptr);
  EXPECT_EQ(f.changes, 0);
}

TEST(BorderRows, ChoosingWritesThePositionsAndTheLayout) {
  BorderFixture f;
  f.props = {{"top", "0"}, {"left", "1"}};
  PropertyRows rows = borderRows(f.container, f.props, f.onchanged);

  // Combo index 3 is the third child, stored as "2" because index 0 is the empty entry.
  rowControl<QComboBox>(rows, 1)->setCurrentIndex(3);  // Bottom: the third child
  EXPECT_EQ(f.props["bottom"], "2");
  EXPECT_EQ(f.edge(f.container->layout.bottom), f.container->objects[2]);
  EXPECT_EQ(f.changes, 1);

  rowControl<QComboBox>(rows, 2)->setCurrentIndex(0);  // Left: "(Empty)"
  // Choosing "(Empty)" stores an empty string. Of the other positions, only top keeps its value.
  EXPECT_EQ(f.props["left"], "");
  EXPECT_EQ(f.edge(f.container->layout.left), nullptr);
  EXPECT_EQ(f.container->objects.size(), 3u);  // the child stays in the container
  EXPECT_EQ(f.props["top"], "0");
  EXPECT_EQ(f.props["right"], "");
  EXPECT_EQ(f.changes, 2);
}

TEST(BorderRows, EqualLabelsStillNameTheirOwnChild) {
  BorderFixture f;
  auto same = vumo::make<vumo::Button>();
  same->text = "One";
  f.container->objects.push_back(same);
  PropertyRows rows = borderRows(f.container, f.props, f.onchanged);
  auto *top = rowControl<QComboBox>(rows, 0);
  // A fourth button with the same text as the first still gets a distinct label, so each entry
  // maps to its own child. Index 4 stores position 3.
  EXPECT_NE(top->itemText(1), top->itemText(4));
  top->setCurrentIndex(4);
  EXPECT_EQ(f.props["top"], "3");
  EXPECT_EQ(f.edge(f.container->layout.top), same);
}

struct GridFixture {
  std::shared_ptr<Container> container = vumo::make<Container>();
  ObjectProperties props;
  int changes = 0;
  PropertyRows rows;

  explicit GridFixture(ObjectProperties p) : props(std::move(p)) {
    // The rows are built in the constructor, so props must already hold the starting settings. The
    // callback captures this.
    rows = gridRows(container, props, [this] { ++changes; });
  }
  // Row 0 is the count field and row 1 the arrangement list.
  QLineEdit *count() { return rowControl<QLineEdit>(rows, 0); }
  QComboBox *arrange() { return rowControl<QComboBox>(rows, 1); }
};

TEST(GridRows, ShowTheSettingsOrTheirDefaults) {
  GridFixture empty(ObjectProperties{});
  EXPECT_EQ(rowLabels(empty.rows), (QStringList{"Count", "Arrange in"}));
  EXPECT_EQ(empty.count()->text(), "2");
  EXPECT_EQ(empty.arrange()->currentText(), "Columns");
  EXPECT_EQ(empty.arrange()->placeholderText(), "(Select one)");

  // grid_type is matched case-sensitively, so "rows" selects no entry. The count "010" is shown
  // exactly as stored.
  GridFixture lower(ObjectProperties{{"grid_type", "rows"}, {"count", "010"}});
  EXPECT_EQ(lower.count()->text(), "010");
  EXPECT_EQ(lower.arrange()->currentIndex(), -1);
  EXPECT_EQ(empty.changes + lower.changes, 0);
}

TEST(GridRows, ValidCountsAreStoredAsTypedAndInvalidOnesRefused) {
  GridFixture f(ObjectProperties{{"layout", "Grid"}});
  // "0x10" is stored as typed while the layout gets its value, 16. The first accepted edit also
  // stores the arrangement the list shows, which defaulted to Columns.
  f.count()->setText("0x10");
  EXPECT_EQ(f.props["count"], "0x10");
  EXPECT_EQ(f.props["grid_type"], "Columns");
  EXPECT_EQ(f.container->layout.kind, vumo::LayoutKind::Grid);
  EXPECT_EQ(f.container->layout.gridCount, 16);
  EXPECT_FALSE(f.container->layout.gridByRows);
  EXPECT_EQ(f.changes, 1);

  // Empty, fractional, non-numeric, zero and negative counts leave the property and the layout
  // untouched and report no change.
  for (const char *bad : {"", "2.5", "abc", "0", "-3"}) {
    f.count()->setText(bad);
    EXPECT_EQ(f.props["count"], "0x10") << bad;
    EXPECT_EQ(f.container->layout.gridCount, 16) << bad;
  }
  EXPECT_EQ(f.changes, 1);

  // Typing "3" and then choosing Rows are two separate changes, bringing the total to 3.
  f.count()->setText("3");
  f.arrange()->setCurrentIndex(1);
  EXPECT_EQ(f.props["grid_type"], "Rows");
  EXPECT_EQ(f.container->layout.gridCount, 3);
  EXPECT_TRUE(f.container->layout.gridByRows);
  EXPECT_EQ(f.changes, 3);
}

TEST(GridRows, NothingChosenStoresAnEmptyArrangement) {
  GridFixture f(ObjectProperties{{"grid_type", "rows"}});
  // With "rows" unmatched the list has no selection, so a count edit stores an empty grid_type and
  // arranges in columns.
  f.count()->setText("4");
  EXPECT_EQ(f.props["grid_type"], "");
  EXPECT_FALSE(f.container->layout.gridByRows);
  EXPECT_EQ(f.container->layout.gridCount, 4);
}

TEST(GridWrapRows, SizesAreStoredAsTypedAndInvalidOnesRefused) {
  auto container = vumo::make<Container>();
  ObjectProperties props;
  int changes = 0;
  PropertyRows rows = gridWrapRows(container, props, [&] { ++changes; });
  EXPECT_EQ(rowLabels(rows), (QStringList{"Item Width", "Item Height"}));
  auto *width = rowControl<QLineEdit>(rows, 0);
  auto *height = rowControl<QLineEdit>(rows, 1);
  EXPECT_EQ(width->text(), "100");
  EXPECT_EQ(height->text(), "100");

  // "12.5" is refused before anything is stored, so props stays empty.
  width->setText("12.5");
  EXPECT_TRUE(props.empty());
  EXPECT_EQ(changes, 0);

  // "0x20" gives a 32-wide cell. The first accepted edit also stores the height as shown, "100".
  width->setText("0x20");
  EXPECT_EQ(props["width"], "0x20");
  EXPECT_EQ(props["height"], "100");
  EXPECT_EQ(container->layout.kind, vumo::LayoutKind::GridWrap);
  EXPECT_EQ(container->layout.cellWidth, 32.0f);
  EXPECT_EQ(container->layout.cellHeight, 100.0f);
  EXPECT_EQ(changes, 1);

  // Negative, empty and non-numeric heights are refused and leave the stored height unchanged.
  for (const char *bad : {"-1", "", "x"}) {
    height->setText(bad);
    EXPECT_EQ(props["height"], "100") << bad;
  }
  width->setText("");
  EXPECT_EQ(props["width"], "0x20");
  EXPECT_EQ(changes, 1);

  height->setText("0");  // the width is still empty: nothing happens yet
  EXPECT_EQ(changes, 1);
  // Once the width is valid again, both fields are stored, and 0 is accepted as a cell height.
  width->setText("64");
  EXPECT_EQ(props["height"], "0");
  EXPECT_EQ(container->layout.cellWidth, 64.0f);
  EXPECT_EQ(container->layout.cellHeight, 0.0f);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tarvex::guibuilder

namespace tarvex::guibuilder {
namespace {

// Every select the property form shows paints "(Select one)" while nothing
// is chosen: on screen, not only as the property (Qt 5's combo box paints a
// non-editable list's placeholder as nothing). A chosen entry paints too,
// and a blank placeholder paints nothing.
TEST(SelectRows, ThePlaceholderIsPaintedWhileNothingIsChosen) {
  InitOnce();
  BorderFixture border;
  // "rows" matches no entry, which leaves the Grid arrangement unselected.
  GridFixture grid(ObjectProperties{{"grid_type", "rows"}});
  PropertyRows borderRowsShown = borderRows(border.container, border.props, border.onchanged);
  PropertyRow wrapping = selectRow("Wrapping", {"Off", "Word"}, "", "(Select one)", [](const std::string &) {}, {});
  ObjectProperties containerProps;
  // Row 0 of a container's editor is its layout select.
  PropertyRows containerRows = EditorFor(vumo::make<Container>(), containerProps, {}, {});
  auto select = vumo::make<vumo::Select>();
  select->options = std::vector<std::string>{"a", "b"};
  select->placeHolder = "(Select one)";
  std::unique_ptr<QWidget> item = previewWidget(select.get());

  const struct {
    const char *what;
    QComboBox *list;
  } cases[] = {
      {"a Border edge", rowControl<QComboBox>(borderRowsShown, 1)},
      {"the Grid's arrangement", grid.arrange()},
      {"a select row", qobject_cast<QComboBox *>(wrapping.control.get())},
      {"the container's layout", rowControl<QComboBox>(containerRows, 0)},
      {"a form item's select", qobject_cast<QComboBox *>(item.get())},
  };
  // With no selection, the placeholder must paint more than 20 ink. A single-space placeholder
  // paints none, which shows the ink comes from the placeholder text. Selecting entry 0 paints
  // again.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.list, nullptr);
    ASSERT_EQ(c.list->currentIndex(), -1);
    ASSERT_EQ(c.list->placeholderText(), "(Select one)");
    EXPECT_GT(tarvex::test::labelInk(*c.list), 20);
    c.list->setPlaceholderText(" ");
    EXPECT_EQ(tarvex::test::labelInk(*c.list), 0);
    c.list->setCurrentIndex(0);
    EXPECT_GT(tarvex::test::labelInk(*c.list), 20);
  }
}

}  // namespace
}  // namespace tarvex::guibuilder
