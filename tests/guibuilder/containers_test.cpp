// The container entries: plain container, App Tabs, Scroll and Split.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "guibuilder/catalogue.h"
#include "guibuilder/container_defaults.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_string.h"
#include "guibuilder/icon_registry.h"
#include "object_builders.h"
#include "property_rows.h"

namespace tarvex::guibuilder {
namespace {

using vumo::Container;
using vumo::LayoutKind;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

using tarvex::test::label;
using tarvex::test::rowControl;
using tarvex::test::rowLabels;

// Rows of one object with the refresh and change callbacks recorded. Every
// list handed to refresh is kept alive: a control that is replaced may still
// be running its handler.
struct Rows {
  // Properties recorded for the object; the editor reads them when building the rows and writes
  // edits back into them.
  ObjectProperties props;
  // Every row list passed to the refresh callback, in order.
  std::vector<PropertyRows> refreshed;
  // How many times the change callback fired.
  int changes = 0;
  // The rows EditorFor returned when first built.
  PropertyRows rows;

  void edit(const ObjectPtr &obj) {
    // Rebuilds the rows from scratch. A layout already recorded in props can make EditorFor
    // refresh once while building.
    rows = EditorFor(
        obj, props, [this](PropertyRows r) { refreshed.push_back(std::move(r)); }, [this] { ++changes; });
  }
  // The rows on show: the last refreshed list, else the built one.
  const PropertyRows &current() const { return refreshed.empty() ? rows : refreshed.back(); }
};

// Writes obj's code using its own type string as the key, so named objects come out as references
// and their definitions go into defs.
std::string goString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  return GoString(obj.typeString(), obj, meta, defs);
}

// ---- plain container ------------------------------------------------------

TEST(PlainContainer, NewContainerIsAnEmptyVBoxWithoutLayoutProperty) {
  InitOnce();
  auto obj = CreateNew("*vumo.Container");
  auto c = vumo::objectCast<Container>(obj);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->layout.kind, LayoutKind::VBox);
  EXPECT_TRUE(c->objects.empty());
  // The plain container entry does not count as a container.
  EXPECT_FALSE(Lookup("*vumo.Container")->IsContainer());
  // The new container's drop zones are empty.
  EXPECT_TRUE(DropZonesForObject(*c).empty());

  Rows r;
  r.edit(obj);
  EXPECT_EQ(rowLabels(r.rows), QStringList{"Layout"});
  auto *select = rowControl<QComboBox>(r.rows, 0);
  ASSERT_NE(select, nullptr);
  // No layout is recorded yet, so the combo starts with no selection and shows its placeholder
  // text.
  EXPECT_EQ(select->currentIndex(), -1);
  EXPECT_EQ(select->placeholderText(), "(Select one)");
  // Ten layout choices, Border first.
  EXPECT_EQ(select->count(), 10);
  EXPECT_EQ(select->itemText(0), "Border");
  EXPECT_TRUE(r.refreshed.empty());
  EXPECT_EQ(r.changes, 0);
  // Building the editor writes no properties and reports no change.
  EXPECT_TRUE(r.props.empty());

  ObjectMetadata meta;
  GoDefs defs;
  // An unnamed empty VBox is written as container.NewVBox().
  EXPECT_EQ(goString(*c, meta, defs), "container.NewVBox()");
}

TEST(PlainContainer, RecordedLayoutAddsItsRowsWhileBuilding) {
  InitOnce();
  auto c = vumo::objectCast<Container>(CreateNew("*vumo.Container"));
  Rows r;
  // A layout and count recorded before building.
  r.props = {{"layout", "Grid"}, {"count", "3"}};
  r.edit(c);
  EXPECT_EQ(rowLabels(r.rows), (QStringList{"Layout", "Count", "Arrange in"}));
  // The recorded layout adds its rows through one refresh while building, and this is not counted
  // as a change.
  ASSERT_EQ(r.refreshed.size(), 1u);
  EXPECT_EQ(rowLabels(r.refreshed[0]), (QStringList{"Layout", "Count", "Arrange in"}));
  EXPECT_EQ(r.changes, 0);
  EXPECT_EQ(rowControl<QComboBox>(r.rows, 0)->currentText(), "Grid");
  EXPECT_EQ(c->layout.kind, LayoutKind::Grid);
  // Building applies the recorded count to the container's layout.
  EXPECT_EQ(c->layout.gridCount, 3);

  // The layout rows report their changes (the design is marked edited).
  rowControl<QLineEdit>(r.rows, 1)->setText("4");
  // Typing a count stores the text in props and applies it to the layout.
  EXPECT_EQ(r.props["count"], "4");
  EXPECT_EQ(c->layout.gridCount, 4);
  EXPECT_EQ(r.changes, 1);
}

TEST(PlainContainer, ChoosingALayoutRebuildsItFromTheProperties) {
  InitOnce();
  auto c = vumo::objectCast<Container>(CreateNew("*vumo.Container"));
  c->objects = {label("a"), label("b")};
  Rows r;
  // The "top" and "count" settings are recorded before any layout is chosen.
  r.props = {{"top", "1"}, {"count", "5"}};
  r.edit(c);

  rowControl<QComboBox>(r.rows, 0)->setCurrentText("Border");
  EXPECT_EQ(r.props["layout"], "Border");
  EXPECT_EQ(c->layout.kind, LayoutKind::Border);
  // top "1" names the second child; the layout holds it through a weak pointer, hence the lock.
  EXPECT_EQ(c->layout.top.lock(), c->objects[1]);
  ASSERT_EQ(r.refreshed.size(), 1u);
  EXPECT_EQ(rowLabels(r.current()), (QStringList{"Layout", "Top", "Bottom", "Left", "Right", "Middle"}));
  EXPECT_EQ(r.changes, 1);

  rowControl<QComboBox>(r.current(), 0)->setCurrentText("HBox");
  EXPECT_EQ(r.props["layout"], "HBox");
  // Choosing HBox also records "dir" as horizontal.
  EXPECT_EQ(r.props["dir"], "horizontal");
  EXPECT_EQ(c->layout.kind, LayoutKind::HBox);
  EXPECT_EQ(rowLabels(r.current()), QStringList{"Layout"});

  rowControl<QComboBox>(r.current(), 0)->setCurrentText("VBox");
  EXPECT_EQ(r.props["dir"], "vertical");

  // Settings of other layouts stay and come back.
  rowControl<QComboBox>(r.current(), 0)->setCurrentText("Grid");
  // The count recorded at the start ("5") applies once Grid is chosen.
  EXPECT_EQ(c->layout.gridCount, 5);
  EXPECT_EQ(r.props["top"], "1");
  EXPECT_EQ(c->objects.size(), 2u);
  // Each of the four choices (Border, HBox, VBox, Grid) made one change and one refresh.
  EXPECT_EQ(r.changes, 4);
  EXPECT_EQ(r.refreshed.size(), 4u);
}

TEST(PlainContainer, NamedContainersAreReferredToByName) {
  InitOnce();
  // For every layout, a named container is written as g.box, and its definition equals the code of
  // the same container without a name.
  for (const char *layout : {"Grid", "Border", "VBox", "Form"}) {
    auto c = vumo::objectCast<Container>(CreateNew("*vumo.Container"));
    c->objects = {label("a"), label("b")};
    ObjectMetadata meta;
    meta.set(*c, {{"layout", layout}, {"name", "box"}});
    GoDefs defs;
    EXPECT_EQ(goString(*c, meta, defs), "g.box") << layout;
    ASSERT_NE(defs.find("box"), nullptr) << layout;
    // A fresh GoDefs collects the unnamed run's output, so that run cannot touch the definition
    // being compared.
    GoDefs unnamed;
    meta.set(*c, {{"layout", layout}});
    EXPECT_EQ(*defs.find("box"), goString(*c, meta, unnamed)) << layout;
  }
}

TEST(PlainContainer, ChildrenCode) {
  InitOnce();
  auto c = vumo::objectCast<Container>(CreateNew("*vumo.Container"));
  c->objects = {label("a"), label("b")};
  ObjectMetadata meta;
  GoDefs defs;
  meta.set(*c, {{"layout", "Form"}});
  // The Form layout goes through container.New with the layout as the first argument; each child
  // follows on its own line indented two tabs.
  EXPECT_EQ(goString(*c, meta, defs),
            "container.New(layout.NewFormLayout(), \n\t\twidget.NewLabel(\"a\"), \n\t\twidget.NewLabel(\"b\"))");
  meta.set(*c, {{"layout", "Grid"}, {"count", "010"}});
  // The count "010" is read with a leading-zero (octal) base, giving 8 columns.
  EXPECT_EQ(goString(*c, meta, defs),
            "container.NewGridWithColumns(8, \n\t\twidget.NewLabel(\"a\"), \n\t\twidget.NewLabel(\"b\"))");
  // A named child is written by name, after its own definition.
  meta.set(*c->objects[1], {{"name", "second"}});
  // top "0" places child a; left "5" matches no child, so left is nil. The unplaced child b fills
  // the middle and is written as g.second.
  meta.set(*c, {{"layout", "Border"}, {"top", "0"}, {"left", "5"}});
  EXPECT_EQ(goString(*c, meta, defs),
            "container.NewBorder(\n\t\t\n\t\twidget.NewLabel(\"a\"), \n\t\tnil, \n\t\tnil, \n\t\tnil, \n\t\tg.second)");
  EXPECT_EQ(*defs.find("second"), "widget.NewLabel(\"b\")");
}

// ---- App Tabs -------------------------------------------------------------

std::shared_ptr<vumo::AppTabs> tabsTitled(std::initializer_list<const char *> titles) {
  // Each tab's content is a label showing its title. The first tab is selected, or -1 when there
  // are no tabs.
  auto tabs = vumo::make<vumo::AppTabs>();
  for (const char *t : titles) tabs->items.push_back(vumo::TabItem{.text = t, .content = label(t)});
  tabs->selectedIndex = tabs->items.empty() ? -1 : 0;
  return tabs;
}

QStringList choicesOf(QComboBox *combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Finds the delete button inside row i's control by its object name.
QPushButton *deleteButton(const PropertyRows &rows, std::size_t i) {
  return rows.at(i).control->findChild<QPushButton *>("deleteTab");
}

TEST(AppTabs, NewTabsAndTheirChildren) {
  InitOnce();
  auto obj = CreateNew("*container.AppTabs");
  auto tabs = vumo::objectCast<vumo::AppTabs>(obj);
  // A new AppTabs has one "Untitled" tab with no icon and an empty Stack container as its content.
  ASSERT_EQ(tabs->items.size(), 1u);
  EXPECT_EQ(tabs->items[0].text, "Untitled");
  EXPECT_FALSE(tabs->items[0].icon);
  auto content = vumo::objectCast<Container>(tabs->items[0].content);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->layout.kind, LayoutKind::Stack);
  EXPECT_TRUE(content->objects.empty());
  EXPECT_TRUE(Lookup("*container.AppTabs")->IsContainer());

  auto l = label("x");
  // AddChild appends another "Untitled" tab with the child as its content.
  Lookup("*container.AppTabs")->AddChild(*tabs, l);
  ASSERT_EQ(tabs->items.size(), 2u);
  EXPECT_EQ(tabs->items[1].text, "Untitled");
  // The drop zones are the tabs' contents, in tab order.
  EXPECT_EQ(DropZonesForObject(*tabs), (std::vector<ObjectPtr>{content, l}));

  tabs->items[0].content = nullptr;  // a slot a file left empty
  // A tab with null content contributes no drop zone.
  EXPECT_EQ(DropZonesForObject(*tabs), std::vector<ObjectPtr>{l});
}

TEST(AppTabs, Code) {
  InitOnce();
  auto tabs = tabsTitled({"First \"one\"", "Home"});
  tabs->items[1].icon = iconResource("HomeIcon");
  ObjectMetadata meta;
  GoDefs defs;
  // Titles are escaped. Items are separated by ",\n", and a tab with an icon uses
  // NewTabItemWithIcon with a theme call.
  EXPECT_EQ(goString(*tabs, meta, defs),
            "container.NewAppTabs(container.NewTabItem(\"First \\\"one\\\"\", \n\t\twidget.NewLabel(\"First "
            "\\\"one\\\"\")),\ncontainer.NewTabItemWithIcon(\"Home\", theme.HomeIcon(), \n\t\twidget.NewLabel("
            "\"Home\")))");
  // theme is listed only while some tab has an icon.
  EXPECT_EQ(Lookup("*container.AppTabs")->Packages(*tabs), (std::vector<std::string>{"container", "theme"}));
  tabs->items[1].icon.reset();
  EXPECT_EQ(Lookup("*container.AppTabs")->Packages(*tabs), std::vector<std::string>{"container"});

  auto none = tabsTitled({});
  // With no tabs the call has no arguments.
  EXPECT_EQ(goString(*none, meta, defs), "container.NewAppTabs()");
  meta.set(*none, {{"name", "tabs"}});
  EXPECT_EQ(goString(*none, meta, defs), "g.tabs");
  EXPECT_EQ(*defs.find("tabs"), "container.NewAppTabs()");

  auto empty = tabsTitled({"A"});
  empty->items[0].content = nullptr;
  // A tab with null content is written with nil.
  EXPECT_EQ(goString(*empty, meta, defs), "container.NewAppTabs(container.NewTabItem(\"A\", nil))");
}

TEST(AppTabs, RowsPerTabThenAddAndSelected) {
  InitOnce();
  auto tabs = tabsTitled({"A", "B", "C"});
  tabs->selectedIndex = 1;
  Rows r;
  r.edit(tabs);
  // One row per tab, labelled by its 1-based number, then an unlabelled "Add Tab" row, then
  // "Selected".
  EXPECT_EQ(rowLabels(r.rows), (QStringList{"Tab 1", "Tab 2", "Tab 3", "", "Selected"}));
  EXPECT_EQ(r.rows[0].control->findChild<QLineEdit *>("tabTitle")->text(), "A");
  EXPECT_EQ(rowControl<QPushButton>(r.rows, 3)->text(), "Add Tab");
  auto *selected = rowControl<QComboBox>(r.rows, 4);
  EXPECT_EQ(choicesOf(selected), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(selected->currentText(), "B");
  EXPECT_EQ(r.changes, 0);
  EXPECT_TRUE(r.refreshed.empty());

  // A typed title changes the tab, not the "Selected" choices.
  r.rows[1].control->findChild<QLineEdit *>("tabTitle")->setText("Bee");
  EXPECT_EQ(tabs->items[1].text, "Bee");
  EXPECT_EQ(r.changes, 1);
  // Picking choice 2 sets selectedIndex to 2.
  selected->setCurrentIndex(2);
  EXPECT_EQ(tabs->selectedIndex, 2);
  EXPECT_EQ(r.changes, 2);

  // The icon selector sets the tab's icon.
  auto *menu = r.rows[0].control->findChild<QMenu *>("iconMenu");
  ASSERT_NE(menu, nullptr);
  for (QAction *a : menu->actions()) {
    if (a->text() == "HomeIcon") a->trigger();
  }
  EXPECT_EQ(tabs->items[0].icon, iconResource("HomeIcon"));
  EXPECT_EQ(r.changes, 3);
}

TEST(AppTabs, DeletingFindsTheRowsPresentPlace) {
  InitOnce();
  auto tabs = tabsTitled({"A", "B", "C"});
  Rows r;
  r.edit(tabs);
  // The third row's button is kept from the original rows so it can be clicked after the rows are
  // rebuilt.
  QPushButton *deleteThird = deleteButton(r.rows, 2);
  deleteButton(r.rows, 0)->click();
  EXPECT_EQ(tabs->items.size(), 2u);
  ASSERT_EQ(r.refreshed.size(), 1u);
  // Rows keep their numbers until built again.
  EXPECT_EQ(rowLabels(r.current()), (QStringList{"Tab 2", "Tab 3", "", "Selected"}));
  EXPECT_EQ(r.changes, 1);

  // The button finds the third tab's current place (now index 1) and deletes C, leaving only B.
  deleteThird->click();  // the old row's button still names the third tab
  ASSERT_EQ(tabs->items.size(), 1u);
  EXPECT_EQ(tabs->items[0].text, "B");
  EXPECT_EQ(rowLabels(r.current()), (QStringList{"Tab 2", "", "Selected"}));
  // The "Selected" choices list only the remaining tab.
  EXPECT_EQ(choicesOf(rowControl<QComboBox>(r.current(), 2)), QStringList{"B"});
  EXPECT_EQ(r.changes, 2);

  // A row already deleted does nothing.
  deleteButton(r.rows, 0)->click();
  EXPECT_EQ(tabs->items.size(), 1u);
  EXPECT_EQ(r.changes, 2);

  deleteButton(r.current(), 0)->click();
  EXPECT_TRUE(tabs->items.empty());
  // Deleting the last tab sets selectedIndex to -1.
  EXPECT_EQ(tabs->selectedIndex, -1);
  EXPECT_EQ(rowLabels(r.current()), (QStringList{"", "Selected"}));
}

TEST(AppTabs, AddTabAppendsANumberedTab) {
  InitOnce();
  auto tabs = tabsTitled({"A", "B"});
  Rows r;
  r.edit(tabs);
  // With two tabs, the "Add Tab" button is row 2.
  rowControl<QPushButton>(r.rows, 2)->click();
  ASSERT_EQ(tabs->items.size(), 3u);
  // The new tab is titled from the new tab count, here "Tab 3", and gets an empty Stack container
  // as content.
  EXPECT_EQ(tabs->items[2].text, "Tab 3");
  EXPECT_EQ(vumo::objectCast<Container>(tabs->items[2].content)->layout.kind, LayoutKind::Stack);
  EXPECT_EQ(rowLabels(r.current()), (QStringList{"Tab 1", "Tab 2", "Tab 3", "", "Selected"}));
  EXPECT_EQ(choicesOf(rowControl<QComboBox>(r.current(), 4)), (QStringList{"A", "B", "Tab 3"}));
  // Adding a tab counts as one change.
  EXPECT_EQ(r.changes, 1);
}

// ---- Scroll ---------------------------------------------------------------

TEST(Scroll, AliasCreationChildrenAndCode) {
  InitOnce();
  const WidgetInfo *scrollInfo = Lookup("*container.Scroll");
  // "*widget.Scroll" is a full container entry with AddChild, and not just another name for the
  // same entry.
  const WidgetInfo *alias = Lookup("*widget.Scroll");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->Name, "Scroll");
  EXPECT_TRUE(alias->IsContainer());
  EXPECT_TRUE(alias->AddChild);

  for (const char *key : {"*widget.Scroll", "*container.Scroll"}) {
    auto s = CreateNew(key);
    ASSERT_NE(s, nullptr) << key;
    // Both keys create an object reporting the "*widget.Scroll" type.
    EXPECT_EQ(s->typeString(), "*widget.Scroll");
    auto content = vumo::objectCast<Container>(vumo::objectCast<vumo::Scroll>(s)->content);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->layout.kind, LayoutKind::Stack);
  }

  auto s = vumo::objectCast<vumo::Scroll>(CreateNew("*container.Scroll"));
  Rows r;
  r.edit(s);
  // Scroll has no editor rows.
  EXPECT_TRUE(r.rows.empty());
  ObjectMetadata meta;
  GoDefs defs;
  // The default content is an empty Stack container.
  EXPECT_EQ(goString(*s, meta, defs), "container.NewScroll(\n\t\tcontainer.NewStack())");
  // Scroll needs the widget package as well as container.
  EXPECT_EQ(scrollInfo->Packages(*s), (std::vector<std::string>{"container", "widget"}));

  auto l = label("x");
  scrollInfo->AddChild(*s, l);
  // After AddChild the only drop zone is the child just added, which has replaced the default
  // content.
  EXPECT_EQ(DropZonesForObject(*s), std::vector<ObjectPtr>{l});
  s->direction = vumo::ScrollDirection::VerticalOnly;
  meta.set(*s, {{"name", "scroller"}});
  EXPECT_EQ(goString(*s, meta, defs), "g.scroller");
  EXPECT_EQ(*defs.find("scroller"), "container.NewScroll(\n\t\twidget.NewLabel(\"x\"))");

  s->content = nullptr;
  EXPECT_TRUE(DropZonesForObject(*s).empty());
  meta.erase(*s);
  // Once its name is erased, the scroll is written inline again, with null content written as nil.
  EXPECT_EQ(goString(*s, meta, defs), "container.NewScroll(nil)");
}

// ---- Split ----------------------------------------------------------------

TEST(Split, NewSplitChildrenAndAddChild) {
  InitOnce();
  const WidgetInfo *info = Lookup("*container.Split");
  auto s = vumo::objectCast<vumo::Split>(CreateNew("*container.Split"));
  EXPECT_TRUE(s->horizontal);
  // A new split is horizontal, with offset 0.5 and a separate empty container on each side.
  EXPECT_EQ(s->offset, 0.5);
  ASSERT_NE(vumo::objectCast<Container>(s->leading), nullptr);
  ASSERT_NE(vumo::objectCast<Container>(s->trailing), nullptr);
  EXPECT_NE(s->leading, s->trailing);
  EXPECT_EQ(DropZonesForObject(*s), (std::vector<ObjectPtr>{s->leading, s->trailing}));
  EXPECT_EQ(info->Packages(*s), std::vector<std::string>{"container"});

  auto a = label("a"), b = label("b");
  s->leading = nullptr;
  // A null leading pane is left out of the drop zones.
  EXPECT_EQ(DropZonesForObject(*s), std::vector<ObjectPtr>{s->trailing});
  // AddChild fills the empty leading slot first.
  info->AddChild(*s, a);
  EXPECT_EQ(s->leading, a);
  info->AddChild(*s, b);
  // With leading taken, the next child goes to the trailing slot, replacing its container.
  EXPECT_EQ(s->leading, a);
  EXPECT_EQ(s->trailing, b);
}

TEST(Split, OffsetAndVerticalRows) {
  InitOnce();
  auto s = vumo::objectCast<vumo::Split>(CreateNew("*container.Split"));
  Rows r;
  r.edit(s);
  EXPECT_EQ(rowLabels(r.rows), (QStringList{"Offset", "Vertical"}));
  auto *offset = rowControl<QLineEdit>(r.rows, 0);
  auto *vertical = rowControl<QCheckBox>(r.rows, 1);
  // The offset is shown with six decimals.
  EXPECT_EQ(offset->text(), "0.500000");
  EXPECT_FALSE(vertical->isChecked());
  EXPECT_EQ(r.changes, 0);

  offset->setText("0.3");
  EXPECT_EQ(s->offset, 0.3);
  EXPECT_EQ(r.changes, 1);
  // Text that does not parse, NaN, infinity and empty text all leave the offset at 0.3.
  for (const char *bad : {"abc", "NaN", "Inf", ""}) {
    offset->setText(bad);
    EXPECT_EQ(s->offset, 0.3) << bad;
  }
  // One change for "0.3" and one for each of the four rejected texts: 1 + 4 = 5.
  EXPECT_EQ(r.changes, 5);  // a change is reported even when nothing moves

  // Ticking "Vertical" sets horizontal to false and counts as one change.
  vertical->setChecked(true);
  EXPECT_FALSE(s->horizontal);
  EXPECT_EQ(r.changes, 6);
}

TEST(Split, Code) {
  InitOnce();
  auto s = vumo::objectCast<vumo::Split>(CreateNew("*container.Split"));
  ObjectMetadata meta;
  GoDefs defs;
  // Split is written as a composite literal, with the offset printed to six decimals and each pane
  // on a new line indented two tabs.
  EXPECT_EQ(goString(*s, meta, defs),
            "&container.Split{Horizontal: true, Offset: 0.500000, Leading: \n\t\tcontainer.NewStack(), Trailing: "
            "\n\t\tcontainer.NewStack()}");
  s->horizontal = false;
  s->offset = 0.25;
  // A null trailing pane is written as nil.
  s->trailing = nullptr;
  s->leading = label("a");
  meta.set(*s, {{"name", "split"}});
  EXPECT_EQ(goString(*s, meta, defs), "g.split");
  EXPECT_EQ(*defs.find("split"),
            "&container.Split{Horizontal: false, Offset: 0.250000, Leading: \n\t\twidget.NewLabel(\"a\"), Trailing: "
            "nil}");
}

}  // namespace
}  // namespace tarvex::guibuilder
