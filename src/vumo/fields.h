#pragma once

// The field-descriptor tables: for each object kind, its public fields in the
// order the GUI definition file writes them in "Struct", each with its name,
// type, and read and write operations. The object reader and writer, the
// reflection printout of the code generator and the canvas all go through
// these tables, so every field is declared here once.
//
// For the composite kinds (Accordion, AppTabs, Scroll, Split) and the form,
// whose "Struct" the writer builds member by member, the table lists the
// members in ascending byte order of their names, which is how they are
// written. The plain container has no "Struct": its table is empty and its
// children and layout are reached through Container itself.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vumo/object.h"

namespace tarvex::vumo {

enum class FieldType : std::uint8_t {
  Bool,
  String,
  ThemeSizeName,  // a text naming a theme size
  Int,            // 64-bit integer
  Float64,
  Float32,        // written in its shortest 32-bit form
  Enum,           // see FieldDescriptor::enumType
  Color,
  Url,
  TextStyle,
  Icon,
  DateTime,
  StringList,
  RichTextSegments,
  TextGridRows,
  ToolbarItems,
  FormItems,
  AccordionItems,
  TabItems,
  Object,  // a child object held in a field (card content, scroll content, split panes)
};

std::string_view fieldTypeName(FieldType type);

using Null = std::monostate;
using StringList = std::vector<std::string>;

// A field's value. Nullable fields (colour, address, icon, date, string list,
// object) read as Null when they hold nothing, and Null written to them clears
// them. Integers and enumerations read as int64_t, both float widths as double.
using Value = std::variant<Null, bool, std::int64_t, double, std::string, StringList, Color, Url, TextStyle,
                           IconResource, DateTime, std::vector<RichTextSegment>, std::vector<TextGridRow>,
                           std::vector<ToolbarItem>, std::vector<FormItem>, std::vector<AccordionItem>,
                           std::vector<TabItem>, ObjectPtr>;

enum class WriteStatus : std::uint8_t {
  Ok,
  Clamped,       // written, with the number brought into the field's range
  WrongType,     // the value's type does not suit the field; nothing written
  OutOfRange,    // not a value of the field (unknown enumeration value, invalid date, NaN); nothing written
  Cycle,         // the object would become its own descendant; nothing written
  UnknownField,  // the kind has no field of that name
  WrongKind,     // the descriptor belongs to another kind
};

struct WriteResult {
  WriteStatus status = WriteStatus::Ok;
  std::string message;  // empty for Ok

  bool written() const { return status == WriteStatus::Ok || status == WriteStatus::Clamped; }
  bool ok() const { return status == WriteStatus::Ok; }
};

struct FieldDescriptor {
  std::string_view name;  // as in the GUI definition file ("Text", "Hidden")
  FieldType type;
  EnumType enumType;  // meaningful only when type is Enum
  // True for "Hidden": promoted from the toolkit's embedded base object (the
  // reflection printout skips such fields).
  bool promoted;
  Value (*read)(const Object &obj);
  WriteResult (*write)(Object &obj, const Value &value);
};

// The fields of a kind, in order.
std::span<const FieldDescriptor> fieldsOf(Kind kind);

// The field of a kind with that name, or null.
const FieldDescriptor *findField(Kind kind, std::string_view name);

// Reads a field by name; none when the object's kind has no such field.
std::optional<Value> readField(const Object &obj, std::string_view name);

// Writes a field by name. Wrong types and unknown fields give an error and
// change nothing; numbers out of an integer or 32-bit field's range are clamped.
WriteResult writeField(Object &obj, std::string_view name, const Value &value);

}  // namespace tarvex::vumo
