#pragma once

// Value types that object fields hold besides booleans, texts and numbers:
// colours, addresses, text styles, icons, dates, rich-text segments, text-grid
// rows and the items of toolbars, forms, accordions and app tabs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gocompat/url.h"
#include "vumo/enums.h"

namespace tarvex::vumo {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

// 8-bit straight (not alpha-premultiplied) red, green, blue and alpha.
struct Nrgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Nrgba &) const = default;
};

// A colour field: no colour, an 8-bit straight colour, or a 16-bit grey. The
// form is kept as it was set or read so that writing it again gives the same
// members ({"R","G","B","A"} or {"Y"}).
class Color {
 public:
  enum class Form : std::uint8_t { None, Nrgba, Gray16 };

  Color() = default;  // no colour
  static Color none() { return {}; }
  static Color nrgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  static Color nrgba(Nrgba c) { return nrgba(c.r, c.g, c.b, c.a); }
  static Color gray16(std::uint16_t y);
  static Color white() { return gray16(0xffff); }  // the toolkit's opaque white
  static Color black() { return gray16(0); }       // the toolkit's opaque black

  Form form() const { return form_; }
  bool isNone() const { return form_ == Form::None; }
  // Components of the Nrgba form (zero in the other forms).
  Nrgba components() const { return form_ == Form::Nrgba ? rgba_ : Nrgba{}; }
  // The grey level of the Gray16 form (zero in the other forms).
  std::uint16_t gray() const { return form_ == Form::Gray16 ? y_ : 0; }
  // The colour as 8-bit straight components whatever its form; transparent
  // black for no colour.
  Nrgba toNrgba() const;

  bool operator==(const Color &) const = default;

 private:
  Form form_ = Form::None;
  Nrgba rgba_{};
  std::uint16_t y_ = 0;
};

// A parsed web address: Go's URL record and its user information, as the
// Go-compatible layer holds them.
using Url = gocompat::Url;
using UrlUserinfo = gocompat::Userinfo;

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool monospace = false;
  bool symbol = false;
  std::int64_t tabWidth = 0;
  bool underline = false;
  bool operator==(const TextStyle &) const = default;
};

// An icon picture, known by the name that the resource reports (for the
// toolkit's theme icons their theme icon name, e.g. "contentAdd"). The icon
// registry maps such names to icon names ("ContentAddIcon").
struct IconResource {
  std::string name;
  bool operator==(const IconResource &) const = default;
};

// A calendar date and time of day with its offset from UTC.
struct DateTime {
  std::int32_t year = 1;
  std::int32_t month = 1;  // 1..12
  std::int32_t day = 1;    // 1..days in month
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t nanosecond = 0;
  std::int32_t utcOffsetSeconds = 0;
  bool operator==(const DateTime &) const = default;
};

// Whether every member lies in its range and the value has an RFC 3339 form:
// year 0..9999, an existing day, time of day 00:00:00 to 23:59:59, nanoseconds
// below one second, an offset of whole minutes under 24 hours.
bool isValid(const DateTime &dt);

struct RichTextStyle {
  TextAlign alignment = TextAlign::Leading;
  std::string colorName;
  bool inlineStyle = false;  // "Inline"
  std::string sizeName;
  TextStyle textStyle;
  bool operator==(const RichTextStyle &) const = default;
};

// One segment of rich text. A text segment has a style and a text; the other
// kinds use the members noted beside them.
struct RichTextSegment {
  enum class Kind : std::uint8_t { Text, Hyperlink, List, Paragraph, Separator };
  Kind kind = Kind::Text;
  RichTextStyle style;                   // Text
  std::string text;                      // Text, Hyperlink
  std::optional<Url> url;                // Hyperlink
  TextAlign alignment = TextAlign::Leading;  // Hyperlink
  std::vector<RichTextSegment> items;    // List (its items), Paragraph (its texts)
  bool ordered = false;                  // List
  bool operator==(const RichTextSegment &) const = default;

  static RichTextSegment textSegment(std::string text, RichTextStyle style = {});
};

// Style of a text-grid row or cell.
struct TextGridStyle {
  Color textColor;
  Color backgroundColor;
  bool operator==(const TextGridStyle &) const = default;
};

struct TextGridCell {
  char32_t rune = 0;
  std::optional<TextGridStyle> style;
  bool operator==(const TextGridCell &) const = default;
};

struct TextGridRow {
  std::vector<TextGridCell> cells;
  std::optional<TextGridStyle> style;
  bool operator==(const TextGridRow &) const = default;
};

struct ToolbarItem {
  enum class Kind : std::uint8_t { Action, Separator, Spacer };
  Kind kind = Kind::Action;
  std::optional<IconResource> icon;  // Action
  bool operator==(const ToolbarItem &) const = default;

  static ToolbarItem action(std::optional<IconResource> icon) { return {Kind::Action, std::move(icon)}; }
  static ToolbarItem separator() { return {Kind::Separator, std::nullopt}; }
  static ToolbarItem spacer() { return {Kind::Spacer, std::nullopt}; }
};

// One form row: its label, hint and widget.
struct FormItem {
  std::string text;
  std::string hintText;
  ObjectPtr widget;
  bool operator==(const FormItem &) const = default;
};

struct AccordionItem {
  std::string title;
  ObjectPtr detail;
  bool open = false;
  bool operator==(const AccordionItem &) const = default;
};

// One tab of App Tabs.
struct TabItem {
  std::string text;
  std::optional<IconResource> icon;
  ObjectPtr content;
  bool operator==(const TabItem &) const = default;
};

}  // namespace tarvex::vumo
