/*
 * Holds the default theme's colours and sizes in two constant tables sorted by name, checks that
 * order at compile time, and answers look-ups by binary search. BaseTheme has no state of its own:
 * color and size each find the entry through lookUp and return its field, or a zero value when the
 * name is absent. baseTheme hands out one shared instance created on first use, and baseColors and
 * baseSizes expose the same tables so other themes can read them.
 */
#include "vumo/base_theme.h"

#include <algorithm>

namespace tarvex::vumo::theme {

namespace {

// Splits a 0xRRGGBB value into its three bytes with the given alpha, opaque by default:
// rgb(0x123456) gives red 0x12, green 0x34, blue 0x56, alpha 0xff.
constexpr Nrgba rgb(unsigned v, unsigned char a = 0xff) {
  return {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v), a};
}

// One calm blue accent on neutral greys. Light: white surfaces, near-black
// text. Dark: blue-tinted charcoal surfaces, off-white text, a brighter accent
// so it keeps its contrast. Overlay colours (hover, pressed, selection,
// focus, scroll bar, shadow) are translucent so they work on any surface.
// Sorted by name for look-up.
// clang-format off
constexpr BaseColor kColors[] = {
    //  name                  light                    dark
    {"background",           rgb(0xffffff),       rgb(0x1d1f24)},
    {"button",               rgb(0xeceef2),       rgb(0x30333b)},
    {"disabled",             rgb(0x9aa0a8),       rgb(0x62666f)},
    {"disabledButton",       rgb(0xf1f2f4),       rgb(0x272a30)},
    {"error",                rgb(0xd93f3f),       rgb(0xef6565)},
    {"focus",                rgb(0x2f6fed, 0x66), rgb(0x5b8cff, 0x80)},
    {"foreground",           rgb(0x1f2328),       rgb(0xe8eaed)},
    {"foregroundOnError",    rgb(0xffffff),       rgb(0xffffff)},
    {"foregroundOnPrimary",  rgb(0xffffff),       rgb(0xffffff)},
    {"foregroundOnSuccess",  rgb(0xffffff),       rgb(0x10261a)},
    {"foregroundOnWarning",  rgb(0x1f2328),       rgb(0x1d1f24)},
    {"headerBackground",     rgb(0xf3f4f6),       rgb(0x282b31)},
    {"hover",                rgb(0x000000, 0x0f), rgb(0xffffff, 0x14)},
    {"hyperlink",            rgb(0x2f6fed),       rgb(0x7aa2ff)},
    {"inputBackground",      rgb(0xf6f7f9),       rgb(0x25282e)},
    {"inputBorder",          rgb(0xd3d7dd),       rgb(0x41454e)},
    {"menuBackground",       rgb(0xffffff),       rgb(0x2a2d34)},
    {"overlayBackground",    rgb(0xffffff),       rgb(0x25282e)},
    {"placeholder",          rgb(0x878d96),       rgb(0x8a909a)},
    {"pressed",              rgb(0x000000, 0x1f), rgb(0xffffff, 0x1f)},
    {"primary",              rgb(0x2f6fed),       rgb(0x5b8cff)},
    {"scrollBar",            rgb(0x000000, 0x59), rgb(0xffffff, 0x59)},
    {"selection",            rgb(0x2f6fed, 0x40), rgb(0x5b8cff, 0x4d)},
    {"separator",            rgb(0xe2e5e9),       rgb(0x363941)},
    {"shadow",               rgb(0x000000, 0x33), rgb(0x000000, 0x66)},
    {"success",              rgb(0x2e9e5b),       rgb(0x4cc47f)},
    {"warning",              rgb(0xe39a1c),       rgb(0xf0b440)},
};
// clang-format on

// Sizes in toolkit units (one unit is one pixel at scale 1). Sorted by name.
// clang-format off
constexpr BaseSize kSizes[] = {
    {"captionText", 11},
    {"headingText", 24},
    {"iconInline", 20},
    {"innerPadding", 8},
    {"inputBorder", 1},
    {"inputRadius", 6},
    {"lineSpacing", 4},
    {"padding", 6},
    {"scrollBar", 12},
    {"scrollBarSmall", 3},
    {"selectionRadius", 4},
    {"separator", 1},
    {"subHeadingText", 18},
    {"text", 14},
    {"windowTitleBarHeight", 28},
};
// clang-format on

constexpr bool sortedByName() {
  // Each name must be strictly less than the next, which rules out duplicates as well as disorder;
  // lookUp's binary search depends on both.
  for (std::size_t i = 1; i < std::size(kColors); ++i)
    if (!(kColors[i - 1].name < kColors[i].name)) return false;
  for (std::size_t i = 1; i < std::size(kSizes); ++i)
    if (!(kSizes[i - 1].name < kSizes[i].name)) return false;
  return true;
}
// Evaluated while compiling, so a table entry added out of order stops the build rather than
// making its look-up miss.
static_assert(sortedByName(), "keep the base theme tables sorted by name");

template <class T>
const T *lookUp(std::span<const T> table, std::string_view name) {
  // lower_bound finds the first entry whose name is not less than the wanted one; the equality
  // test then tells a match from a mere neighbour, so "hove" lands on "hover" and gives null.
  auto it = std::lower_bound(table.begin(), table.end(), name, [](const T &e, std::string_view n) { return e.name < n; });
  return it != table.end() && it->name == name ? &*it : nullptr;
}

class BaseTheme final : public Theme {
 public:
  Nrgba color(std::string_view name, Variant variant) const override {
    const BaseColor *c = lookUp(baseColors(), name);
    if (!c) return {};
    // Any variant other than Light gets the dark colour.
    return variant == Variant::Light ? c->light : c->dark;
  }
  float size(std::string_view name) const override {
    const BaseSize *s = lookUp(baseSizes(), name);
    return s ? s->value : 0.0f;
  }
};

}  // namespace

std::span<const BaseColor> baseColors() { return kColors; }
std::span<const BaseSize> baseSizes() { return kSizes; }

const Theme &baseTheme() {
  // A function-local static, built once on the first call in a thread-safe way, so every caller
  // shares the same object.
  static const BaseTheme theme;
  return theme;
}

}  // namespace tarvex::vumo::theme
