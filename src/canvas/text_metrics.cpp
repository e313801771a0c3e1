/*
 * Measures text for layout, either with the bundled DejaVu fonts or with fixed per-character
 * numbers. The four faces are registered once from Qt resources. canvasFont turns a TextFont into
 * a cached QFont keyed by textFontKey. FontTextMetrics keeps one QFontMetricsF per key, together
 * with its line height, ascent and an LRU cache of measured widths, and fontTextMetrics hands out
 * the single process-wide instance.
 */
#include "canvas/text_metrics.h"

#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/app_fonts.h"

// Kept outside the namespace because Q_INIT_RESOURCE can't be used inside one; it runs on the
// first call to families().
static void initCanvasFonts() { Q_INIT_RESOURCE(canvas_fonts); }

namespace tarvex::canvas {

namespace {

// Number of characters (code points) of UTF-8 text.
std::size_t countCodePoints(std::string_view s) {
  // Counts the bytes that are not continuation bytes, so "é" (two bytes) counts as 1.
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}

struct Families {
  QString sans;
  QString mono;
};

const Families &families() {
  // Built once per process by the static initialiser. Among faces that register, the last sans and
  // the last mono one set the fields. When either field stays empty, the plain DejaVu family name
  // is used instead.
  static const Families f = [] {
    initCanvasFonts();
    Families out;
    for (const char *face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold"}) {
      const int id = platform::addResourceFont(QStringLiteral(":/tarvex/canvas/fonts/%1.ttf").arg(QLatin1String(face)));
      if (id < 0) continue;
      const QStringList names = QFontDatabase::applicationFontFamilies(id);
      if (names.isEmpty()) continue;
      if (QLatin1String(face).startsWith(QLatin1String("DejaVuSansMono")))
        out.mono = names.front();
      else
        out.sans = names.front();
    }
    if (out.sans.isEmpty()) out.sans = QStringLiteral("DejaVu Sans");
    if (out.mono.isEmpty()) out.mono = QStringLiteral("DejaVu Sans Mono");
    return out;
  }();
  return f;
}

}  // namespace

unsigned textFontKey(const TextFont &f) {
  // Sizes are kept to 1/64 px; flags in the low bits.
  const float size = std::clamp(f.size, 0.0f, 100000.0f);
  // Example: size 14 bold is 14 × 64 = 896, shifted to 7168, plus 4 gives 7172. Sizes that round
  // to the same 1/64 px share a key, and the clamp keeps 100000 × 64 × 8 within 32 bits.
  return static_cast<unsigned>(std::lround(size * 64.0f)) << 3 | (f.bold ? 4u : 0u) | (f.italic ? 2u : 0u) |
         (f.monospace ? 1u : 0u);
}

float FixedTextMetrics::width(std::string_view text, const TextFont &font) const {
  // Example: "abc" at size 14 is 3 × 14 × 0.5 = 21.
  return static_cast<float>(countCodePoints(text)) * font.size * (font.monospace ? 0.6f : 0.5f);
}

namespace {

QFont makeFont(const TextFont &font) {
  QFont f(font.monospace ? families().mono : families().sans);
  // Whole pixels, so text looks the same whatever the screen's resolution
  // setting; a scaled size such as 8.4 draws at 8.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size))));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setKerning(true);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace

const QFont &canvasFont(const TextFont &font) {
  static std::unordered_map<unsigned, QFont> fonts;
  // Each font is made once per key and never removed. unordered_map keeps references to its
  // elements valid across rehashing, so the returned reference stays usable.
  auto it = fonts.find(textFontKey(font));
  if (it == fonts.end()) it = fonts.emplace(textFontKey(font), makeFont(font)).first;
  return it->second;
}

FontTextMetrics::Face &FontTextMetrics::face(const TextFont &font) const {
  // operator[] creates an empty Face the first time a key is used, and its metrics are filled in
  // lazily. Every TextFont with the same key shares the same Face.
  Face &f = faces_[textFontKey(font)];
  if (!f.metrics) {
    f.metrics = std::make_unique<QFontMetricsF>(canvasFont(font));
    f.lineHeight = static_cast<float>(f.metrics->height());
    f.ascent = static_cast<float>(f.metrics->ascent());
  }
  return f;
}

float FontTextMetrics::width(std::string_view text, const TextFont &font) const {
  // Empty text returns before any face is created. Widths are cached per face by the exact UTF-8
  // bytes, so a hit skips both the QString conversion and the measurement.
  if (text.empty()) return 0;
  Face &f = face(font);
  std::string key(text);
  if (const float *w = f.widths.find(key)) return *w;
  const auto w = static_cast<float>(f.metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))));
  f.widths.insert(std::move(key), w);
  return w;
}

float FontTextMetrics::lineHeight(const TextFont &font) const { return face(font).lineHeight; }

float FontTextMetrics::ascent(const TextFont &font) const { return face(font).ascent; }

const TextMetrics &fontTextMetrics() {
  static const FontTextMetrics m;
  return m;
}

}  // namespace tarvex::canvas
