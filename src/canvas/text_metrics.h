#pragma once

// Measuring text for layout. Geometry asks a TextMetrics; the canvas uses the
// bundled font (FontTextMetrics), tests can use FixedTextMetrics, whose
// numbers are easy to work out by hand.

#include <QFont>
#include <QFontMetricsF>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "canvas/lru_cache.h"

namespace tarvex::canvas {

struct TextFont {
  float size = 14;
  bool bold = false;
  bool italic = false;
  bool monospace = false;
  bool operator==(const TextFont &) const = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Advance width of one line of UTF-8 text.
  virtual float width(std::string_view text, const TextFont &font) const = 0;
  // Height of one line.
  virtual float lineHeight(const TextFont &font) const = 0;
  // Distance from a line's top to its baseline.
  virtual float ascent(const TextFont &font) const = 0;
};

// Every character is half the font size wide (0.6 for monospace), a line is
// 1.25 times the size high with the baseline at the size.
class FixedTextMetrics final : public TextMetrics {
 public:
  float width(std::string_view text, const TextFont &font) const override;
  float lineHeight(const TextFont &font) const override { return font.size * 1.25f; }
  float ascent(const TextFont &font) const override { return font.size; }
};

// The bundled DejaVu faces, sized in pixels. Needs a QGuiApplication.
// Widths are remembered per font and text (the most recently used ones, up
// to kWidthCacheSize per font), so laying out again after a change measures
// only the changed texts.
class FontTextMetrics final : public TextMetrics {
 public:
  static constexpr std::size_t kWidthCacheSize = 1 << 17;

  float width(std::string_view text, const TextFont &font) const override;
  float lineHeight(const TextFont &font) const override;
  float ascent(const TextFont &font) const override;

 private:
  struct Face {
    std::unique_ptr<QFontMetricsF> metrics;
    float lineHeight = 0, ascent = 0;
    LruCache<std::string, float> widths{kWidthCacheSize};
  };
  Face &face(const TextFont &font) const;
  mutable std::unordered_map<unsigned, Face> faces_;
};

// The QFont of the bundled faces for a TextFont (registers them on first use;
// cached).
const QFont &canvasFont(const TextFont &font);
// A key that tells TextFonts apart (sizes to 1/64 px).
unsigned textFontKey(const TextFont &font);

// The process-wide FontTextMetrics.
const TextMetrics &fontTextMetrics();

}  // namespace tarvex::canvas
