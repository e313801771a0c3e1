// Catalogue entries of the label, the rich text and the text grid.

#include "gocompat/go_syntax.h"
#include "gocompat/utf8.h"
#include "guibuilder/alignment_row.h"
#include "guibuilder/entries_basic.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/markdown.h"
#include "guibuilder/rows.h"
#include "guibuilder/text_grid_text.h"
#include "guibuilder/widget_defaults.h"
#include "gocompat/quote.h"

namespace tarvex::guibuilder::basic {

using vumo::Object;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {


// A label counts as styled when any of bold, italic or monospace is on. This decides whether a
// TextStyle is written.
bool styled(const vumo::TextStyle &s) { return s.bold || s.italic || s.monospace; }

}  // namespace

// Walks the text one rune at a time. E.g. "a\nb" comes back back-quoted with its line break kept,
// while "a`b", or any text holding a carriage return, falls back to quote.
std::string rawOrQuotedLiteral(const std::string &text) {
  // A raw literal holds any valid UTF-8 but a back quote, a carriage return
  // (dropped by the compiler), other control characters than tab and line
  // break, and the byte order mark.
  for (std::size_t pos = 0; pos < text.size();) {
    const gocompat::DecodedRune r = gocompat::decodeRune(text, pos);
    // A rune error of size 1 marks a byte that isn't valid UTF-8. A real U+FFFD in the text
    // decodes with size 3 and stays raw.
    if (r.rune == gocompat::kRuneError && r.size == 1) return gocompat::quote(text);
    if (r.rune == U'`' || r.rune == 0xFEFF || r.rune == 0x7F || (r.rune < 0x20 && r.rune != U'\t' && r.rune != U'\n')) {
      return gocompat::quote(text);
    }
    // Advances by the rune's byte length, so each multi-byte character is checked whole.
    pos += r.size;
  }
  return "`" + text + "`";
}

// ---- Label --------------------------------------------------------------------

WidgetInfo labelEntry() {
  return {
      .Name = "Label",
      .Create = defaults::label,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            // Each row reads its initial value from the label once, when built, and its callback
            // writes back into that same label.
            auto l = vumo::objectCast<vumo::Label>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Text", l->text, [l](const std::string &t) { l->text = t; }, onchanged));
            // The box maps only to Word or Off. A label wrapped any other way shows unchecked and
            // becomes Word when ticked.
            rows.push_back(checkRow(
                "Word Wrap", l->wrapping == vumo::TextWrap::Word,
                [l](bool on) { l->wrapping = on ? vumo::TextWrap::Word : vumo::TextWrap::Off; }, onchanged));
            rows.push_back(checkRow(
                "Bold", l->textStyle.bold, [l](bool on) { l->textStyle.bold = on; }, onchanged));
            rows.push_back(checkRow(
                "Italic", l->textStyle.italic, [l](bool on) { l->textStyle.italic = on; }, onchanged));
            rows.push_back(checkRow(
                "Monospace", l->textStyle.monospace, [l](bool on) { l->textStyle.monospace = on; }, onchanged));
            // The alignment travels as an int from 0 to 2 and is cast back to TextAlign, so these
            // values rely on the enum's numbering.
            rows.push_back(alignmentRow(
                "Alignment", {0, 1, 2}, static_cast<int>(l->alignment),
                [l](int n) { l->alignment = static_cast<vumo::TextAlign>(n); }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &l = static_cast<const vumo::Label &>(obj);
            // Enum values are written into the Go code as plain numbers.
            const auto alignment = vumo::enumToInt(l.alignment);
            const auto wrapping = vumo::enumToInt(l.wrapping);
            std::string code;
            // A non-default alignment or wrapping needs the struct literal. E.g. text "Hi" with
            // alignment 1 and no style gives &widget.Label{Text: "Hi", Alignment: 1, Wrapping: 0}.
            // The TextStyle field appears only when styled.
            if (alignment != 0 || wrapping != 0) {
              code = "&widget.Label{Text: " + quotedLabel(l.text) +
                     (styled(l.textStyle) ? ", TextStyle: " + goTextStyleLiteral(l.textStyle) : std::string()) +
                     ", Alignment: " + gocompat::formatD(alignment) + ", Wrapping: " + gocompat::formatD(wrapping) +
                     "}";
            } else if (styled(l.textStyle)) {
              // Every non-zero alignment took the branch above, so here the alignment written is
              // 0.
              code = "widget.NewLabelWithStyle(" + quotedLabel(l.text) + ", " + gocompat::formatD(alignment) + ", " +
                     goTextStyleLiteral(l.textStyle) + ")";
            } else {
              // Plain text with all defaults uses the shortest constructor.
              code = "widget.NewLabel(" + quotedLabel(l.text) + ")";
            }
            return widgetRef(meta, defs, obj, std::move(code));
          },
  };
}

// ---- RichText -----------------------------------------------------------------

WidgetInfo richTextEntry() {
  return {
      .Name = "RichText",
      .Create = defaults::richText,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto r = vumo::objectCast<vumo::RichText>(obj);
            PropertyRows rows;
            // The segments are shown as markdown text and re-parsed on each edit, so what is
            // stored is parseMarkdown's reading of what was typed.
            rows.push_back(multiLineEntryRow(
                "Text", richTextString(r->segments), [r](const std::string &t) { r->segments = parseMarkdown(t); },
                onchanged));
            // Maps the wrap mode to the select's label. Any mode other than Word or Break shows as
            // Off.
            const std::string current = r->wrapping == vumo::TextWrap::Word    ? "Word"
                                        : r->wrapping == vumo::TextWrap::Break ? "Break"
                                                                               : "Off";
            rows.push_back(selectRow(
                "Wrapping", {"Off", "Word", "Break"}, current, "(Select one)",
                [r](const std::string &choice) {
                  // Any choice other than Word or Break, the placeholder included, sets Off.
                  r->wrapping = choice == "Word"    ? vumo::TextWrap::Word
                                : choice == "Break" ? vumo::TextWrap::Break
                                                    : vumo::TextWrap::Off;
                },
                onchanged));
            return rows;
          },
      // The plain text goes into a raw literal; text that a raw literal can't
      // hold unchanged is written as a double-quoted literal instead.
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &r = static_cast<const vumo::RichText &>(obj);
            return widgetRef(meta, defs, obj,
                             "widget.NewRichTextFromMarkdown(" + rawOrQuotedLiteral(richTextString(r.segments)) + ")");
          },
  };
}

// ---- TextGrid -----------------------------------------------------------------

WidgetInfo textGridEntry() {
  return {
      .Name = "Text Grid",
      .Create = defaults::textGrid,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto g = vumo::objectCast<vumo::TextGrid>(obj);
            PropertyRows rows;
            // The grid rows are shown as one text and rebuilt from it by textGridRows on each
            // edit.
            rows.push_back(multiLineEntryRow(
                "Text", textGridText(g->rows), [g](const std::string &t) { g->rows = textGridRows(t); }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &g = static_cast<const vumo::TextGrid &>(obj);
            // Unlike the rich text, the grid text always goes into a double-quoted literal.
            return widgetRef(meta, defs, obj, "widget.NewTextGridFromString(" + quotedLabel(textGridText(g.rows)) + ")");
          },
  };
}

}  // namespace tarvex::guibuilder::basic
