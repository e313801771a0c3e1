/*
 * Turns Markdown text into a flat list of rich-text segments, one per block, and flattens segments
 * back into plain text. parseMarkdown first drops the carriage return of each CRLF pair and splits
 * on newlines. It then tests each trimmed line as blank, fence, heading, rule, quote or bullet, in
 * that order. Any other line joins a paragraph, which the next non-paragraph line or the end of
 * input flushes. Styles use theme names: foreground colour with text, heading or sub-heading size.
 */
#include "guibuilder/markdown.h"

#include "vumo/theme_names.h"

namespace tarvex::guibuilder {

namespace {

using vumo::RichTextSegment;
using vumo::RichTextStyle;

// Every block shares the foreground colour; only the size and the bold, italic or monospace flags
// differ.
RichTextStyle blockStyle(std::string_view sizeName, vumo::TextStyle textStyle = {}) {
  RichTextStyle s;
  s.colorName = std::string(vumo::theme::color::Foreground);
  s.sizeName = std::string(sizeName);
  s.textStyle = textStyle;
  return s;
}

RichTextStyle paragraphStyle() { return blockStyle(vumo::theme::size::Text); }
RichTextStyle headingStyle() { return blockStyle(vumo::theme::size::HeadingText, {.bold = true}); }
RichTextStyle subHeadingStyle() { return blockStyle(vumo::theme::size::SubHeadingText, {.bold = true}); }
RichTextStyle blockquoteStyle() { return blockStyle(vumo::theme::size::Text, {.italic = true}); }
RichTextStyle codeBlockStyle() { return blockStyle(vumo::theme::size::Text, {.monospace = true}); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view trimRightSpaceTab(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The level of an ATX heading line, or 0.
std::size_t headingLevel(std::string_view line) {
  std::size_t level = 0;
  while (level < line.size() && line[level] == '#') ++level;
  if (level == 0 || level > 6 || (level < line.size() && line[level] != ' ')) return 0;
  return level;
}

// Only spaces are removed before the test, so "- - -" and "***" are rules but "-\t-\t-" is not.
// "--" has fewer than three marks and is no rule.
bool isRule(std::string_view line) {
  std::string compact;
  for (char c : line) {
    if (c != ' ') compact += c;
  }
  if (compact.size() < 3) return false;
  for (char mark : {'-', '*', '_'}) {
    if (compact.find_first_not_of(mark) == std::string::npos) return true;
  }
  return false;
}

// A trailing newline leaves a final empty line, which the parser reads as blank. An empty input
// gives one empty line.
std::vector<std::string_view> splitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    auto nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(s.substr(start));
      return lines;
    }
    lines.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}

}  // namespace

std::vector<RichTextSegment> parseMarkdown(std::string_view content) {
  std::string text;
  text.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    // Only a CR before an LF is dropped. A lone CR stays, and trimSpace removes it when it ends a
    // line.
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
    text += content[i];
  }

  std::vector<RichTextSegment> segments;
  std::vector<std::string_view> paragraph;
  // Paragraph lines are views into text, which stays alive and unchanged until the function
  // returns, so they are still valid when flushed.
  auto flush = [&] {
    if (paragraph.empty()) return;
    std::string joined;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
      if (i) joined += ' ';
      joined += paragraph[i];
    }
    segments.push_back(RichTextSegment::textSegment(std::move(joined), paragraphStyle()));
    paragraph.clear();
  };

  const auto lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view trimmed = trimSpace(trimRightSpaceTab(lines[i]));
    if (trimmed.empty()) {
      flush();
    } else if (startsWith(trimmed, "```")) {
      flush();
      std::string code;
      bool first = true;
      // Code lines are kept untrimmed. The loop stops on the closing fence, which the outer ++i
      // then skips, and an unclosed fence takes every remaining line.
      for (++i; i < lines.size() && !startsWith(trimSpace(lines[i]), "```"); ++i) {
        if (!first) code += '\n';
        code += lines[i];
        first = false;
      }
      segments.push_back(RichTextSegment::textSegment(std::move(code), codeBlockStyle()));
    } else if (std::size_t level = headingLevel(trimmed)) {
      flush();
      std::string_view title = trimSpace(trimmed.substr(level));
      while (!title.empty() && title.back() == '#') title.remove_suffix(1);
      segments.push_back(RichTextSegment::textSegment(std::string(trimSpace(title)),
                                                      level == 1 ? headingStyle() : subHeadingStyle()));
    } else if (isRule(trimmed)) {
      flush();
      RichTextSegment rule;
      rule.kind = RichTextSegment::Kind::Separator;
      segments.push_back(rule);
    } else if (trimmed.front() == '>') {
      flush();
      segments.push_back(RichTextSegment::textSegment(std::string(trimSpace(trimmed.substr(1))), blockquoteStyle()));
    } else if (startsWith(trimmed, "- ") || startsWith(trimmed, "* ") || startsWith(trimmed, "+ ")) {
      flush();
      segments.push_back(
          RichTextSegment::textSegment("\u2022 " + std::string(trimSpace(trimmed.substr(2))), paragraphStyle()));
    } else {
      paragraph.push_back(trimmed);
    }
  }
  flush();
  return segments;
}

namespace {

// Separators add nothing, and no spacing goes between segments, so two paragraphs join with no
// gap.
void appendText(std::string &out, const RichTextSegment &segment) {
  switch (segment.kind) {
    case RichTextSegment::Kind::Text:
    case RichTextSegment::Kind::Hyperlink: out += segment.text; break;
    case RichTextSegment::Kind::List:
    case RichTextSegment::Kind::Paragraph:
      for (const RichTextSegment &item : segment.items) appendText(out, item);
      break;
    case RichTextSegment::Kind::Separator: break;
  }
}

}  // namespace

std::string richTextString(const std::vector<RichTextSegment> &segments) {
  std::string out;
  for (const RichTextSegment &s : segments) appendText(out, s);
  return out;
}

}  // namespace tarvex::guibuilder
