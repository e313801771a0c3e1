// Catalogue entries of the data collections: List, Table and Tree, each a
// fixed sample.

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/composite_samples.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"

namespace tarvex::guibuilder {

using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

// A fixed five-item list whose labels read Item 1 to Item 5, via fmt.Sprintf on id+1. That is why
// this entry lists fmt.
constexpr const char *kListCode =
    "widget.NewList(func() int {\n"
    "\t\t\t\treturn 5\n"
    "\t\t\t}, func() vumo.CanvasObject {\n"
    "\t\t\t\treturn widget.NewLabel(\"Template Object\")\n"
    "\t\t\t}, func(id widget.ListItemID, item vumo.CanvasObject) {\n"
    "\t\t\t\titem.(*widget.Label).SetText(fmt.Sprintf(\"Item %d\", id+1))\n"
    "\t\t\t})";

// A fixed 3 by 3 table. The template label sets the cell text, and each cell reads Cell row, col,
// counted from 1.
constexpr const char *kTableCode =
    "widget.NewTable(func() (int, int) {\n"
    "\t\t\t\treturn 3, 3\n"
    "\t\t\t}, func() vumo.CanvasObject {\n"
    "\t\t\t\treturn widget.NewLabel(\"Cell 000, 000\")\n"
    "\t\t\t}, func(id widget.TableCellID, cell vumo.CanvasObject) {\n"
    "\t\t\t\tlabel := cell.(*widget.Label)\n"
    "\t\t\t\tlabel.SetText(fmt.Sprintf(\"Cell %d, %d\", id.Row+1, id.Col+1))\n"
    "\t\t\t})";


// The sample data as a Go map literal, one line per parent.
std::string treeCode() {
  // Each parent becomes one map line. E.g. parent "A" with children "B" and "C" gives a tab, then
  // "A": {"B", "C"},, then a line break.
  std::string out = "widget.NewTreeWithStrings(\nmap[string][]string{\n";
  for (const auto &[parent, children] : sampleTreeData()) {
    // The parent with an empty name gets two spaces after its colon, the others one.
    out += "\t" + quotedLabel(parent) + (parent.empty() ? ":  {" : ": {");
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out += ", ";
      out += quotedLabel(children[i]);
    }
    out += "},\n";
  }
  out += "})";
  return out;
}

PropertyRows noRows(const ObjectPtr &, ObjectProperties &, RefreshRows, OnChanged) { return {}; }

WidgetInfo sample(const char *name, std::function<vumo::ObjectPtr()> create, std::string code,
                  std::vector<std::string> packages) {
  WidgetInfo info{
      .Name = name,
      .Create = std::move(create),
      .Edit = noRows,
      .Gostring = [code = std::move(code)](const vumo::Object &obj, const ObjectMetadata &meta,
                                           GoDefs &defs) { return widgetRef(meta, defs, obj, code); },
  };
  // An empty package list leaves Packages at WidgetInfo's default, as the tree does.
  if (!packages.empty()) {
    info.Packages = [packages = std::move(packages)](const vumo::Object &) { return packages; };
  }
  return info;
}

}  // namespace

void addCollectionEntries(CatalogueTable &collections) {
  // List and Table call fmt.Sprintf in their code, so both list fmt along with widget.
  collections.add("*widget.List", sample("List", defaults::list, kListCode, {"widget", "fmt"}));
  collections.add("*widget.Table", sample("Table", defaults::table, kTableCode, {"widget", "fmt"}));
  collections.add("*widget.Tree", sample("Tree", defaults::tree, treeCode(), {}));
}

}  // namespace tarvex::guibuilder
