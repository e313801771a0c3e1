/*
 * Builds fresh default objects for the composite widgets and the collections, and holds the sample
 * tree shown in the designer. Each defaults function makes new objects on every call, so no two
 * created widgets share children. The accordion, form and toolbar get preset content. List, table
 * and tree are returned bare. The sample tree data and its open-branch list are function-local
 * statics, built on first use and then shared.
 */
#include "guibuilder/composite_samples.h"

#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {

using namespace tarvex::vumo;

namespace {

// Every accordion item gets its own new label as its detail.
ObjectPtr labelled(const char *text) {
  auto l = make<Label>();
  l->text = text;
  return l;
}

}  // namespace

namespace defaults {

ObjectPtr accordion() {
  auto a = make<Accordion>();
  // Both items start closed, and multiOpen false allows only one to be open at a time.
  a->items.push_back(AccordionItem{.title = "Item 1", .detail = labelled("The content goes here"), .open = false});
  a->items.push_back(AccordionItem{.title = "Item 2", .detail = labelled("Content part 2 goes here"), .open = false});
  a->multiOpen = false;
  return a;
}

ObjectPtr form() {
  auto f = make<Form>();
  auto password = make<Entry>();
  password->password = true;
  // Each item has its own Entry or Check; only the second entry is a password entry, and the Check
  // keeps its default text.
  f->items.push_back(FormItem{.text = "Username", .hintText = "", .widget = make<Entry>()});
  f->items.push_back(FormItem{.text = "Password", .hintText = "", .widget = password});
  f->items.push_back(FormItem{.text = "Remember", .hintText = "", .widget = make<Check>()});
  f->hasSubmitAction = true;
  f->hasCancelAction = true;
  return f;
}

ObjectPtr toolbar() {
  auto t = make<Toolbar>();
  // Toolbar actions get their pictures from iconResource by icon name; separator and spacer carry
  // none.
  t->items = {
      ToolbarItem::action(iconResource("FileIcon")),
      ToolbarItem::separator(),
      ToolbarItem::action(iconResource("ViewRefreshIcon")),
      ToolbarItem::action(iconResource("NavigateBackIcon")),
      ToolbarItem::action(iconResource("NavigateNextIcon")),
      ToolbarItem::spacer(),
      ToolbarItem::action(iconResource("HelpIcon")),
  };
  return t;
}

ObjectPtr list() { return make<List>(); }

ObjectPtr table() { return make<Table>(); }

ObjectPtr tree() { return make<Tree>(); }

}  // namespace defaults

// Each pair is a parent id (the root is "") followed by its children in display order; an id that
// never appears as a parent, such as "abc", has no children listed.
const std::vector<std::pair<std::string, std::vector<std::string>>> &sampleTreeData() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> data{
      {"", {"A"}},
      {"A", {"B", "D", "H", "J", "L", "O", "P", "S", "V"}},
      {"B", {"C"}},
      {"C", {"abc"}},
      {"D", {"E"}},
      {"E", {"F", "G"}},
      {"F", {"adef"}},
      {"G", {"adeg"}},
      {"H", {"I"}},
      {"I", {"ahi"}},
      {"O", {"ao"}},
      {"P", {"Q"}},
      {"Q", {"R"}},
      {"R", {"apqr"}},
      {"S", {"T"}},
      {"T", {"U"}},
      {"U", {"astu"}},
      {"V", {"W"}},
      {"W", {"X"}},
      {"X", {"Y"}},
      {"Y", {"Z"}},
      {"Z", {"avwxyz"}},
  };
  return data;
}

const std::vector<std::string> &sampleTreeOpenBranches() {
  static const std::vector<std::string> open{"A", "D", "E", "L", "M"};
  return open;
}

}  // namespace tarvex::guibuilder
