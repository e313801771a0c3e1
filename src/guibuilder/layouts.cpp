/*
 * Maps each layout name to how its layout object is built, which extra editor rows it has and how
 * its Go expression is written, then answers name lookups and writes container expressions from
 * that table. The table is built on the first call to Layouts(), and layoutNames and findLayout
 * read it. Border, Grid and GridWrap read their settings back from the container's
 * ObjectProperties through propsOf. The other layouts write "container.New<Name>(" followed by the
 * child list.
 */
#include "guibuilder/layouts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "gocompat/go_syntax.h"
#include "gocompat/parse_number.h"
#include "guibuilder/go_string.h"
#include "guibuilder/layout_rows.h"

namespace tarvex::guibuilder {

using vumo::Container;
using vumo::Layout;
using vumo::LayoutKind;
using vumo::ObjectProperties;

namespace {

// Entry for layouts without settings: Create ignores both container and properties, and no Edit or
// goText is set, so layoutExpression takes its generic path.
LayoutInfo plain(LayoutKind kind) {
  return LayoutInfo{.Create = [kind](const Container &, ObjectProperties &) { return Layout::of(kind); }};
}

// HBox and VBox write their direction on every Create, overwriting any "dir" already in the
// properties.
LayoutInfo box(LayoutKind kind, std::string_view dir) {
  return LayoutInfo{.Create = [kind, dir](const Container &, ObjectProperties &props) {
    props[std::string(layoutkeys::kDir)] = std::string(dir);
    return Layout::of(kind);
  }};
}

Layout gridLayout(const ObjectProperties &props) {
  Layout l = Layout::of(LayoutKind::Grid);
  l.gridCount = gridCount(props);
  l.gridByRows = gridByRows(props);
  return l;
}

Layout gridWrapLayout(const ObjectProperties &props) {
  const CellSize size = gridWrapSize(props);
  Layout l = Layout::of(LayoutKind::GridWrap);
  l.cellWidth = static_cast<float>(size.width);
  l.cellHeight = static_cast<float>(size.height);
  return l;
}

// When the metadata has no entry for the container, this yields a shared empty set, so the readers
// fall back to their defaults: grid count 2, cells 100 by 100, no border edges.
const ObjectProperties &propsOf(const Container &c, const vumo::ObjectMetadata &meta) {
  static const ObjectProperties empty;
  const ObjectProperties *p = meta.find(c);
  return p ? *p : empty;
}

std::string borderGoText(const Container &c, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const BorderPositions pos = borderPositions(c.objects.size(), propsOf(c, meta));
  // The edge order top, bottom, left, right follows the argument order of the Go call, and an edge
  // with no child writes nil. Example: three children with top 0 and left 2 give child 0, nil,
  // child 2, nil, then child 1 in the middle.
  const std::array<std::optional<std::size_t>, 4> edges{pos.top, pos.bottom, pos.left, pos.right};
  std::vector<bool> placed(c.objects.size(), false);
  std::string out = "container.NewBorder(\n\t\t";
  for (std::size_t k = 0; k < edges.size(); ++k) {
    if (k > 0) out += ", \n\t\t";
    vumo::ObjectPtr child;
    if (edges[k]) {
      child = c.objects[*edges[k]];
      placed[*edges[k]] = true;
    }
    writeGoStringOrNil(out, meta, defs, child);
  }
  // The children at no edge go in the middle. (A child named by two edges is
  // still one child: every other child keeps its place in the code.)
  if (std::find(placed.begin(), placed.end(), false) != placed.end()) {
    // When every child sits at an edge, no middle argument is written, not even an empty one.
    out += ", ";
    writeGoStringExcluding(
        out, [&](std::size_t i, const vumo::ObjectPtr &) { return static_cast<bool>(placed[i]); }, meta, defs,
        c.objects);
  }
  out += ")";
  return out;
}

std::string gridGoText(const Container &c, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const ObjectProperties &props = propsOf(c, meta);
  // Example: "grid_type" Rows and "count" 3 give "container.NewGridWithRows(3, " and then the
  // children. An unreadable count writes 2.
  std::string out = gridByRows(props) ? "container.NewGridWithRows(" : "container.NewGridWithColumns(";
  out += gocompat::formatD(gridCount(props));
  out += ", ";
  out += childList(c, meta, defs);
  out += ")";
  return out;
}

std::string gridWrapGoText(const Container &c, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const CellSize size = gridWrapSize(propsOf(c, meta));
  std::string out = "container.NewGridWrap(vumo.NewSize(";
  out += gocompat::formatD(size.width);
  out += ", ";
  out += gocompat::formatD(size.height);
  out += "), ";
  out += childList(c, meta, defs);
  out += ")";
  return out;
}

LayoutTable buildLayouts() {
  LayoutTable t;
  t["Border"] = LayoutInfo{
      .Create = [](const Container &c, ObjectProperties &props) { return borderLayout(c, props); },
      .Edit = borderRows,
      .goText = borderGoText,
  };
  t["Center"] = plain(LayoutKind::Center);
  t["Form"] = plain(LayoutKind::Form);
  t["Grid"] = LayoutInfo{
      .Create = [](const Container &, ObjectProperties &props) { return gridLayout(props); },
      .Edit = gridRows,
      .goText = gridGoText,
  };
  t["GridWrap"] = LayoutInfo{
      .Create = [](const Container &, ObjectProperties &props) { return gridWrapLayout(props); },
      .Edit = gridWrapRows,
      .goText = gridWrapGoText,
  };
  t["HBox"] = box(LayoutKind::HBox, "horizontal");
  // "Max" builds the same stack layout as "Stack", so for a Max container effectiveLayoutName
  // finds the name only through the "layout" property.
  t["Max"] = plain(LayoutKind::Stack);
  t["Padded"] = plain(LayoutKind::Padded);
  t["Stack"] = plain(LayoutKind::Stack);
  t["VBox"] = box(LayoutKind::VBox, "vertical");
  return t;
}

std::vector<std::string> extractLayoutNames(const LayoutTable &table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const auto &[name, info] : table) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const LayoutTable &Layouts() {
  // This function-local static is built once on the first call, its initialisation is thread-safe
  // under C++11 rules, and the reference stays valid for the rest of the program.
  static const LayoutTable table = buildLayouts();
  return table;
}

const std::vector<std::string> &layoutNames() {
  static const std::vector<std::string> names = extractLayoutNames(Layouts());
  return names;
}

const LayoutInfo *findLayout(std::string_view name) {
  const LayoutTable &t = Layouts();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

std::string effectiveLayoutName(const Container &container, const ObjectProperties *props) {
  std::string name = props ? vumo::property(*props, layoutkeys::kLayout) : std::string();
  if (name.empty()) name = std::string(vumo::layoutKindName(container.layout.kind));
  // Example: a stored "Foo" gives "VBox". Falling back to VBox, which is in the table, means
  // findLayout always finds the returned name.
  return findLayout(name) ? name : std::string("VBox");
}

std::string layoutExpression(std::string_view layoutName, const Container &container,
                             const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const LayoutInfo *info = findLayout(layoutName);
  // VBox is in the table, so this recursion ends after one step.
  if (!info) return layoutExpression("VBox", container, meta, defs);
  if (info->goText) return info->goText(container, meta, defs);
  // Form is the only generic layout whose constructor takes a layout object. The rest map straight
  // to a constructor name, such as "container.NewPadded(".
  std::string out = layoutName == "Form" ? std::string("container.New(layout.NewFormLayout(), ")
                                         : "container.New" + std::string(layoutName) + "(";
  out += childList(container, meta, defs);
  out += ")";
  return out;
}

std::string childList(const Container &container, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  std::string out;
  // A null filter excludes no child.
  writeGoStringExcluding(out, nullptr, meta, defs, container.objects);
  return out;
}

}  // namespace tarvex::guibuilder
