#pragma once

// What geometry and painting read besides the objects: the theme and its
// variant, text metrics, the screen's property tables (container layouts)
// and whether the device is mobile.

#include <QColor>
#include <string_view>

#include "canvas/text_metrics.h"
#include "vumo/base_theme.h"
#include "vumo/metadata.h"

namespace tarvex::canvas {

struct Style {
  const vumo::theme::Theme *theme = &vumo::theme::baseTheme();
  vumo::theme::Variant variant = vumo::theme::Variant::Light;
  const TextMetrics *text = nullptr;           // null: the bundled font
  const vumo::ObjectMetadata *meta = nullptr;  // null: layouts come from the containers alone
  bool mobile = false;                          // adaptive forms stack their labels

  float size(std::string_view name) const { return theme->size(name); }
  vumo::Nrgba nrgba(std::string_view name) const { return theme->color(name, variant); }
  QColor color(std::string_view name) const {
    const vumo::Nrgba c = nrgba(name);
    return QColor(c.r, c.g, c.b, c.a);
  }
  const TextMetrics &metrics() const { return text ? *text : fontTextMetrics(); }
  // The font of a theme text size ("" is the body text size; a name the
  // theme has no size for gets the body size too, so the text stays readable).
  TextFont font(std::string_view sizeName = {}, bool bold = false, bool italic = false, bool monospace = false) const {
    float px = sizeName.empty() ? 0.0f : size(sizeName);
    if (!(px > 0)) px = size("text");
    return {px, bold, italic, monospace};
  }
};

}  // namespace tarvex::canvas
