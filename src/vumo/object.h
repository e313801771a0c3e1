#pragma once

// The objects of a designed window. Each kind is a class with the toolkit's
// public fields as members; a default-constructed object holds the toolkit's
// zero values (the catalogue's Create sets the kind's defaults).
//
// Objects live in std::shared_ptr (ObjectPtr). Every object gets an identity
// (ObjectId) from a process-wide serial counter when it is constructed or
// copied; an identity is never given to another object, so a table keyed by
// it (ObjectMetadata) can't pass a deleted object's entry to a new one.
//
// Fields are read and written generically through the descriptor tables in
// vumo/fields.h, which list each kind's fields once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vumo/enums.h"
#include "vumo/kind.h"
#include "vumo/values.h"

namespace tarvex::vumo {

using ObjectId = std::uint64_t;

class Object {
 public:
  virtual ~Object() = default;
  Object &operator=(const Object &) = delete;

  Kind kind() const { return kind_; }
  ObjectId id() const { return id_; }
  std::string_view typeString() const { return vumo::typeString(kind_); }

  // A copy of this object with a new identity. Child objects are shared with
  // this one; deepCopy (vumo/tree.h) copies a whole tree.
  virtual ObjectPtr cloneShallow() const = 0;

  bool hidden = false;  // "Hidden"

 protected:
  explicit Object(Kind kind);
  Object(const Object &other);  // copies fields, takes a new identity

 private:
  Kind kind_;
  ObjectId id_;
};

// The identity that the next object will get; identities grow from 1.
ObjectId peekNextObjectId();

// Checked downcasts: the object as T when it is of T's kind (an Entry also
// matches a DateEntry, which extends it), else null.
template <class T>
T *objectCast(Object *o) {
  return o && T::matches(o->kind()) ? static_cast<T *>(o) : nullptr;
}
template <class T>
const T *objectCast(const Object *o) {
  return o && T::matches(o->kind()) ? static_cast<const T *>(o) : nullptr;
}
template <class T>
std::shared_ptr<T> objectCast(const ObjectPtr &o) {
  return o && T::matches(o->kind()) ? std::static_pointer_cast<T>(o) : nullptr;
}

template <class T, class... Args>
std::shared_ptr<T> make(Args &&...args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// Makes a zero-valued object of a kind.
ObjectPtr makeObject(Kind kind);

#define TARVEX_VUMO_KIND(Type)                                                  \
 public:                                                                        \
  static constexpr Kind kKind = Kind::Type;                                     \
  static bool matches(Kind k) { return k == kKind; }                            \
  ObjectPtr cloneShallow() const override { return std::make_shared<Type>(*this); } \
  Type() : Object(kKind) {}                                                     \
  Type(const Type &) = default;

class Button : public Object {
  TARVEX_VUMO_KIND(Button)
  std::string text;
  std::optional<IconResource> icon;
  Importance importance = Importance::Medium;
  ButtonAlign alignment = ButtonAlign::Center;
  ButtonIconPlacement iconPlacement = ButtonIconPlacement::LeadingText;
};

class Hyperlink : public Object {
  TARVEX_VUMO_KIND(Hyperlink)
  std::string text;
  std::optional<Url> url;
  TextAlign alignment = TextAlign::Leading;
  TextWrap wrapping = TextWrap::Off;
  TextStyle textStyle;
  TextTruncation truncation = TextTruncation::Off;
  std::string sizeName;
};

class Card : public Object {
  TARVEX_VUMO_KIND(Card)
  std::string title;
  std::string subtitle;
  ObjectPtr image;  // a picture object; the studio never sets one
  ObjectPtr content;
};

class Entry : public Object {
 public:
  static constexpr Kind kKind = Kind::Entry;
  static bool matches(Kind k) { return k == Kind::Entry || k == Kind::DateEntry; }
  ObjectPtr cloneShallow() const override { return std::make_shared<Entry>(*this); }
  Entry() : Object(kKind) {}
  Entry(const Entry &) = default;

  std::string text;
  TextStyle textStyle;
  std::string placeHolder;
  bool password = false;
  bool multiLine = false;
  TextWrap wrapping = TextWrap::Off;
  ScrollDirection scroll = ScrollDirection::Both;
  std::int64_t cursorRow = 0;
  std::int64_t cursorColumn = 0;

 protected:
  explicit Entry(Kind kind) : Object(kind) {}
};

class DateEntry : public Entry {
 public:
  static constexpr Kind kKind = Kind::DateEntry;
  static bool matches(Kind k) { return k == kKind; }
  ObjectPtr cloneShallow() const override { return std::make_shared<DateEntry>(*this); }
  DateEntry() : Entry(kKind) {}
  DateEntry(const DateEntry &) = default;

  std::optional<DateTime> date;
};

class Icon : public Object {
  TARVEX_VUMO_KIND(Icon)
  std::optional<IconResource> resource;
};

class Label : public Object {
  TARVEX_VUMO_KIND(Label)
  std::string text;
  TextAlign alignment = TextAlign::Leading;
  TextWrap wrapping = TextWrap::Off;
  TextStyle textStyle;
  TextTruncation truncation = TextTruncation::Off;
  Importance importance = Importance::Medium;
  std::string sizeName;
  bool selectable = false;
};

class RichText : public Object {
  TARVEX_VUMO_KIND(RichText)
  std::vector<RichTextSegment> segments;
  TextWrap wrapping = TextWrap::Off;
  ScrollDirection scroll = ScrollDirection::Both;
  TextTruncation truncation = TextTruncation::Off;
};

class Check : public Object {
  TARVEX_VUMO_KIND(Check)
  std::string text;
  bool checked = false;
  bool partial = false;
};

class RadioGroup : public Object {
  TARVEX_VUMO_KIND(RadioGroup)
  bool horizontal = false;
  bool required = false;
  std::optional<std::vector<std::string>> options;  // none: written as null
  std::string selected;
};

class Select : public Object {
  TARVEX_VUMO_KIND(Select)
  TextAlign alignment = TextAlign::Leading;
  std::string selected;
  std::optional<std::vector<std::string>> options;
  std::string placeHolder;
};

class ProgressBar : public Object {
  TARVEX_VUMO_KIND(ProgressBar)
  double min = 0;
  double max = 0;
  double value = 0;
};

class Separator : public Object {
  TARVEX_VUMO_KIND(Separator)
};

class Slider : public Object {
  TARVEX_VUMO_KIND(Slider)
  double value = 0;
  double min = 0;
  double max = 0;
  double step = 0;
  Orientation orientation = Orientation::Horizontal;
};

class TextGrid : public Object {
  TARVEX_VUMO_KIND(TextGrid)
  std::vector<TextGridRow> rows;
  bool showLineNumbers = false;
  bool showWhitespace = false;
  std::int64_t tabWidth = 0;
  ScrollDirection scroll = ScrollDirection::Both;
};

class Toolbar : public Object {
  TARVEX_VUMO_KIND(Toolbar)
  std::vector<ToolbarItem> items;
};

class List : public Object {
  TARVEX_VUMO_KIND(List)
  bool hideSeparators = false;
};

class Table : public Object {
  TARVEX_VUMO_KIND(Table)
  bool showHeaderRow = false;
  bool showHeaderColumn = false;
  std::int64_t stickyRowCount = 0;
  std::int64_t stickyColumnCount = 0;
  bool hideSeparators = false;
};

class Tree : public Object {
  TARVEX_VUMO_KIND(Tree)
  std::string root;  // id of the root node
  bool hideSeparators = false;
};

class Spacer : public Object {
  TARVEX_VUMO_KIND(Spacer)
  bool fixHorizontal = false;
  bool fixVertical = false;
};

class Rectangle : public Object {
  TARVEX_VUMO_KIND(Rectangle)
  Color fillColor;
  Color strokeColor;
  float strokeWidth = 0;
  float cornerRadius = 0;
};

class LinearGradient : public Object {
  TARVEX_VUMO_KIND(LinearGradient)
  Color startColor;
  Color endColor;
  double angle = 0;
};

class RadialGradient : public Object {
  TARVEX_VUMO_KIND(RadialGradient)
  Color startColor;
  Color endColor;
  double centerOffsetX = 0;
  double centerOffsetY = 0;
};

class Form : public Object {
  TARVEX_VUMO_KIND(Form)
  std::vector<FormItem> items;
  std::string submitText;
  std::string cancelText;
  FormOrientation orientation = FormOrientation::Horizontal;
  // Whether the form has submit and cancel actions (it shows their buttons then).
  bool hasSubmitAction = false;
  bool hasCancelAction = false;
};

class Accordion : public Object {
  TARVEX_VUMO_KIND(Accordion)
  std::vector<AccordionItem> items;
  bool multiOpen = false;
};

class AppTabs : public Object {
  TARVEX_VUMO_KIND(AppTabs)
  std::vector<TabItem> items;
  std::int64_t selectedIndex = -1;  // -1: no tab selected
};

class Scroll : public Object {
  TARVEX_VUMO_KIND(Scroll)
  ObjectPtr content;
  ScrollDirection direction = ScrollDirection::Both;
};

class Split : public Object {
  TARVEX_VUMO_KIND(Split)
  bool horizontal = false;
  double offset = 0;  // divider position as a fraction
  ObjectPtr leading;
  ObjectPtr trailing;
};

// The kind of layout object a plain container holds. Max builds a Stack.
enum class LayoutKind : std::uint8_t { None, Border, Center, Form, Grid, GridWrap, HBox, VBox, Padded, Stack };

// The "Layout" name that the GUI definition file writes for a layout kind:
// "Border", "Center", "Form", "Grid", "GridWrap", "HBox", "VBox", "Padded",
// "Stack"; empty for None.
std::string_view layoutKindName(LayoutKind kind);
// The layout kind of such a name; none for an unknown name (also "Max").
std::optional<LayoutKind> layoutKindFromName(std::string_view name);

// A container's layout object held as data. The container's design-time
// settings ("layout", "dir", "count", ...) live in its ObjectProperties; this
// is what the layout table builds from them.
struct Layout {
  LayoutKind kind = LayoutKind::None;
  // Grid: count columns, or rows when byRows.
  std::int64_t gridCount = 0;
  bool gridByRows = false;
  // GridWrap: size of every cell in toolkit units.
  float cellWidth = 0;
  float cellHeight = 0;
  // Border: the children placed at the edges (children of the same container).
  std::weak_ptr<Object> top, bottom, left, right;

  static Layout of(LayoutKind kind) {
    Layout l;
    l.kind = kind;
    return l;
  }
};

class Container : public Object {
  TARVEX_VUMO_KIND(Container)
  std::vector<ObjectPtr> objects;
  Layout layout;
};

#undef TARVEX_VUMO_KIND

}  // namespace tarvex::vumo
