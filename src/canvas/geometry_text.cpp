// Geometry of the text kinds: Label, Hyperlink, RichText and TextGrid, and
// the text helpers that painting shares.

#include <algorithm>

#include "canvas/geometry_engine.h"

namespace tarvex::canvas {

using namespace vumo;

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Labels, hyperlinks: padded text that may wrap (its height then follows
// the width it was given) or be cut (it may then be narrow).
QSizeF textWidgetMinSize(MinSizer &ms, const Object &obj, std::string_view text, const TextFont &f, TextWrap wrap,
                         TextTruncation trunc, const Sizes &z) {
  // Two paths. Wrapping that nothing cuts makes the height depend on the width the object is
  // given. Otherwise the text is laid out on unbroken lines, and a cut narrows the minimum width.
  const TextMetrics &m = ms.style().metrics();
  const TextRun run{text, f};
  const WrapMode mode = wrapModeOf(wrap);
  const bool cuts = wrap == TextWrap::Truncate || trunc != TextTruncation::Off;
  if (mode != WrapMode::None && !cuts) {
    // The minimum height changes with the width hint, so the sizer is told before the hint is
    // read.
    ms.markWidthDependent();
    const float narrow = narrowestWrapWidth({&run, 1}, m, mode);
    const auto w = ms.hint(obj);
    // Example: with z.ip = 4, a narrowest wrap of 40 and a hint of 100, the text wraps at max(40,
    // 92) = 92 and the width is 48. With no hint it stays on unbroken lines and only the height is
    // measured.
    const TextBlock b = layoutText({&run, 1}, m, w ? mode : WrapMode::None,
                                   w ? std::max(narrow, *w - 2 * z.ip) : kNoWidthLimit, z.ls);
    return QSizeF(narrow + 2 * z.ip, b.height + 2 * z.ip);
  }
  const TextBlock b = layoutText({&run, 1}, m, WrapMode::None, kNoWidthLimit, z.ls);
  float w = b.width;
  // Clip lets the text shrink to nothing. Ellipsis keeps room for one ellipsis glyph in the same
  // font. The height is still that of the unbroken lines.
  if (cuts) w = trunc == TextTruncation::Clip ? 0 : m.width(kEllipsis, f);
  return QSizeF(w + 2 * z.ip, b.height + 2 * z.ip);
}

}  // namespace

// ---------------------------------------------------------------------------
// Text helpers

WrapMode wrapModeOf(TextWrap wrap) {
  // Truncate maps to None, like every kind not listed, so truncating text is measured unwrapped.
  switch (wrap) {
    case TextWrap::Break: return WrapMode::Anywhere;
    case TextWrap::Word: return WrapMode::Word;
    default: return WrapMode::None;
  }
}

TextFont labelFont(const Label &l, const Style &s) {
  return s.font(l.sizeName, l.textStyle.bold, l.textStyle.italic, l.textStyle.monospace);
}

TextFont hyperlinkFont(const Hyperlink &h, const Style &s) {
  return s.font(h.sizeName, h.textStyle.bold, h.textStyle.italic, h.textStyle.monospace);
}

// Collects the text and hyperlink segments depth first, at any nesting. A run's tag is its index
// in this list, and painting uses that index to find its colour and underline.
std::vector<const RichTextSegment *> richSegments(const RichText &r) {
  std::vector<const RichTextSegment *> out;
  const auto visit = [&](const auto &self, const RichTextSegment &seg) -> void {
    switch (seg.kind) {
      case RichTextSegment::Kind::Text:
      case RichTextSegment::Kind::Hyperlink: out.push_back(&seg); break;
      case RichTextSegment::Kind::List:
      case RichTextSegment::Kind::Paragraph:
        for (const auto &item : seg.items) self(self, item);
        break;
      case RichTextSegment::Kind::Separator: break;
    }
  };
  for (const auto &seg : r.segments) visit(visit, seg);
  return out;
}

namespace {

TextFont richFont(const RichTextSegment &seg, const Style &s) {
  // Hyperlink segments carry no style of their own and always use the default font.
  if (seg.kind == RichTextSegment::Kind::Hyperlink) return s.font();
  const TextStyle &ts = seg.style.textStyle;
  return s.font(seg.style.sizeName, ts.bold, ts.italic, ts.monospace);
}

}  // namespace

// Groups segments into blocks that lay out as one paragraph each. A non-inline text segment opens
// and closes its own block. Inline text and hyperlinks continue the open block or start one.
// Paragraphs become one block. Each direct list item becomes its own prefixed block. Separators
// stand alone.
std::vector<RichBlock> richBlocks(const RichText &r, const Style &s) {
  std::vector<RichBlock> blocks;
  int tag = 0;
  RichBlock *open = nullptr;  // the block that inline segments continue
  const auto textSeg = [&](const RichTextSegment &seg, bool startsBlock) {
    // The first segment of a new block sets its alignment. Later inline runs keep that alignment.
    if (!open || startsBlock) {
      blocks.emplace_back();
      blocks.back().alignment = seg.kind == RichTextSegment::Kind::Hyperlink ? seg.alignment : seg.style.alignment;
      open = &blocks.back();
    }
    open->runs.push_back({seg.text, richFont(seg, s), tag++});
  };
  // Every text of a nested segment, in richSegments' order, into the open block.
  const auto flatten = [&](const auto &self, const RichTextSegment &seg) -> void {
    if (seg.kind == RichTextSegment::Kind::Text || seg.kind == RichTextSegment::Kind::Hyperlink) {
      textSeg(seg, false);
      return;
    }
    for (const auto &item : seg.items) self(self, item);
  };
  for (const auto &seg : r.segments) {
    switch (seg.kind) {
      case RichTextSegment::Kind::Text:
        // An inline segment joins the open block. A non-inline one is a block by itself, and
        // clearing open stops later inline text from joining it.
        textSeg(seg, !seg.style.inlineStyle);
        if (!seg.style.inlineStyle) open = nullptr;
        break;
      case RichTextSegment::Kind::Hyperlink: textSeg(seg, false); break;
      case RichTextSegment::Kind::Paragraph:
        open = nullptr;
        for (const auto &item : seg.items) flatten(flatten, item);
        open = nullptr;
        break;
      case RichTextSegment::Kind::List: {
        open = nullptr;
        int n = 1;
        for (const auto &item : seg.items) {
          if (item.kind == RichTextSegment::Kind::Text || item.kind == RichTextSegment::Kind::Hyperlink) {
            textSeg(item, true);
            // Ordered lists number only the direct text and hyperlink items: "1.", "2.", and so
            // on. Nested items get no number and do not advance n.
            blocks.back().prefix = seg.ordered ? std::to_string(n) + "." : "\u2022";
            ++n;
          } else {
            // Nested lists and paragraphs read as one further item.
            flatten(flatten, item);
          }
          open = nullptr;
        }
        break;
      }
      case RichTextSegment::Kind::Separator:
        blocks.push_back({RichBlock::Kind::Separator, {}, {}, TextAlign::Leading});
        open = nullptr;
        break;
    }
  }
  // Runs point into the segments; their tags must follow richSegments' order,
  // which visits the same segments in the same order.
  return blocks;
}


// ---------------------------------------------------------------------------
// Minimum sizes

QSizeF plainTextSize(std::string_view text, const TextFont &f, const Style &s, const Sizes &z) {
  // Measured unwrapped, so it gives the natural size with no padding.
  const TextRun run{text, f};
  const TextBlock b = layoutText({&run, 1}, s.metrics(), WrapMode::None, kNoWidthLimit, z.ls);
  return QSizeF(b.width, b.height);
}

QSizeF labelMinSize(MinSizer &ms, const Label &l, const Sizes &z) {
  return textWidgetMinSize(ms, l, l.text, labelFont(l, ms.style()), l.wrapping, l.truncation, z);
}

QSizeF hyperlinkMinSize(MinSizer &ms, const Hyperlink &h, const Sizes &z) {
  return textWidgetMinSize(ms, h, h.text, hyperlinkFont(h, ms.style()), h.wrapping, h.truncation, z);
}

QSizeF richTextMinSize(MinSizer &ms, const RichText &r, const Sizes &z) {
  const Style &s = ms.style();
  const TextMetrics &m = s.metrics();
  const WrapMode mode = wrapModeOf(r.wrapping);
  // Any truncation turns wrapping off, so only then does the width hint matter.
  const bool wraps = mode != WrapMode::None && r.truncation == TextTruncation::Off;
  const auto w = wraps ? ms.hint(r) : std::nullopt;
  if (wraps) ms.markWidthDependent();
  float width = 0, height = 0;
  int n = 0;
  for (const RichBlock &b : richBlocks(r, s)) {
    // Example: two text blocks 20 and 30 high, with ls = 2, give 20 + 2 + 30 = 52 before the
    // padding.
    if (n++ > 0) height += z.ls;
    if (b.kind == RichBlock::Kind::Separator) {
      // Matches the painter, which draws the separator ls below the gap and then leaves ls again
      // after it.
      height += z.sep + 2 * z.ls;
      continue;
    }
    // A prefixed list block moves its text right by one icon width plus half the inner padding.
    // The prefix is drawn in that space.
    const float indent = b.prefix.empty() ? 0 : z.icon + z.ip / 2;
    const float limit = w ? std::max(1.0f, *w - 2 * z.ip - indent) : kNoWidthLimit;
    const TextBlock tb = layoutText(b.runs, m, w ? mode : WrapMode::None, limit, z.ls);
    // When wrapping, the minimum width is the narrowest wrap plus the indent. The hinted layout
    // only sets the height.
    width = std::max(width, (wraps ? narrowestWrapWidth(b.runs, m, mode) : tb.width) + indent);
    height += tb.height;
  }
  return {width + 2 * z.ip, height + 2 * z.ip};
}

QSizeF textGridMinSize(MinSizer &ms, const TextGrid &g) {
  const Style &s = ms.style();
  const TextMetrics &m = s.metrics();
  const TextFont f = s.font({}, false, false, true);
  // The grid uses the monospace font's "M" width as the cell width for every column.
  const float cw = m.width("M", f), lh = m.lineHeight(f);
  std::size_t cols = 0;
  for (const auto &row : g.rows) cols = std::max(cols, row.cells.size());
  const std::size_t rows = std::max<std::size_t>(1, g.rows.size());
  // The line number column is the digit count of the row count plus one. Example: 120 rows add 4
  // columns.
  if (g.showLineNumbers) cols += std::to_string(rows).size() + 1;
  return {static_cast<float>(cols) * cw, static_cast<float>(rows) * lh};
}

}  // namespace tarvex::canvas
