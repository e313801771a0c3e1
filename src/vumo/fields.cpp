/*
 * Maps each object kind to a constant table of field descriptors and routes reads and writes by
 * field name through those tables. Template helpers work out a descriptor's field type from the
 * C++ member type. The read and write function pointers are instantiations bound to an owner
 * class, a member pointer and a static field name. Reading converts a member into the Value
 * variant. Writing picks an assign overload by member type, which checks the Value's alternative,
 * its range and, for fields that hold objects, cycles before it touches the member. AppTabs uses
 * two hand-written writers so that its selected index and tab list stay consistent with each
 * other.
 */
#include "vumo/fields.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "vumo/convert.h"
#include "vumo/tree.h"

namespace tarvex::vumo {

// Gives the wording used in WrongType messages, e.g. FieldType::Enum yields "enumeration". A value
// outside the enumeration falls through the switch and gets an empty view.
std::string_view fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Bool: return "bool";
    case FieldType::String: return "string";
    case FieldType::ThemeSizeName: return "theme size name";
    case FieldType::Int: return "int";
    case FieldType::Float64: return "float64";
    case FieldType::Float32: return "float32";
    case FieldType::Enum: return "enumeration";
    case FieldType::Color: return "colour";
    case FieldType::Url: return "URL";
    case FieldType::TextStyle: return "text style";
    case FieldType::Icon: return "icon";
    case FieldType::DateTime: return "date-time";
    case FieldType::StringList: return "string list";
    case FieldType::RichTextSegments: return "rich-text segments";
    case FieldType::TextGridRows: return "text-grid rows";
    case FieldType::ToolbarItems: return "toolbar items";
    case FieldType::FormItems: return "form items";
    case FieldType::AccordionItems: return "accordion items";
    case FieldType::TabItems: return "tab items";
    case FieldType::Object: return "object";
  }
  return {};
}

namespace {

// ---- member type -> field type ------------------------------------------------

template <class T>
struct TypeOf;
// There is one specialization per supported member type. The primary template is never defined, so
// a non-enum member of any other type fails to compile in fieldTypeOf instead of getting a wrong
// type. Nullable members are keyed by their std::optional wrapper, not by the bare type.
template <>
struct TypeOf<bool> {
  static constexpr FieldType value = FieldType::Bool;
};
template <>
struct TypeOf<std::string> {
  static constexpr FieldType value = FieldType::String;
};
template <>
struct TypeOf<std::int64_t> {
  static constexpr FieldType value = FieldType::Int;
};
template <>
struct TypeOf<double> {
  static constexpr FieldType value = FieldType::Float64;
};
template <>
struct TypeOf<float> {
  static constexpr FieldType value = FieldType::Float32;
};
template <>
struct TypeOf<Color> {
  static constexpr FieldType value = FieldType::Color;
};
template <>
struct TypeOf<std::optional<Url>> {
  static constexpr FieldType value = FieldType::Url;
};
template <>
struct TypeOf<TextStyle> {
  static constexpr FieldType value = FieldType::TextStyle;
};
template <>
struct TypeOf<std::optional<IconResource>> {
  static constexpr FieldType value = FieldType::Icon;
};
template <>
struct TypeOf<std::optional<DateTime>> {
  static constexpr FieldType value = FieldType::DateTime;
};
template <>
struct TypeOf<std::optional<StringList>> {
  static constexpr FieldType value = FieldType::StringList;
};
template <>
struct TypeOf<std::vector<RichTextSegment>> {
  static constexpr FieldType value = FieldType::RichTextSegments;
};
template <>
struct TypeOf<std::vector<TextGridRow>> {
  static constexpr FieldType value = FieldType::TextGridRows;
};
template <>
struct TypeOf<std::vector<ToolbarItem>> {
  static constexpr FieldType value = FieldType::ToolbarItems;
};
template <>
struct TypeOf<std::vector<FormItem>> {
  static constexpr FieldType value = FieldType::FormItems;
};
template <>
struct TypeOf<std::vector<AccordionItem>> {
  static constexpr FieldType value = FieldType::AccordionItems;
};
template <>
struct TypeOf<std::vector<TabItem>> {
  static constexpr FieldType value = FieldType::TabItems;
};
// ObjectPtr can already be empty on its own, so it is mapped without an optional wrapper.
template <>
struct TypeOf<ObjectPtr> {
  static constexpr FieldType value = FieldType::Object;
};

// Extracts T from a pointer-to-member type T C::*, so field() can find the member's type from the
// Member template argument alone.
template <class M>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
  using type = T;
};

// All enumerations share FieldType::Enum and are told apart by enumTypeOf. Every other type is
// looked up in TypeOf.
template <class T>
constexpr FieldType fieldTypeOf() {
  if constexpr (std::is_enum_v<T>) {
    return FieldType::Enum;
  } else {
    return TypeOf<T>::value;
  }
}

// field() calls this for every member, so non-enum types must also yield an EnumType. Enum members
// get the EnumTraits identity of their own enumeration.
template <class T>
constexpr EnumType enumTypeOf() {
  if constexpr (std::is_enum_v<T>) {
    return EnumTraits<T>::type;
  } else {
    return EnumType::TextAlign;  // unused
  }
}

// ---- reading ------------------------------------------------------------------

Value toValue(bool v) { return v; }
Value toValue(const std::string &v) { return v; }
Value toValue(std::int64_t v) { return v; }
Value toValue(double v) { return v; }
// Value has no float alternative, so 32-bit members are widened to double, which is exact.
Value toValue(float v) { return static_cast<double>(v); }
// A none colour reads as Null so that it round-trips: assign(Color&) turns a written Null back
// into Color::none().
Value toValue(const Color &v) { return v.isNone() ? Value(Null{}) : Value(v); }
Value toValue(const TextStyle &v) { return v; }
// An empty pointer reads as Null, matching the Null that assign(ObjectPtr&) accepts to clear the
// field.
Value toValue(const ObjectPtr &v) { return v ? Value(v) : Value(Null{}); }
// Covers the Url, IconResource, DateTime and StringList members. A held value is stored as its own
// Value alternative, and an empty one as Null.
template <class T>
Value toValue(const std::optional<T> &v) {
  return v ? Value(*v) : Value(Null{});
}
template <class T>
Value toValue(const std::vector<T> &v) {
  return v;
}
// Enum members read as their underlying number widened to int64_t, which the enum assign turns
// back through enumFromInt.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
Value toValue(E v) {
  return static_cast<std::int64_t>(v);
}

// ---- writing ------------------------------------------------------------------

struct Target {
  // The object being written. The cycle check asks whether the new value would contain it.
  Object &owner;
  // Field name for error messages. It refers to one of the static name constants below, so it
  // outlives every result built from it.
  const std::string_view name;
};

// ok() is the only builder with status Ok and an empty message. Every other builder puts the field
// name into its message.
WriteResult ok() { return {}; }
WriteResult clampedResult(const Target &t) {
  return {WriteStatus::Clamped, "field " + std::string(t.name) + ": number clamped to the field's range"};
}
// The expected type comes from fieldTypeName, e.g. a string written to Hidden gives "field Hidden
// takes a bool".
WriteResult wrongType(const Target &t, FieldType type) {
  return {WriteStatus::WrongType, "field " + std::string(t.name) + " takes a " + std::string(fieldTypeName(type))};
}
WriteResult outOfRange(const Target &t, std::string_view what) {
  return {WriteStatus::OutOfRange, "field " + std::string(t.name) + ": " + std::string(what)};
}
WriteResult cycle(const Target &t) {
  return {WriteStatus::Cycle, "field " + std::string(t.name) + ": an object can't hold itself"};
}

// A number of the value as double, when it is one.
std::optional<double> numberOf(const Value &v) {
  // Both numeric alternatives count, so an int64_t 3 gives 3.0. Any other alternative gives none.
  if (const auto *d = std::get_if<double>(&v)) return *d;
  if (const auto *i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}

// Each assign overload checks the Value's alternative against the member type and writes the
// member only after every check passes, so a failed write leaves the member unchanged.
WriteResult assign(bool &field, const Value &v, const Target &t) {
  const auto *b = std::get_if<bool>(&v);
  if (!b) return wrongType(t, FieldType::Bool);
  field = *b;
  return ok();
}

WriteResult assign(std::string &field, const Value &v, const Target &t) {
  const auto *s = std::get_if<std::string>(&v);
  if (!s) return wrongType(t, FieldType::String);
  field = *s;
  return ok();
}

// An int64_t is stored as it is. A double goes through toInt64, whose flag turns a clamped
// conversion into a Clamped result that is still written. An empty result means a non-finite
// double, which is refused.
WriteResult assign(std::int64_t &field, const Value &v, const Target &t) {
  if (const auto *i = std::get_if<std::int64_t>(&v)) {
    field = *i;
    return ok();
  }
  const auto *d = std::get_if<double>(&v);
  if (!d) return wrongType(t, FieldType::Int);
  bool clamped = false;
  auto n = toInt64(*d, &clamped);
  if (!n) return outOfRange(t, "not a finite number");
  field = *n;
  return clamped ? clampedResult(t) : ok();
}

// Also accepts an int64_t, e.g. 5 stores 5.0. NaN and infinities are refused rather than stored.
WriteResult assign(double &field, const Value &v, const Target &t) {
  auto d = numberOf(v);
  if (!d) return wrongType(t, FieldType::Float64);
  if (!std::isfinite(*d)) return outOfRange(t, "not a finite number");
  field = *d;
  return ok();
}

// Same path as the double case, but toFloat32 narrows the value and may clamp it. A clamped value
// still writes the member and reports Clamped. An empty result means the input was not finite.
WriteResult assign(float &field, const Value &v, const Target &t) {
  auto d = numberOf(v);
  if (!d) return wrongType(t, FieldType::Float32);
  bool clamped = false;
  auto f = toFloat32(*d, &clamped);
  if (!f) return outOfRange(t, "not a finite number");
  field = *f;
  return clamped ? clampedResult(t) : ok();
}

// Unlike the int64 case, a double is converted here without a clamp flag. The number is then
// checked by enumFromInt, so an integer that names no enumerator of E gives OutOfRange and the
// member keeps its old value.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
WriteResult assign(E &field, const Value &v, const Target &t) {
  std::optional<std::int64_t> n;
  if (const auto *i = std::get_if<std::int64_t>(&v)) {
    n = *i;
  } else if (const auto *d = std::get_if<double>(&v)) {
    n = toInt64(*d);  // truncated toward zero
    if (!n) return outOfRange(t, "not a finite number");
  } else {
    return wrongType(t, FieldType::Enum);
  }
  auto e = enumFromInt<E>(*n);
  if (!e) return outOfRange(t, "not a value of the enumeration");
  field = *e;
  return ok();
}

// Null resets the field to the none colour rather than being a type error. This is how a colour is
// cleared.
WriteResult assign(Color &field, const Value &v, const Target &t) {
  if (std::holds_alternative<Null>(v)) {
    field = Color::none();
    return ok();
  }
  const auto *c = std::get_if<Color>(&v);
  if (!c) return wrongType(t, FieldType::Color);
  field = *c;
  return ok();
}

WriteResult assign(TextStyle &field, const Value &v, const Target &t) {
  const auto *s = std::get_if<TextStyle>(&v);
  if (!s) return wrongType(t, FieldType::TextStyle);
  field = *s;
  return ok();
}

// For nullable members, Null empties the optional. Otherwise the Value must hold exactly T, and
// the WrongType message uses the mapped type, such as Url or Icon.
template <class T>
WriteResult assign(std::optional<T> &field, const Value &v, const Target &t) {
  if (std::holds_alternative<Null>(v)) {
    field.reset();
    return ok();
  }
  const auto *x = std::get_if<T>(&v);
  if (!x) return wrongType(t, fieldTypeOf<std::optional<T>>());
  // Compiled only for DateTime, whose values must also pass isValid before they are stored. Other
  // optional types have no extra check.
  if constexpr (std::is_same_v<T, DateTime>) {
    if (!isValid(*x)) return outOfRange(t, "not a valid date and time");
  }
  field = *x;
  return ok();
}

// Each overload reports whether a value would put the owner inside itself. FormItem, AccordionItem
// and TabItem are checked through the object each one holds.
bool holdsOwner(const ObjectPtr &p, const Target &t) { return wouldCreateCycle(t.owner, p); }
bool holdsOwner(const FormItem &i, const Target &t) { return holdsOwner(i.widget, t); }
bool holdsOwner(const AccordionItem &i, const Target &t) { return holdsOwner(i.detail, t); }
bool holdsOwner(const TabItem &i, const Target &t) { return holdsOwner(i.content, t); }
// Any element type without its own overload falls here and is never treated as a cycle.
template <class T>
bool holdsOwner(const T &, const Target &) {
  return false;
}

// Every element is checked before the list is copied. One element that would hold the owner
// rejects the whole list, and the member keeps its previous items.
template <class T>
WriteResult assign(std::vector<T> &field, const Value &v, const Target &t) {
  const auto *x = std::get_if<std::vector<T>>(&v);
  if (!x) return wrongType(t, fieldTypeOf<std::vector<T>>());
  for (const auto &item : *x) {
    if (holdsOwner(item, t)) return cycle(t);
  }
  field = *x;
  return ok();
}

// Null clears the pointer. A non-null object is stored only when wouldCreateCycle finds no cycle,
// so a Card cannot take itself as its Content.
WriteResult assign(ObjectPtr &field, const Value &v, const Target &t) {
  if (std::holds_alternative<Null>(v)) {
    field.reset();
    return ok();
  }
  const auto *p = std::get_if<ObjectPtr>(&v);
  if (!p) return wrongType(t, FieldType::Object);
  if (holdsOwner(*p, t)) return cycle(t);
  field = *p;
  return ok();
}

// Returned when a descriptor's function is applied to an object whose kind differs from the
// descriptor's owner class.
WriteResult wrongKind(std::string_view name) {
  return {WriteStatus::WrongKind, "field " + std::string(name) + " belongs to another kind of object"};
}

// ---- descriptors --------------------------------------------------------------

template <class Owner, auto Member>
Value readMember(const Object &obj) {
  // objectCast yields null when obj is not an Owner. The read then gives Null instead of reading a
  // member the object does not have.
  const Owner *o = objectCast<Owner>(&obj);
  if (!o) return Null{};
  return toValue(o->*Member);
}

template <class Owner, auto Member, const std::string_view &Name>
WriteResult writeMember(Object &obj, const Value &value) {
  // The static Name is bound into the Target, so every message from assign names this field.
  Owner *o = objectCast<Owner>(&obj);
  if (!o) return wrongKind(Name);
  return assign(o->*Member, value, Target{obj, Name});
}

// Field names live in static storage so the write functions can name them.
#define TARVEX_FIELD_NAME(id, text) constexpr std::string_view id = text;
// Each text must match the spelling in the GUI definition file exactly, because findField compares
// these strings to the requested name.
TARVEX_FIELD_NAME(kHidden, "Hidden")
TARVEX_FIELD_NAME(kText, "Text")
TARVEX_FIELD_NAME(kIcon, "Icon")
TARVEX_FIELD_NAME(kImportance, "Importance")
TARVEX_FIELD_NAME(kAlignment, "Alignment")
TARVEX_FIELD_NAME(kIconPlacement, "IconPlacement")
TARVEX_FIELD_NAME(kUrl, "URL")
TARVEX_FIELD_NAME(kWrapping, "Wrapping")
TARVEX_FIELD_NAME(kTextStyle, "TextStyle")
TARVEX_FIELD_NAME(kTruncation, "Truncation")
TARVEX_FIELD_NAME(kSizeName, "SizeName")
TARVEX_FIELD_NAME(kTitle, "Title")
TARVEX_FIELD_NAME(kSubtitle, "Subtitle")
TARVEX_FIELD_NAME(kImage, "Image")
TARVEX_FIELD_NAME(kContent, "Content")
TARVEX_FIELD_NAME(kPlaceHolder, "PlaceHolder")
TARVEX_FIELD_NAME(kPassword, "Password")
TARVEX_FIELD_NAME(kMultiLine, "MultiLine")
TARVEX_FIELD_NAME(kScroll, "Scroll")
TARVEX_FIELD_NAME(kCursorRow, "CursorRow")
TARVEX_FIELD_NAME(kCursorColumn, "CursorColumn")
TARVEX_FIELD_NAME(kDate, "Date")
TARVEX_FIELD_NAME(kResource, "Resource")
TARVEX_FIELD_NAME(kSelectable, "Selectable")
TARVEX_FIELD_NAME(kSegments, "Segments")
TARVEX_FIELD_NAME(kChecked, "Checked")
TARVEX_FIELD_NAME(kPartial, "Partial")
TARVEX_FIELD_NAME(kHorizontal, "Horizontal")
TARVEX_FIELD_NAME(kRequired, "Required")
TARVEX_FIELD_NAME(kOptions, "Options")
TARVEX_FIELD_NAME(kSelected, "Selected")
TARVEX_FIELD_NAME(kMin, "Min")
TARVEX_FIELD_NAME(kMax, "Max")
TARVEX_FIELD_NAME(kValue, "Value")
TARVEX_FIELD_NAME(kStep, "Step")
TARVEX_FIELD_NAME(kOrientation, "Orientation")
TARVEX_FIELD_NAME(kRows, "Rows")
TARVEX_FIELD_NAME(kShowLineNumbers, "ShowLineNumbers")
TARVEX_FIELD_NAME(kShowWhitespace, "ShowWhitespace")
TARVEX_FIELD_NAME(kTabWidth, "TabWidth")
TARVEX_FIELD_NAME(kItems, "Items")
TARVEX_FIELD_NAME(kHideSeparators, "HideSeparators")
TARVEX_FIELD_NAME(kShowHeaderRow, "ShowHeaderRow")
TARVEX_FIELD_NAME(kShowHeaderColumn, "ShowHeaderColumn")
TARVEX_FIELD_NAME(kStickyRowCount, "StickyRowCount")
TARVEX_FIELD_NAME(kStickyColumnCount, "StickyColumnCount")
TARVEX_FIELD_NAME(kRoot, "Root")
TARVEX_FIELD_NAME(kFixHorizontal, "FixHorizontal")
TARVEX_FIELD_NAME(kFixVertical, "FixVertical")
TARVEX_FIELD_NAME(kFillColor, "FillColor")
TARVEX_FIELD_NAME(kStrokeColor, "StrokeColor")
TARVEX_FIELD_NAME(kStrokeWidth, "StrokeWidth")
TARVEX_FIELD_NAME(kCornerRadius, "CornerRadius")
TARVEX_FIELD_NAME(kStartColor, "StartColor")
TARVEX_FIELD_NAME(kEndColor, "EndColor")
TARVEX_FIELD_NAME(kAngle, "Angle")
TARVEX_FIELD_NAME(kCenterOffsetX, "CenterOffsetX")
TARVEX_FIELD_NAME(kCenterOffsetY, "CenterOffsetY")
TARVEX_FIELD_NAME(kCancelText, "CancelText")
TARVEX_FIELD_NAME(kSubmitText, "SubmitText")
TARVEX_FIELD_NAME(kMultiOpen, "MultiOpen")
TARVEX_FIELD_NAME(kSelectedIndex, "SelectedIndex")
TARVEX_FIELD_NAME(kDirection, "Direction")
TARVEX_FIELD_NAME(kLeading, "Leading")
TARVEX_FIELD_NAME(kOffset, "Offset")
TARVEX_FIELD_NAME(kTrailing, "Trailing")
#undef TARVEX_FIELD_NAME

template <class Owner, auto Member, const std::string_view &Name>
constexpr FieldDescriptor field() {
  using T = typename MemberPointer<decltype(Member)>::type;
  // Only hiddenField sets promoted. The read and write pointers are per-member template
  // instantiations, so a descriptor needs no state beyond this struct.
  return FieldDescriptor{Name, fieldTypeOf<T>(), enumTypeOf<T>(), false, &readMember<Owner, Member>,
                         &writeMember<Owner, Member, Name>};
}

// Hidden is a member of the Object base and is reached through &Object::hidden. The object is
// still cast to Owner first, so the WrongKind check applies as it does for other fields.
template <class Owner>
constexpr FieldDescriptor hiddenField() {
  return FieldDescriptor{kHidden, FieldType::Bool, EnumType::TextAlign, true, &readMember<Owner, &Object::hidden>,
                         &writeMember<Owner, &Object::hidden, kHidden>};
}

// The member is a plain string, read and written as a string. Only the reported type changes to
// ThemeSizeName.
template <class Owner, auto Member, const std::string_view &Name>
constexpr FieldDescriptor sizeNameField() {
  FieldDescriptor d = field<Owner, Member, Name>();
  d.type = FieldType::ThemeSizeName;
  return d;
}

// The tab index must name an existing tab, or be -1 for none.
WriteResult writeSelectedIndex(Object &obj, const Value &value) {
  auto *tabs = objectCast<AppTabs>(&obj);
  if (!tabs) return wrongKind(kSelectedIndex);
  // Works on a copy of the current index, so a number outside the tab range never reaches the
  // member. assign still handles type errors and clamping.
  std::int64_t index = tabs->selectedIndex;
  const Target t{obj, kSelectedIndex};
  WriteResult r = assign(index, value, t);
  if (!r.written()) return r;
  // Example: with three tabs, 2 and -1 are accepted, but 3 or -2 give OutOfRange and the index
  // stays as it was.
  if (index < -1 || index >= static_cast<std::int64_t>(tabs->items.size())) return outOfRange(t, "no tab has that index");
  tabs->selectedIndex = index;
  // A Clamped result from assign passes through once the clamped number has landed inside the
  // range.
  return r;
}

// New tabs keep the selected index valid: past the last tab it moves to the
// last one, and with no tabs nothing is selected.
WriteResult writeTabItems(Object &obj, const Value &value) {
  auto *tabs = objectCast<AppTabs>(&obj);
  if (!tabs) return wrongKind(kItems);
  // The list goes through the shared vector assign, so the type and cycle checks finish before the
  // index is touched.
  WriteResult r = assign(tabs->items, value, Target{obj, kItems});
  if (!r.written()) return r;
  const auto count = static_cast<std::int64_t>(tabs->items.size());
  // Example: index 4 with a new list of two tabs becomes 1, and an empty list gives -1. An index
  // still inside the new list is left alone.
  if (tabs->selectedIndex >= count) tabs->selectedIndex = count - 1;
  return r;
}

// Builds a descriptor from the owner, the member and one of the name constants. The field type
// follows from the member's declared type.
#define F(Owner, member, name) field<Owner, &Owner::member, name>()

// Each table lists one kind's fields in the order fieldsOf returns them. Most start with the
// promoted Hidden field.
const FieldDescriptor kButtonFields[] = {
    hiddenField<Button>(),          F(Button, text, kText),           F(Button, icon, kIcon),
    F(Button, importance, kImportance), F(Button, alignment, kAlignment), F(Button, iconPlacement, kIconPlacement),
};

const FieldDescriptor kHyperlinkFields[] = {
    hiddenField<Hyperlink>(),
    F(Hyperlink, text, kText),
    F(Hyperlink, url, kUrl),
    F(Hyperlink, alignment, kAlignment),
    F(Hyperlink, wrapping, kWrapping),
    F(Hyperlink, textStyle, kTextStyle),
    F(Hyperlink, truncation, kTruncation),
    sizeNameField<Hyperlink, &Hyperlink::sizeName, kSizeName>(),
};

const FieldDescriptor kCardFields[] = {
    hiddenField<Card>(), F(Card, title, kTitle), F(Card, subtitle, kSubtitle), F(Card, image, kImage),
    F(Card, content, kContent),
};

// Entry and DateEntry share these ten fields, and DateEntry appends Date after them.
#define ENTRY_FIELDS(Owner)                                                                                    \
  hiddenField<Owner>(), F(Owner, text, kText), F(Owner, textStyle, kTextStyle), F(Owner, placeHolder, kPlaceHolder), \
      F(Owner, password, kPassword), F(Owner, multiLine, kMultiLine), F(Owner, wrapping, kWrapping),              \
      F(Owner, scroll, kScroll), F(Owner, cursorRow, kCursorRow), F(Owner, cursorColumn, kCursorColumn)

const FieldDescriptor kEntryFields[] = {ENTRY_FIELDS(Entry)};
const FieldDescriptor kDateEntryFields[] = {ENTRY_FIELDS(DateEntry), F(DateEntry, date, kDate)};
#undef ENTRY_FIELDS

const FieldDescriptor kIconFields[] = {hiddenField<Icon>(), F(Icon, resource, kResource)};

const FieldDescriptor kLabelFields[] = {
    hiddenField<Label>(),
    F(Label, text, kText),
    F(Label, alignment, kAlignment),
    F(Label, wrapping, kWrapping),
    F(Label, textStyle, kTextStyle),
    F(Label, truncation, kTruncation),
    F(Label, importance, kImportance),
    sizeNameField<Label, &Label::sizeName, kSizeName>(),
    F(Label, selectable, kSelectable),
};

const FieldDescriptor kRichTextFields[] = {
    hiddenField<RichText>(), F(RichText, segments, kSegments), F(RichText, wrapping, kWrapping),
    F(RichText, scroll, kScroll), F(RichText, truncation, kTruncation),
};

const FieldDescriptor kCheckFields[] = {
    hiddenField<Check>(), F(Check, text, kText), F(Check, checked, kChecked), F(Check, partial, kPartial),
};

const FieldDescriptor kRadioGroupFields[] = {
    hiddenField<RadioGroup>(),        F(RadioGroup, horizontal, kHorizontal), F(RadioGroup, required, kRequired),
    F(RadioGroup, options, kOptions), F(RadioGroup, selected, kSelected),
};

const FieldDescriptor kSelectFields[] = {
    hiddenField<Select>(),        F(Select, alignment, kAlignment),     F(Select, selected, kSelected),
    F(Select, options, kOptions), F(Select, placeHolder, kPlaceHolder),
};

const FieldDescriptor kProgressBarFields[] = {
    hiddenField<ProgressBar>(), F(ProgressBar, min, kMin), F(ProgressBar, max, kMax), F(ProgressBar, value, kValue),
};

const FieldDescriptor kSeparatorFields[] = {hiddenField<Separator>()};

const FieldDescriptor kSliderFields[] = {
    hiddenField<Slider>(),     F(Slider, value, kValue), F(Slider, min, kMin), F(Slider, max, kMax),
    F(Slider, step, kStep),    F(Slider, orientation, kOrientation),
};

const FieldDescriptor kTextGridFields[] = {
    hiddenField<TextGrid>(),
    F(TextGrid, rows, kRows),
    F(TextGrid, showLineNumbers, kShowLineNumbers),
    F(TextGrid, showWhitespace, kShowWhitespace),
    F(TextGrid, tabWidth, kTabWidth),
    F(TextGrid, scroll, kScroll),
};

const FieldDescriptor kToolbarFields[] = {hiddenField<Toolbar>(), F(Toolbar, items, kItems)};

const FieldDescriptor kListFields[] = {hiddenField<List>(), F(List, hideSeparators, kHideSeparators)};

const FieldDescriptor kTableFields[] = {
    hiddenField<Table>(),
    F(Table, showHeaderRow, kShowHeaderRow),
    F(Table, showHeaderColumn, kShowHeaderColumn),
    F(Table, stickyRowCount, kStickyRowCount),
    F(Table, stickyColumnCount, kStickyColumnCount),
    F(Table, hideSeparators, kHideSeparators),
};

const FieldDescriptor kTreeFields[] = {
    hiddenField<Tree>(), F(Tree, root, kRoot), F(Tree, hideSeparators, kHideSeparators),
};

// Spacer has no Hidden entry, unlike the widget and graphic tables.
const FieldDescriptor kSpacerFields[] = {
    F(Spacer, fixHorizontal, kFixHorizontal), F(Spacer, fixVertical, kFixVertical),
};

const FieldDescriptor kRectangleFields[] = {
    hiddenField<Rectangle>(),
    F(Rectangle, fillColor, kFillColor),
    F(Rectangle, strokeColor, kStrokeColor),
    F(Rectangle, strokeWidth, kStrokeWidth),
    F(Rectangle, cornerRadius, kCornerRadius),
};

const FieldDescriptor kLinearGradientFields[] = {
    hiddenField<LinearGradient>(), F(LinearGradient, startColor, kStartColor), F(LinearGradient, endColor, kEndColor),
    F(LinearGradient, angle, kAngle),
};

const FieldDescriptor kRadialGradientFields[] = {
    hiddenField<RadialGradient>(),
    F(RadialGradient, startColor, kStartColor),
    F(RadialGradient, endColor, kEndColor),
    F(RadialGradient, centerOffsetX, kCenterOffsetX),
    F(RadialGradient, centerOffsetY, kCenterOffsetY),
};

// Members written by the writer itself are listed in ascending byte order.
const FieldDescriptor kFormFields[] = {
    F(Form, cancelText, kCancelText),
    hiddenField<Form>(),
    F(Form, items, kItems),
    F(Form, submitText, kSubmitText),
};

// Accordion, Scroll and Split have no Hidden entry either. Their fields stay in ascending name
// order.
const FieldDescriptor kAccordionFields[] = {F(Accordion, items, kItems), F(Accordion, multiOpen, kMultiOpen)};

// Both entries are built by hand so that writes go through writeTabItems and writeSelectedIndex.
// Reads still use the generic readMember.
const FieldDescriptor kAppTabsFields[] = {
    FieldDescriptor{kItems, FieldType::TabItems, EnumType::TextAlign, false, &readMember<AppTabs, &AppTabs::items>,
                    &writeTabItems},
    FieldDescriptor{kSelectedIndex, FieldType::Int, EnumType::TextAlign, false,
                    &readMember<AppTabs, &AppTabs::selectedIndex>, &writeSelectedIndex},
};

const FieldDescriptor kScrollFields[] = {F(Scroll, content, kContent), F(Scroll, direction, kDirection)};

const FieldDescriptor kSplitFields[] = {
    F(Split, horizontal, kHorizontal),
    F(Split, leading, kLeading),
    F(Split, offset, kOffset),
    F(Split, trailing, kTrailing),
};

#undef F

}  // namespace

// Returns a view of the kind's static table. Container, and any value outside the switch, give an
// empty span.
std::span<const FieldDescriptor> fieldsOf(Kind kind) {
  switch (kind) {
    case Kind::Button: return kButtonFields;
    case Kind::Hyperlink: return kHyperlinkFields;
    case Kind::Card: return kCardFields;
    case Kind::Entry: return kEntryFields;
    case Kind::DateEntry: return kDateEntryFields;
    case Kind::Icon: return kIconFields;
    case Kind::Label: return kLabelFields;
    case Kind::RichText: return kRichTextFields;
    case Kind::Check: return kCheckFields;
    case Kind::RadioGroup: return kRadioGroupFields;
    case Kind::Select: return kSelectFields;
    case Kind::ProgressBar: return kProgressBarFields;
    case Kind::Separator: return kSeparatorFields;
    case Kind::Slider: return kSliderFields;
    case Kind::TextGrid: return kTextGridFields;
    case Kind::Toolbar: return kToolbarFields;
    case Kind::List: return kListFields;
    case Kind::Table: return kTableFields;
    case Kind::Tree: return kTreeFields;
    case Kind::Spacer: return kSpacerFields;
    case Kind::Rectangle: return kRectangleFields;
    case Kind::LinearGradient: return kLinearGradientFields;
    case Kind::RadialGradient: return kRadialGradientFields;
    case Kind::Form: return kFormFields;
    case Kind::Accordion: return kAccordionFields;
    case Kind::AppTabs: return kAppTabsFields;
    case Kind::Scroll: return kScrollFields;
    case Kind::Split: return kSplitFields;
    case Kind::Container: return {};
  }
  return {};
}

// A linear scan with exact, case-sensitive comparison in which the first match wins.
const FieldDescriptor *findField(Kind kind, std::string_view name) {
  for (const FieldDescriptor &f : fieldsOf(kind)) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// None means the kind lacks the field. A present field whose nullable value is empty reads as Null
// instead.
std::optional<Value> readField(const Object &obj, std::string_view name) {
  const FieldDescriptor *f = findField(obj.kind(), name);
  if (!f) return std::nullopt;
  return f->read(obj);
}

// Only the unknown-name case is handled here. Every other status comes from the descriptor's write
// function.
WriteResult writeField(Object &obj, std::string_view name, const Value &value) {
  const FieldDescriptor *f = findField(obj.kind(), name);
  if (!f) {
    return {WriteStatus::UnknownField,
            "Field " + std::string(name) + " is not valid for " + std::string(obj.typeString())};
  }
  return f->write(obj, value);
}

}  // namespace tarvex::vumo
