/*
 * Reads layout settings from the object's text properties, using defaults and validating the
 * values. It builds a Border layout from child indices and makes the short child labels the border
 * selects show. Grid and GridWrap readers fall back to their defaults when a value is empty, not
 * an integer literal, or out of range.
 */
#include "guibuilder/layout_settings.h"

#include <algorithm>
#include <charconv>

#include "gocompat/parse_number.h"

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
  // An empty value gives the fallback without parsing it.
  if (text.empty()) return fallback;
  auto value = parseLayoutInteger(text);
  // The callers turn none into the default with value_or.
  if (!value || *value < minimum) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> parseLayoutInteger(std::string_view text) {
  // Base 0 with a 64-bit size, the arguments of gocompat::parseInt.
  auto r = gocompat::parseInt(text, 0, 64);
  if (!r.ok()) return std::nullopt;
  return r.value;
}

std::int64_t gridCount(const ObjectProperties &props) {
  // "" gives 2, "0" is below the minimum and also gives 2, and "5" gives 5.
  return integerSetting(props, layoutkeys::kCount, kDefaultGridCount, 1).value_or(kDefaultGridCount);
}

// Only the exact text "Rows" arranges by rows; anything else means columns.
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
    // The negative check comes first, so the unsigned cast can't wrap.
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
    // A weak_ptr leaves ownership with the container; a null child also gives an empty reference.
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
  // Counts bytes, not characters: "Hello world!" (12 bytes) becomes "Hello worl…".
  if (text.size() <= kLimit) return std::string(text);
  return std::string(text.substr(0, kLimit)) + "\u2026";
}

std::string identityText(const vumo::Object &obj) {
  char buf[24];
  // Hexadecimal without leading zeros: id 255 gives "0xff". 24 bytes holds any 64-bit value in
  // hex.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, obj.id(), 16);
  (void)ec;
  return "0x" + std::string(buf, end);
}

std::string widgetName(const vumo::Object &obj) {
  if (const auto *b = vumo::objectCast<vumo::Button>(&obj)) return trimLabel(b->text);
  if (const auto *l = vumo::objectCast<vumo::Label>(&obj)) return trimLabel(l->text);
  if (const auto *s = vumo::objectCast<vumo::Select>(&obj)) {
    // The options pointer may be null as well as empty.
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
  // The suffixes go on a copy, so the counts below are taken over the unsuffixed texts.
  std::vector<std::string> told = choices;
  for (std::size_t i = 1; i < choices.size(); ++i) {
    // Repeated labels get their select index: two "Label (OK)" at indexes 1 and 2 become "Label
    // (OK) #1" and "Label (OK) #2". Counting starts after "(Empty)", which never gets a suffix.
    if (std::count(choices.begin() + 1, choices.end(), choices[i]) > 1) {
      told[i] += " #" + std::to_string(i);
    }
  }
  return told;
}

}  // namespace tarvex::guibuilder
