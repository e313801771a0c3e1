/*
 * Checks the base theme. Every palette name must give a colour with non-zero alpha in both
 * variants, and an unknown name gives a default Nrgba. Text and background pairs must meet WCAG
 * contrast ratios computed by the two helpers, and sizes must be positive and ordered from caption
 * to heading.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "vumo/base_theme.h"

namespace theme = tarvex::vumo::theme;
using tarvex::vumo::Nrgba;

namespace {

double luminance(Nrgba c) {
  // Turns an sRGB channel into linear light: values up to 0.03928 scale linearly, others follow
  // the 2.4 power; 0 gives 0 and 255 gives 1.
  const auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Nrgba a, Nrgba b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  // The ratio runs from 1 to 21; white on black gives 1.05 / 0.05 = 21.
  return (la + 0.05) / (lb + 0.05);
}

}  // namespace

TEST(BaseTheme, EveryPaletteColourHasBothVariants) {
  for (std::string_view name : theme::kPaletteColorNames) {
    SCOPED_TRACE(std::string(name));
    EXPECT_NE(theme::baseTheme().color(name, theme::Variant::Light).a, 0);
    EXPECT_NE(theme::baseTheme().color(name, theme::Variant::Dark).a, 0);
  }
  EXPECT_EQ(theme::baseTheme().color("no such colour", theme::Variant::Light), Nrgba{});
}

TEST(BaseTheme, TextIsReadableInBothVariants) {
  const theme::Theme &t = theme::baseTheme();
  for (auto v : {theme::Variant::Light, theme::Variant::Dark}) {
    SCOPED_TRACE(v == theme::Variant::Light ? "light" : "dark");
    const Nrgba bg = t.color("background", v);
    // 7.0 for body text, 4.5 for links, 3.0 for the placeholder and for text on coloured fills.
    EXPECT_GE(contrast(t.color("foreground", v), bg), 7.0);
    EXPECT_GE(contrast(t.color("foreground", v), t.color("button", v)), 7.0);
    EXPECT_GE(contrast(t.color("foreground", v), t.color("inputBackground", v)), 7.0);
    EXPECT_GE(contrast(t.color("placeholder", v), t.color("inputBackground", v)), 3.0);
    EXPECT_GE(contrast(t.color("hyperlink", v), bg), 4.5);
    EXPECT_GE(contrast(t.color("foregroundOnPrimary", v), t.color("primary", v)), 3.0);
    EXPECT_GE(contrast(t.color("foregroundOnError", v), t.color("error", v)), 3.0);
    EXPECT_GE(contrast(t.color("foregroundOnSuccess", v), t.color("success", v)), 3.0);
    EXPECT_GE(contrast(t.color("foregroundOnWarning", v), t.color("warning", v)), 3.0);
  }
}

TEST(BaseTheme, Sizes) {
  const theme::Theme &t = theme::baseTheme();
  EXPECT_EQ(t.size(theme::size::Text), 14.0f);
  for (const auto &s : theme::baseSizes()) EXPECT_GT(s.value, 0.0f) << s.name;
  EXPECT_LT(t.size(theme::size::CaptionText), t.size(theme::size::Text));
  EXPECT_LT(t.size(theme::size::Text), t.size(theme::size::SubHeadingText));
  EXPECT_LT(t.size(theme::size::SubHeadingText), t.size(theme::size::HeadingText));
}
