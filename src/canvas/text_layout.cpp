/*
 * Breaks styled runs of UTF-8 text into lines and measures every piece through the TextMetrics it
 * is given. layoutText walks the runs and splits each one at line feeds. When wrapping to a finite
 * width, it hands word or code-point pieces to a LineBuilder, which merges neighbouring pieces of
 * the same font and tag into fragments and closes finished lines into the TextBlock.
 * narrowestWrapWidth uses the same piece splitting to find the widest piece that can't be broken.
 * elide cuts text by code points so that it and an ellipsis fit a width.
 */
#include "canvas/text_layout.h"

#include <algorithm>

namespace tarvex::canvas {

namespace {

// Returns the index just past the code point that starts at i, skipping UTF-8 continuation bytes
// (10xxxxxx). For the bytes C3 A9 starting at 0 it returns 2. A stray continuation byte at i still
// moves on by at least one.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
  return i;
}

// Holds the line being built; finish resets it, so one builder serves a whole block.
class LineBuilder {
 public:
  LineBuilder(const TextMetrics &m, float lineSpacing) : m_(m), spacing_(lineSpacing) {}

  float x() const { return line_.width; }
  bool empty() const { return line_.fragments.empty(); }

  // The font is noted before the empty check so that empty text still sets the line's height. A
  // new fragment's x is the line's width so far, and merging needs both the same tag and the same
  // font.
  void add(std::string_view text, const TextFont &font, int tag, float width) {
    note(font);
    if (text.empty()) return;
    auto &frags = line_.fragments;
    if (!frags.empty() && frags.back().tag == tag && frags.back().font == font) {
      frags.back().text.append(text);
      frags.back().width += width;
    } else {
      frags.push_back({std::string(text), font, tag, line_.width, width});
    }
    line_.width += width;
  }
  // A line's height comes from every font used on it, even by empty text.
  void note(const TextFont &font) {
    line_.height = std::max(line_.height, m_.lineHeight(font));
    line_.ascent = std::max(line_.ascent, m_.ascent(font));
  }
  // Removes spaces from the end of the line, across fragment boundaries. A fragment that was all
  // spaces is popped and the one before it is trimmed in turn. A shortened fragment is measured
  // again and the line's width drops by the difference. The loop stops at the first fragment that
  // ends in something other than a space.
  void trimTrailingSpace() {
    auto &frags = line_.fragments;
    while (!frags.empty()) {
      TextFragment &f = frags.back();
      std::size_t end = f.text.size();
      while (end > 0 && f.text[end - 1] == ' ') --end;
      if (end == f.text.size()) break;
      f.text.resize(end);
      const float w = m_.width(f.text, f.font);
      line_.width -= f.width - w;
      f.width = w;
      if (!f.text.empty()) break;
      frags.pop_back();
    }
  }
  // Spacing is added only between lines, so a block of n lines has n-1 spacings in its height.
  void finish(TextBlock &block) {
    trimTrailingSpace();
    if (!block.lines.empty()) block.height += spacing_;
    block.height += line_.height;
    block.width = std::max(block.width, line_.width);
    block.lines.push_back(std::move(line_));
    line_ = {};
  }

 private:
  const TextMetrics &m_;
  float spacing_;
  TextLine line_;
};

// Pieces of a run: words with their following blanks (Word) or single
// characters (Anywhere).
template <class F>
void forEachPiece(std::string_view text, WrapMode wrap, F f) {
  // In Word mode a piece is a run of non-blank characters plus every space or line feed after it,
  // so the pieces joined back give the text unchanged. Text that starts with blanks gives a first
  // piece of blanks only.
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end;
    if (wrap == WrapMode::Anywhere) {
      end = nextCodePoint(text, i);
    } else {
      end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
      while (end < text.size() && (text[end] == ' ' || text[end] == '\n')) ++end;
    }
    f(text.substr(i, end - i));
    i = end;
  }
}

}  // namespace

TextBlock layoutText(std::span<const TextRun> runs, const TextMetrics &metrics, WrapMode wrap, float maxWidth,
                     float lineSpacing) {
  TextBlock block;
  LineBuilder line(metrics, lineSpacing);
  for (const TextRun &run : runs) {
    // Noted before any text, so an empty run, or a run that is only line feeds, still gives its
    // lines this font's height.
    line.note(run.font);
    std::string_view rest = run.text;
    while (true) {
      const std::size_t nl = rest.find('\n');
      const std::string_view part = rest.substr(0, nl);
      // With no wrapping, or with an infinite width, each part between line feeds becomes a single
      // fragment.
      if (wrap == WrapMode::None || maxWidth == kNoWidthLimit) {
        line.add(part, run.font, run.tag, metrics.width(part, run.font));
      } else {
        forEachPiece(part, wrap, [&](std::string_view piece) {
          float w = metrics.width(piece, run.font);
          // Example with FixedTextMetrics at size 10 (5 px a character) and maxWidth 20. "a " ends
          // at x 10. The piece "bc " is 15 wide, making 25 in all, but "bc" alone ends at 20, so
          // the line keeps it and finish later trims the hanging space.
          if (!line.empty() && line.x() + w > maxWidth) {
            // The blanks after a word may hang past the edge.
            std::string_view word = piece;
            while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
            if (line.x() + metrics.width(word, run.font) > maxWidth) line.finish(block);
          }
          // Only a piece that starts a line and still overflows is split, so splitting never
          // leaves an empty line behind. In Anywhere mode pieces are already single code points
          // and are added even when one is wider than the line.
          if (wrap == WrapMode::Word && line.empty() && w > maxWidth) {
            // A word wider than the line is broken anywhere.
            forEachPiece(piece, WrapMode::Anywhere, [&](std::string_view ch) {
              const float cw = metrics.width(ch, run.font);
              if (!line.empty() && line.x() + cw > maxWidth) line.finish(block);
              line.add(ch, run.font, run.tag, cw);
            });
            return;
          }
          line.add(piece, run.font, run.tag, w);
        });
      }
      // After each line feed the current line is closed, and the next one starts with this run's
      // font noted. So "a\n" gives two lines, the second one empty.
      if (nl == std::string_view::npos) break;
      line.finish(block);
      line.note(run.font);
      rest = rest.substr(nl + 1);
    }
  }
  // The last line is always closed, so any input yields at least one line; with no runs it has
  // height zero.
  line.finish(block);
  return block;
}

float narrowestWrapWidth(std::span<const TextRun> runs, const TextMetrics &metrics, WrapMode wrap) {
  float widest = 0;
  for (const TextRun &run : runs) {
    // None is treated as Word here. Runs are not split at line feeds first, so a Word piece may
    // end in line feeds; those are trimmed along with the spaces before measuring. No runs give 0.
    forEachPiece(run.text, wrap == WrapMode::None ? WrapMode::Word : wrap, [&](std::string_view piece) {
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n')) piece.remove_suffix(1);
      widest = std::max(widest, metrics.width(piece, run.font));
    });
  }
  return widest;
}

std::string elide(std::string_view text, const TextFont &font, const TextMetrics &metrics, float maxWidth) {
  if (metrics.width(text, font) <= maxWidth) return std::string(text);
  static constexpr std::string_view kEllipsis = "\u2026";
  // Example with FixedTextMetrics at size 10: "abcdef" is 30 wide. With maxWidth 25 the ellipsis
  // takes 5, leaving a room of 20. The prefix grows to "abcd" (20), and "abcde" (25) ends the
  // loop, giving "abcd…" at 25. When room is negative the result is the ellipsis alone.
  const float room = maxWidth - metrics.width(kEllipsis, font);
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = nextCodePoint(text, i);
    if (metrics.width(text.substr(0, next), font) > room) break;
    end = next;
    i = next;
  }
  return std::string(text.substr(0, end)) + std::string(kEllipsis);
}

}  // namespace tarvex::canvas
