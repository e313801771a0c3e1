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

constexpr std::int64_t kDefaultGridCount = 2;
constexpr std::int64_t kDefaultCellSize = 100;

// The integer setting under the key ("fallback" as text when empty); none when
// it is not an integer literal or below `minimum`.
std::optional<std::int64_t> integerSetting(const ObjectProperties &props, std::string_view key,
                                           std::int64_t fallback, std::int64_t minimum) {
  const std::string text = vumo::property(props, key);
  if (text.empty()) return fallback;
  auto value = parseLayoutInteger(text);
  if (!value || *value < minimum) return std::nullopt;
  return value;
}

LayoutInfo plain(LayoutKind kind) {
  return LayoutInfo{.Create = [kind](const Container &, ObjectProperties &) { return Layout::of(kind); }};
}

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

const ObjectProperties &propsOf(const Container &c, const vumo::ObjectMetadata &meta) {
  static const ObjectProperties empty;
  const ObjectProperties *p = meta.find(c);
  return p ? *p : empty;
}

std::string borderGoText(const Container &c, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const BorderPositions pos = borderPositions(c.objects.size(), propsOf(c, meta));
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
  return findLayout(name) ? name : std::string("VBox");
}

std::string layoutExpression(std::string_view layoutName, const Container &container,
                             const vumo::ObjectMetadata &meta, GoDefs &defs) {
  const LayoutInfo *info = findLayout(layoutName);
  if (!info) return layoutExpression("VBox", container, meta, defs);
  if (info->goText) return info->goText(container, meta, defs);
  std::string out = layoutName == "Form" ? std::string("container.New(layout.NewFormLayout(), ")
                                         : "container.New" + std::string(layoutName) + "(";
  out += childList(container, meta, defs);
  out += ")";
  return out;
}

std::string childList(const Container &container, const vumo::ObjectMetadata &meta, GoDefs &defs) {
  std::string out;
  writeGoStringExcluding(out, nullptr, meta, defs, container.objects);
  return out;
}

std::optional<std::int64_t> parseLayoutInteger(std::string_view text) {
  auto r = gocompat::parseInt(text, 0, 64);
  if (!r.ok()) return std::nullopt;
  return r.value;
}

std::int64_t gridCount(const ObjectProperties &props) {
  return integerSetting(props, layoutkeys::kCount, kDefaultGridCount, 1).value_or(kDefaultGridCount);
}

bool gridByRows(const ObjectProperties &props) { return vumo::property(props, layoutkeys::kGridType) == "Rows"; }

CellSize gridWrapSize(const ObjectProperties &props) {
  return CellSize{
      .width = integerSetting(props, layoutkeys::kWidth, kDefaultCellSize, 0).value_or(kDefaultCellSize),
      .height = integerSetting(props, layoutkeys::kHeight, kDefaultCellSize, 0).value_or(kDefaultCellSize),
  };
}

BorderPositions borderPositions(std::size_t childCount, const ObjectProperties &props) {
  auto position = [&](std::string_view key) -> std::optional<std::size_t> {
    const std::string text = vumo::property(props, key);
    if (text.empty()) return std::nullopt;
    // Not a decimal number: 0; out of range: the clamped value, which names no child.
    const std::int64_t index = gocompat::atoi(text).value;
    if (index < 0 || static_cast<std::uint64_t>(index) >= childCount) return std::nullopt;
    return static_cast<std::size_t>(index);
  };
  return BorderPositions{
      .top = position(layoutkeys::kTop),
      .bottom = position(layoutkeys::kBottom),
      .left = position(layoutkeys::kLeft),
      .right = position(layoutkeys::kRight),
  };
}

Layout borderLayout(const Container &container, const ObjectProperties &props) {
  const BorderPositions pos = borderPositions(container.objects.size(), props);
  Layout l = Layout::of(LayoutKind::Border);
  auto at = [&](const std::optional<std::size_t> &i) {
    return i ? std::weak_ptr<vumo::Object>(container.objects[*i]) : std::weak_ptr<vumo::Object>();
  };
  l.top = at(pos.top);
  l.bottom = at(pos.bottom);
  l.left = at(pos.left);
  l.right = at(pos.right);
  return l;
}

std::string trimLabel(std::string_view text) {
  constexpr std::size_t kLimit = 10;
  if (text.size() <= kLimit) return std::string(text);
  return std::string(text.substr(0, kLimit)) + "\u2026";
}

std::string identityText(const vumo::Object &obj) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, obj.id(), 16);
  (void)ec;
  return "0x" + std::string(buf, end);
}

std::string widgetName(const vumo::Object &obj) {
  if (const auto *b = vumo::objectCast<vumo::Button>(&obj)) return trimLabel(b->text);
  if (const auto *l = vumo::objectCast<vumo::Label>(&obj)) return trimLabel(l->text);
  if (const auto *s = vumo::objectCast<vumo::Select>(&obj)) {
    if (!s->options || s->options->empty()) return "No options";
    return "[" + s->options->front() + ", \u2026]";
  }
  return identityText(obj);
}

std::vector<std::string> borderChoices(const Container &container) {
  std::vector<std::string> choices{"(Empty)"};
  for (const vumo::ObjectPtr &child : container.objects) {
    if (!child) {
      choices.emplace_back("(none)");
    } else if (child->kind() == vumo::Kind::Container) {
      choices.push_back("Container (" + identityText(*child) + ")");
    } else {
      choices.push_back(std::string(vumo::typeName(child->kind())) + " (" + widgetName(*child) + ")");
    }
  }
  std::vector<std::string> told = choices;
  for (std::size_t i = 1; i < choices.size(); ++i) {
    if (std::count(choices.begin() + 1, choices.end(), choices[i]) > 1) {
      told[i] += " #" + std::to_string(i);
    }
  }
  return told;
}

}  // namespace tarvex::guibuilder
