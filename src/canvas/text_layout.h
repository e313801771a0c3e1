#pragma once

// Lines of text: runs of differently styled text broken into lines at line
// feeds and, when wrapping, at word boundaries or anywhere.

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/text_metrics.h"

namespace tarvex::canvas {

struct TextRun {
  std::string_view text;
  TextFont font;
  int tag = 0;  // the caller's mark (colour, link), copied to fragments
};

struct TextFragment {
  std::string text;
  TextFont font;
  int tag = 0;
  float x = 0;  // from the line's start
  float width = 0;
};

struct TextLine {
  std::vector<TextFragment> fragments;
  float width = 0;
  float height = 0;
  float ascent = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // lines and the spacing between them
};

enum class WrapMode { None, Word, Anywhere };

inline constexpr float kNoWidthLimit = std::numeric_limits<float>::infinity();

TextBlock layoutText(std::span<const TextRun> runs, const TextMetrics &metrics, WrapMode wrap = WrapMode::None,
                     float maxWidth = kNoWidthLimit, float lineSpacing = 0);

// Width of the widest word (Word) or character (Anywhere) of the runs: the
// narrowest a wrapped text can be.
float narrowestWrapWidth(std::span<const TextRun> runs, const TextMetrics &metrics, WrapMode wrap);

// The text cut so that it and a trailing "…" fit in maxWidth; the whole text
// when it fits.
std::string elide(std::string_view text, const TextFont &font, const TextMetrics &metrics, float maxWidth);

}  // namespace tarvex::canvas
