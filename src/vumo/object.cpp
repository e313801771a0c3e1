/*
 * Hands out object identities from one process-wide counter, builds a zero-valued object of any
 * kind, and maps layout kinds to and from their written names. Both Object constructors draw a
 * fresh identity, so a copy never shares one with its source. kLayoutNames is the single table
 * behind both layout lookups.
 */
#include "vumo/object.h"

#include <array>
#include <atomic>

namespace tarvex::vumo {

namespace {

// Starts at 1, so identity 0 is never given to a constructed object.
std::atomic<ObjectId> g_nextId{1};

// fetch_add returns the value before the increment: with the counter at 5, this object gets 5 and
// the next gets 6. Each caller still gets a distinct value under relaxed ordering, because only
// the counter itself is shared.
ObjectId takeId() { return g_nextId.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

Object::Object(Kind kind) : kind_(kind), id_(takeId()) {}

// Copies hidden and the kind but never the identity.
Object::Object(const Object &other) : hidden(other.hidden), kind_(other.kind_), id_(takeId()) {}

ObjectId peekNextObjectId() { return g_nextId.load(std::memory_order_relaxed); }

ObjectPtr makeObject(Kind kind) {
  switch (kind) {
    case Kind::Button: return make<Button>();
    case Kind::Hyperlink: return make<Hyperlink>();
    case Kind::Card: return make<Card>();
    case Kind::Entry: return make<Entry>();
    case Kind::DateEntry: return make<DateEntry>();
    case Kind::Icon: return make<Icon>();
    case Kind::Label: return make<Label>();
    case Kind::RichText: return make<RichText>();
    case Kind::Check: return make<Check>();
    case Kind::RadioGroup: return make<RadioGroup>();
    case Kind::Select: return make<Select>();
    case Kind::ProgressBar: return make<ProgressBar>();
    case Kind::Separator: return make<Separator>();
    case Kind::Slider: return make<Slider>();
    case Kind::TextGrid: return make<TextGrid>();
    case Kind::Toolbar: return make<Toolbar>();
    case Kind::List: return make<List>();
    case Kind::Table: return make<Table>();
    case Kind::Tree: return make<Tree>();
    case Kind::Spacer: return make<Spacer>();
    case Kind::Rectangle: return make<Rectangle>();
    case Kind::LinearGradient: return make<LinearGradient>();
    case Kind::RadialGradient: return make<RadialGradient>();
    case Kind::Form: return make<Form>();
    case Kind::Accordion: return make<Accordion>();
    case Kind::AppTabs: return make<AppTabs>();
    case Kind::Scroll: return make<Scroll>();
    case Kind::Split: return make<Split>();
    case Kind::Container: return make<Container>();
  }
  // Reached only for a value outside the enumerators, such as a Kind cast from a stray integer.
  return nullptr;
}

namespace {

// None has no entry, so layoutKindName gives empty for it and layoutKindFromName can never return
// it.
constexpr std::array<std::pair<LayoutKind, std::string_view>, 9> kLayoutNames{{
    {LayoutKind::Border, "Border"},
    {LayoutKind::Center, "Center"},
    {LayoutKind::Form, "Form"},
    {LayoutKind::Grid, "Grid"},
    {LayoutKind::GridWrap, "GridWrap"},
    {LayoutKind::HBox, "HBox"},
    {LayoutKind::VBox, "VBox"},
    {LayoutKind::Padded, "Padded"},
    {LayoutKind::Stack, "Stack"},
}};

}  // namespace

std::string_view layoutKindName(LayoutKind kind) {
  for (const auto &[k, name] : kLayoutNames) {
    if (k == kind) return name;
  }
  return {};
}

std::optional<LayoutKind> layoutKindFromName(std::string_view name) {
  for (const auto &[k, n] : kLayoutNames) {
    if (n == name) return k;
  }
  return std::nullopt;
}

}  // namespace tarvex::vumo
