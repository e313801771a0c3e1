// Accordion, Form, Toolbar, List, Table and Tree: default instances and code.

#include <gtest/gtest.h>

#include <QCheckBox>

#include "guibuilder/catalogue.h"
#include "guibuilder/composite_samples.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_string.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {
namespace {

using vumo::ObjectMetadata;
using Strings = std::vector<std::string>;

// Fixture for the composite tests. SetUp fills the catalogue, and meta and defs are shared by
// every code() call within one test. Once a name is set in meta, later code comes out as
// "g.<name>" and the full definition is recorded in defs.
class CompositesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitOnce(); }
  std::string code(const vumo::Object &obj) { return GoString(obj.typeString(), obj, meta, defs); }
  // Returns "(default)" when the entry has no Packages callback, so a test can tell that case
  // apart from an empty package list.
  std::vector<std::string> packages(const char *key, const vumo::Object &obj) {
    const WidgetInfo *info = Lookup(key);
    return info && info->Packages ? info->Packages(obj) : std::vector<std::string>{"(default)"};
  }
  ObjectMetadata meta;
  GoDefs defs;
};

// The two default accordion items as they appear, comma separated, inside either the NewAccordion
// call or the Items slice.
const std::string kItems =
    "widget.NewAccordionItem(\"Item 1\", widget.NewLabel(\"The content goes here\")), "
    "widget.NewAccordionItem(\"Item 2\", widget.NewLabel(\"Content part 2 goes here\"))";

TEST_F(CompositesTest, TheyAreWidgetsAndCollectionsWithoutChildSlots) {
  for (const char *key : {"*widget.Accordion", "*widget.Form", "*widget.Toolbar"}) {
    ASSERT_TRUE(Widgets().contains(key)) << key;
    EXPECT_FALSE(Lookup(key)->IsContainer()) << key;
    // A fresh instance of each composite offers no drop zones for children.
    EXPECT_TRUE(DropZonesForObject(*CreateNew(key)).empty()) << key;
  }
  // Pins the entry counts: 21 widgets and 3 collections.
  EXPECT_EQ(Widgets().size(), 21u);
  EXPECT_EQ(Collections().size(), 3u);
  EXPECT_EQ(CollectionNames(), (Strings{"*widget.List", "*widget.Table", "*widget.Tree"}));
  EXPECT_EQ(Lookup("*widget.Accordion")->Name, "Accordion");
  EXPECT_EQ(Lookup("*widget.Tree")->Name, "Tree");
  for (const char *key : {"*widget.List", "*widget.Table", "*widget.Tree"}) {
    EXPECT_FALSE(Lookup(key)->IsContainer()) << key;
    vumo::ObjectProperties props;
    int calls = 0;
    // Collections get no editor rows, and building them calls neither the refresh nor the change
    // callback, so calls stays 0.
    EXPECT_TRUE(EditorFor(CreateNew(key), props, [&](PropertyRows) { ++calls; }, [&] { ++calls; }).empty()) << key;
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(CompositesTest, Accordion) {
  auto accordion = vumo::objectCast<vumo::Accordion>(CreateNew("*widget.Accordion"));
  ASSERT_EQ(accordion->items.size(), 2u);
  EXPECT_EQ(accordion->items[0].title, "Item 1");
  EXPECT_EQ(vumo::objectCast<vumo::Label>(accordion->items[0].detail)->text, "The content goes here");
  EXPECT_EQ(accordion->items[1].title, "Item 2");
  EXPECT_EQ(vumo::objectCast<vumo::Label>(accordion->items[1].detail)->text, "Content part 2 goes here");
  EXPECT_FALSE(accordion->items[0].open || accordion->items[1].open);
  EXPECT_FALSE(accordion->multiOpen);
  // The accordion has no Packages callback.
  EXPECT_EQ(packages("*widget.Accordion", *accordion), Strings{"(default)"});

  // With multiOpen false, the code is the plain constructor taking the items as arguments.
  EXPECT_EQ(code(*accordion), "widget.NewAccordion(" + kItems + ")");

  vumo::ObjectProperties props;
  int changes = 0;
  // No refresh callback is passed; only changes are counted.
  PropertyRows rows = EditorFor(accordion, props, {}, [&] { ++changes; });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, "Multiple Open");
  auto *check = qobject_cast<QCheckBox *>(rows[0].control.get());
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->isChecked());
  // Ticking the box writes straight through to the accordion and reports exactly one change.
  check->setChecked(true);
  EXPECT_TRUE(accordion->multiOpen);
  EXPECT_EQ(changes, 1);
  // With MultiOpen on, the code becomes a composite literal naming Items and MultiOpen, with the
  // same item text inside the slice.
  EXPECT_EQ(code(*accordion), "&widget.Accordion{Items: []*widget.AccordionItem{" + kItems + "}, MultiOpen: true}");
  check->setChecked(false);
  // Unticking brings back the constructor form.
  EXPECT_EQ(code(*accordion), "widget.NewAccordion(" + kItems + ")");

  // The code writes the items the accordion holds.
  accordion->items.pop_back();
  // The code follows the accordion's current items: after the pop only "Item 1" is written.
  EXPECT_EQ(code(*accordion),
            "widget.NewAccordion(widget.NewAccordionItem(\"Item 1\", widget.NewLabel(\"The content goes here\")))");
}

TEST_F(CompositesTest, FormDefaultAndCode) {
  auto form = vumo::objectCast<vumo::Form>(CreateNew("*widget.Form"));
  ASSERT_EQ(form->items.size(), 3u);
  EXPECT_TRUE(form->hasSubmitAction);
  EXPECT_TRUE(form->hasCancelAction);
  EXPECT_EQ(form->items[0].text, "Username");
  // NameOf tells the two entry widgets apart: the first item is a plain Entry, the second a
  // PasswordEntry.
  EXPECT_EQ(NameOf(*form->items[0].widget), "Entry");
  EXPECT_EQ(form->items[1].text, "Password");
  EXPECT_EQ(NameOf(*form->items[1].widget), "PasswordEntry");
  EXPECT_EQ(form->items[2].text, "Remember");
  EXPECT_EQ(vumo::objectCast<vumo::Check>(form->items[2].widget)->text, "");
  EXPECT_EQ(packages("*widget.Form", *form), Strings{"(default)"});

  // Each item is a NewFormItem with its widget on a new line indented by two tabs. The entries are
  // written as literals differing only in Password, each item ends with a comma, and submit and
  // cancel get empty funcs.
  EXPECT_EQ(code(*form),
            "&widget.Form{Items: []*widget.FormItem{"
            "widget.NewFormItem(\"Username\", \n\t\t&widget.Entry{Text: \"\", PlaceHolder: \"\", MultiLine: false, "
            "Password: false}),"
            "widget.NewFormItem(\"Password\", \n\t\t&widget.Entry{Text: \"\", PlaceHolder: \"\", MultiLine: false, "
            "Password: true}),"
            "widget.NewFormItem(\"Remember\", \n\t\twidget.NewCheck(\"\", func(b bool) {})),"
            "}, OnSubmit: func() {}, OnCancel: func() {}}");
}

TEST_F(CompositesTest, FormItemsEscapedNamedAndMissing) {
  auto form = vumo::make<vumo::Form>();
  auto check = CreateNew("*widget.Check");
  // The title holds a quote and a newline, so the test can check that both are escaped in the Go
  // string.
  form->items.push_back(vumo::FormItem{.text = "Say \"yes\"\nplease", .hintText = "hint", .widget = check});
  // Naming the check makes the form item refer to it as g.agree.
  meta.set(*check, {{"name", "agree"}});
  EXPECT_EQ(code(*form),
            "&widget.Form{Items: []*widget.FormItem{widget.NewFormItem(\"Say \\\"yes\\\"\\nplease\", \n\t\tg.agree),"
            "}, OnSubmit: func() {}, OnCancel: func() {}}");
  // The named check's own definition is recorded in defs under its name.
  EXPECT_EQ(*defs.find("agree"), "widget.NewCheck(\"Tick it or don't\", func(b bool) {})");

  meta.set(*form, {{"name", "login"}});
  // A null item widget is written as nil.
  form->items[0].widget = nullptr;
  // A named form returns only its reference; its full literal goes to defs under "login".
  EXPECT_EQ(code(*form), "g.login");
  EXPECT_EQ(*defs.find("login"),
            "&widget.Form{Items: []*widget.FormItem{widget.NewFormItem(\"Say \\\"yes\\\"\\nplease\", nil),"
            "}, OnSubmit: func() {}, OnCancel: func() {}}");
}

TEST_F(CompositesTest, Toolbar) {
  auto toolbar = vumo::objectCast<vumo::Toolbar>(CreateNew("*widget.Toolbar"));
  using Item = vumo::ToolbarItem;
  // The default toolbar has five actions with theme icons, one separator and one spacer, in this
  // order.
  EXPECT_EQ(toolbar->items, (std::vector<Item>{
                                Item::action(iconResource("FileIcon")),
                                Item::separator(),
                                Item::action(iconResource("ViewRefreshIcon")),
                                Item::action(iconResource("NavigateBackIcon")),
                                Item::action(iconResource("NavigateNextIcon")),
                                Item::spacer(),
                                Item::action(iconResource("HelpIcon")),
                            }));
  EXPECT_TRUE(toolbar->items[0].icon.has_value());
  // Actions with icons add the theme package to the widget package.
  EXPECT_EQ(packages("*widget.Toolbar", *toolbar), (Strings{"widget", "theme"}));
  // Each item sits on its own line indented four tabs, and the closing parenthesis is indented
  // three.
  const std::string want =
      "widget.NewToolbar(\n\t\t\t\twidget.NewToolbarAction(theme.FileIcon(), func() {}),\n\t\t\t\t"
      "widget.NewToolbarSeparator(),\n\t\t\t\twidget.NewToolbarAction(theme.ViewRefreshIcon(), func() {}),\n\t\t\t\t"
      "widget.NewToolbarAction(theme.NavigateBackIcon(), func() {}),\n\t\t\t\t"
      "widget.NewToolbarAction(theme.NavigateNextIcon(), func() {}),\n\t\t\t\twidget.NewToolbarSpacer(),\n\t\t\t\t"
      "widget.NewToolbarAction(theme.HelpIcon(), func() {}),\n\t\t\t)";
  EXPECT_EQ(code(*toolbar), want);
  // The code writes the items the toolbar holds; without icons it needs no theme.
  toolbar->items = {Item::action(std::nullopt)};
  // An action with no icon is written with nil as its icon.
  EXPECT_EQ(code(*toolbar), "widget.NewToolbar(\n\t\t\t\twidget.NewToolbarAction(nil, func() {}),\n\t\t\t)");
  EXPECT_EQ(packages("*widget.Toolbar", *toolbar), Strings{"widget"});
  toolbar->items.clear();
  // An empty toolbar is the bare call, with no line breaks.
  EXPECT_EQ(code(*toolbar), "widget.NewToolbar()");
}

TEST_F(CompositesTest, ListAndTable) {
  auto list = CreateNew("*widget.List");
  EXPECT_EQ(list->typeString(), "*widget.List");
  // List and Table need fmt for the Sprintf in their update funcs.
  EXPECT_EQ(packages("*widget.List", *list), (Strings{"widget", "fmt"}));
  // The default list reports 5 rows, uses a label as its template, and sets each row's text to
  // "Item N", where N is id+1.
  EXPECT_EQ(code(*list),
            "widget.NewList(func() int {\n\t\t\t\treturn 5\n\t\t\t}, func() vumo.CanvasObject {\n\t\t\t\treturn "
            "widget.NewLabel(\"Template Object\")\n\t\t\t}, func(id widget.ListItemID, item vumo.CanvasObject) "
            "{\n\t\t\t\titem.(*widget.Label).SetText(fmt.Sprintf(\"Item %d\", id+1))\n\t\t\t})");

  auto table = CreateNew("*widget.Table");
  EXPECT_EQ(packages("*widget.Table", *table), (Strings{"widget", "fmt"}));
  // The default table is 3 by 3, and each cell's label shows its 1-based row and column.
  EXPECT_EQ(code(*table),
            "widget.NewTable(func() (int, int) {\n\t\t\t\treturn 3, 3\n\t\t\t}, func() vumo.CanvasObject "
            "{\n\t\t\t\treturn widget.NewLabel(\"Cell 000, 000\")\n\t\t\t}, func(id widget.TableCellID, cell "
            "vumo.CanvasObject) {\n\t\t\t\tlabel := cell.(*widget.Label)\n\t\t\t\tlabel.SetText(fmt.Sprintf(\"Cell "
            "%d, %d\", id.Row+1, id.Col+1))\n\t\t\t})");
}

TEST_F(CompositesTest, TreeCodeAndName) {
  auto tree = CreateNew("*widget.Tree");
  // Tree has no Packages callback.
  EXPECT_EQ(packages("*widget.Tree", *tree), Strings{"(default)"});
  // The map key column is padded: the empty root key `"":` is one character shorter than `"A":`,
  // so it gets two spaces after the colon where one-letter keys get one, which lines up the
  // values.
  const std::string want =
      "widget.NewTreeWithStrings(\nmap[string][]string{\n"
      "\t\"\":  {\"A\"},\n"
      "\t\"A\": {\"B\", \"D\", \"H\", \"J\", \"L\", \"O\", \"P\", \"S\", \"V\"},\n"
      "\t\"B\": {\"C\"},\n\t\"C\": {\"abc\"},\n\t\"D\": {\"E\"},\n\t\"E\": {\"F\", \"G\"},\n"
      "\t\"F\": {\"adef\"},\n\t\"G\": {\"adeg\"},\n\t\"H\": {\"I\"},\n\t\"I\": {\"ahi\"},\n\t\"O\": {\"ao\"},\n"
      "\t\"P\": {\"Q\"},\n\t\"Q\": {\"R\"},\n\t\"R\": {\"apqr\"},\n\t\"S\": {\"T\"},\n\t\"T\": {\"U\"},\n"
      "\t\"U\": {\"astu\"},\n\t\"V\": {\"W\"},\n\t\"W\": {\"X\"},\n\t\"X\": {\"Y\"},\n\t\"Y\": {\"Z\"},\n"
      "\t\"Z\": {\"avwxyz\"},\n})";
  EXPECT_EQ(code(*tree), want);
  // Naming the tree moves the same literal into defs and leaves only g.files in place.
  meta.set(*tree, {{"name", "files"}});
  EXPECT_EQ(code(*tree), "g.files");
  ASSERT_NE(defs.find("files"), nullptr);
  EXPECT_EQ(*defs.find("files"), want);
}

}  // namespace
}  // namespace tarvex::guibuilder
