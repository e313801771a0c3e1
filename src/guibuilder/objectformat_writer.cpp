/*
 * Turns one object tree into gocompat JSON records through an Encoder bound to the screen's
 * ObjectMetadata. encode reads the object's name and action keys from its property table, then
 * picks a builder by recordKind: object, composite, container or form. Each builder calls
 * structOf, which walks the kind's field descriptors and converts each value with fieldJson.
 * fieldJson calls back into encode for accordion details, tab contents and, in composite records
 * only, Object fields. Form row widgets go straight to objectRecord. The free helpers above the
 * Encoder convert value types such as colours, text styles, rich text, grid rows and toolbar
 * items.
 */
#include "guibuilder/objectformat_writer.h"

#include "gocompat/rfc3339.h"
#include "gocompat/url.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"
#include "vumo/fields.h"

namespace tarvex::guibuilder {

using gocompat::JsonValue;
using namespace vumo;

namespace {

JsonValue str(std::string_view s) { return JsonValue::string(std::string(s)); }

// A None colour gives the default value. Nrgba writes all four channels, while Gray16 writes only
// "Y". A form outside these cases falls through to the default value as well.
JsonValue colorJson(const Color &c) {
  JsonValue v;
  switch (c.form()) {
    case Color::Form::None: return v;
    case Color::Form::Nrgba: {
      const Nrgba n = c.components();
      v.set("R", JsonValue::integer(n.r));
      v.set("G", JsonValue::integer(n.g));
      v.set("B", JsonValue::integer(n.b));
      v.set("A", JsonValue::integer(n.a));
      return v;
    }
    case Color::Form::Gray16: v.set("Y", JsonValue::integer(c.gray())); return v;
  }
  return v;
}

JsonValue textStyleJson(const TextStyle &s) {
  JsonValue v = JsonValue::object();
  v.set("Bold", JsonValue::boolean(s.bold));
  v.set("Italic", JsonValue::boolean(s.italic));
  v.set("Monospace", JsonValue::boolean(s.monospace));
  v.set("Symbol", JsonValue::boolean(s.symbol));
  v.set("TabWidth", JsonValue::integer(s.tabWidth));
  v.set("Underline", JsonValue::boolean(s.underline));
  return v;
}

// The registry name of the icon, or the default value when there is no icon.
JsonValue iconJson(const std::optional<IconResource> &icon) {
  return icon ? JsonValue::string(IconName(*icon)) : JsonValue();
}

JsonValue urlValueJson(const std::optional<Url> &url) { return url ? gocompat::urlJson(*url) : JsonValue(); }

// The civil fields and UTC offset are rebuilt as a gocompat time so that its JSON text form is
// used.
JsonValue dateJson(const std::optional<DateTime> &dt) {
  if (!dt) return {};
  const gocompat::DateTime t = gocompat::fromCivil(dt->year, dt->month, dt->day, dt->hour, dt->minute, dt->second,
                                                   dt->nanosecond, dt->utcOffsetSeconds);
  auto text = gocompat::timeJsonText(t);
  // The model holds only valid dates; an invalid one has no text form.
  return text ? JsonValue::string(*text) : JsonValue();
}

// Recursive for lists and paragraphs. Both read seg.items but store them under different keys,
// "Items" and "Texts". A separator gives an empty object.
JsonValue segmentJson(const RichTextSegment &seg) {
  JsonValue v = JsonValue::object();
  switch (seg.kind) {
    case RichTextSegment::Kind::Text: {
      JsonValue &style = v.set("Style", JsonValue::object());
      style.set("Alignment", JsonValue::integer(enumToInt(seg.style.alignment)));
      style.set("ColorName", str(seg.style.colorName));
      style.set("Inline", JsonValue::boolean(seg.style.inlineStyle));
      style.set("SizeName", str(seg.style.sizeName));
      style.set("TextStyle", textStyleJson(seg.style.textStyle));
      v.set("Text", str(seg.text));
      break;
    }
    case RichTextSegment::Kind::Hyperlink:
      v.set("Alignment", JsonValue::integer(enumToInt(seg.alignment)));
      v.set("Text", str(seg.text));
      v.set("URL", urlValueJson(seg.url));
      break;
    case RichTextSegment::Kind::List: {
      JsonValue items;
      for (const auto &item : seg.items) items.push(segmentJson(item));
      v.set("Items", std::move(items));
      v.set("Ordered", JsonValue::boolean(seg.ordered));
      break;
    }
    case RichTextSegment::Kind::Paragraph: {
      JsonValue texts;
      for (const auto &item : seg.items) texts.push(segmentJson(item));
      v.set("Texts", std::move(texts));
      break;
    }
    case RichTextSegment::Kind::Separator: break;
  }
  return v;
}

JsonValue gridStyleJson(const std::optional<TextGridStyle> &style) {
  if (!style) return {};
  JsonValue v = JsonValue::object();
  v.set("TextColor", colorJson(style->textColor));
  v.set("BackgroundColor", colorJson(style->backgroundColor));
  return v;
}

// Each cell stores its rune widened to a 64-bit integer. A row or cell without a style stores the
// default value as its "Style".
JsonValue rowsJson(const std::vector<TextGridRow> &rows) {
  JsonValue list;
  for (const TextGridRow &row : rows) {
    JsonValue r = JsonValue::object();
    JsonValue cells;
    for (const TextGridCell &cell : row.cells) {
      JsonValue c = JsonValue::object();
      c.set("Rune", JsonValue::integer(static_cast<std::int64_t>(cell.rune)));
      c.set("Style", gridStyleJson(cell.style));
      cells.push(std::move(c));
    }
    r.set("Cells", std::move(cells));
    r.set("Style", gridStyleJson(row.style));
    list.push(std::move(r));
  }
  return list;
}

// An action item stores only its icon. Separators and spacers store only their "Type".
JsonValue toolbarItemsJson(const std::vector<ToolbarItem> &items) {
  JsonValue list;
  for (const ToolbarItem &item : items) {
    JsonValue v = JsonValue::object();
    switch (item.kind) {
      case ToolbarItem::Kind::Action: v.set("Icon", iconJson(item.icon)); break;
      case ToolbarItem::Kind::Separator: v.set("Type", str("Separator")); break;
      case ToolbarItem::Kind::Spacer: v.set("Type", str("Spacer")); break;
    }
    list.push(std::move(v));
  }
  return list;
}

// Its only state is the metadata reference, which encode may extend with empty property tables.
class Encoder {
 public:
  explicit Encoder(ObjectMetadata &meta) : meta_(meta) {}

  // Actions are gathered only from an existing table. An object seen for the first time gets an
  // empty table through ensure, so a later encode of the same object finds an empty table, not a
  // missing one.
  JsonValue encode(const ObjectPtr &obj) {
    if (!obj) return {};
    std::string name;
    ObjectProperties actions;
    if (const ObjectProperties *props = meta_.find(*obj)) {
      name = property(*props, "name");
      for (const auto &[key, value] : *props) {
        if (isActionKey(key)) actions.emplace(key, value);
      }
    } else {
      meta_.ensure(*obj);
    }

    switch (recordKind(obj->kind())) {
      case RecordKind::Composite: return compositeRecord(*obj, name);
      case RecordKind::Container: return containerRecord(static_cast<const Container &>(*obj), name);
      case RecordKind::Form: return formRecord(*obj, name);
      case RecordKind::Object: break;
    }
    // Graphics and the spacer carry no actions.
    return objectRecord(*obj, name, isWidget(obj->kind()) ? actions : ObjectProperties{});
  }

 private:
  // encodeWidget: an object record; "Actions" only when there are some.
  JsonValue objectRecord(const Object &obj, std::string_view name, const ObjectProperties &actions) {
    // Room for at most Type, Name, Actions and Struct, written in that order.
    JsonValue rec = JsonValue::object();
    rec.asObject().reserve(4);
    rec.set("Type", str(recordTypeString(obj.kind())));
    if (!name.empty()) rec.set("Name", str(name));
    if (!actions.empty()) {
      JsonValue &a = rec.set("Actions", JsonValue::object());
      for (const auto &[key, value] : actions) a.set(key, str(value));
    }
    // Objects held in fields appear here as their bare field structs, not as full records.
    rec.set("Struct", structOf(obj, false));
    return rec;
  }

  // Composite records carry no actions even when the table holds action keys. Their field children
  // are written as full records, so those children also get metadata tables.
  JsonValue compositeRecord(const Object &obj, std::string_view name) {
    JsonValue rec = JsonValue::object();
    rec.set("Type", str(recordTypeString(obj.kind())));
    if (!name.empty()) rec.set("Name", str(name));
    rec.set("Struct", structOf(obj, true));
    return rec;
  }

  // encodeForm: name only, rows written without names or actions.
  JsonValue formRecord(const Object &obj, std::string_view name) {
    JsonValue rec = JsonValue::object();
    rec.set("Type", str(recordTypeString(obj.kind())));
    if (!name.empty()) rec.set("Name", str(name));
    rec.set("Struct", structOf(obj, false));
    return rec;
  }

  // Members are written in the order Type, Layout, Name, Objects, Properties. Layout is left out
  // when the layout kind has an empty name.
  JsonValue containerRecord(const Container &c, std::string_view name) {
    JsonValue rec = JsonValue::object();
    rec.asObject().reserve(5);
    rec.set("Type", str(recordTypeString(c.kind())));
    const std::string_view layout = layoutKindName(c.layout.kind);
    if (!layout.empty()) rec.set("Layout", str(layout));
    if (!name.empty()) rec.set("Name", str(name));
    JsonValue objects;
    if (!c.objects.empty()) objects = JsonValue::array();
    // Only an array can reserve. With no children, "Objects" stays the default value.
    if (objects.kind() == JsonValue::Kind::Array) objects.asArray().reserve(c.objects.size());
    // Each child goes through encode, so a null child becomes a null element and each child gets
    // its own table.
    for (const ObjectPtr &child : c.objects) objects.push(encode(child));
    rec.set("Objects", std::move(objects));
    // Read after the children: a child's new empty table may rehash the map.
    if (const ObjectProperties *props = meta_.find(c); props && !props->empty()) {
      JsonValue &p = rec.set("Properties", JsonValue::object());
      // Every key is written here, the "name" key included, so the name appears both as "Name" and
      // inside "Properties".
      for (const auto &[key, value] : *props) p.set(key, str(value));
    }
    return rec;
  }

  // The object's fields by its descriptor table. Child objects held in fields
  // are whole records (through encode) in composite records, and only their
  // own fields (a card's content) elsewhere.
  JsonValue structOf(const Object &obj, bool childRecords) {
    // Members follow descriptor order, and each value comes from the descriptor's own read
    // function.
    const auto fields = fieldsOf(obj.kind());
    JsonValue s = JsonValue::object();
    auto &members = s.asObject();
    members.reserve(fields.size());
    // Field names are unique within a kind, so members are appended directly.
    for (const FieldDescriptor &f : fields) members.emplace_back(std::string(f.name), fieldJson(f, f.read(obj), childRecords));
    return s;
  }

  // The scalar cases take their alternative with std::get, which throws if the variant holds
  // another type. The Color, Url, Icon, DateTime, StringList and Object cases check the
  // alternative first and give the default value instead.
  JsonValue fieldJson(const FieldDescriptor &f, const Value &v, bool childRecords) {
    switch (f.type) {
      case FieldType::Bool: return JsonValue::boolean(std::get<bool>(v));
      case FieldType::String:
      case FieldType::ThemeSizeName: return str(std::get<std::string>(v));
      case FieldType::Int:
      case FieldType::Enum: return JsonValue::integer(std::get<std::int64_t>(v));
      case FieldType::Float64: return JsonValue::number(std::get<double>(v));
      // The double is narrowed to float before it is written as a 32-bit number.
      case FieldType::Float32: return JsonValue::number32(static_cast<float>(std::get<double>(v)));
      case FieldType::Color: return std::holds_alternative<Color>(v) ? colorJson(std::get<Color>(v)) : JsonValue();
      case FieldType::Url:
        return std::holds_alternative<Url>(v) ? gocompat::urlJson(std::get<Url>(v)) : JsonValue();
      case FieldType::TextStyle: return textStyleJson(std::get<TextStyle>(v));
      case FieldType::Icon:
        return std::holds_alternative<IconResource>(v) ? JsonValue::string(IconName(std::get<IconResource>(v)))
                                                       : JsonValue();
      case FieldType::DateTime:
        return std::holds_alternative<DateTime>(v) ? dateJson(std::get<DateTime>(v)) : JsonValue();
      case FieldType::StringList: {
        if (!std::holds_alternative<StringList>(v)) return {};
        // Starts from an explicit array, so an empty list writes [], where the other list cases
        // start from a default value.
        JsonValue list = JsonValue::array();
        for (const auto &s : std::get<StringList>(v)) list.push(str(s));
        return list;
      }
      case FieldType::RichTextSegments: {
        JsonValue list;
        for (const auto &seg : std::get<std::vector<RichTextSegment>>(v)) list.push(segmentJson(seg));
        return list;
      }
      case FieldType::TextGridRows: return rowsJson(std::get<std::vector<TextGridRow>>(v));
      case FieldType::ToolbarItems: return toolbarItemsJson(std::get<std::vector<ToolbarItem>>(v));
      case FieldType::FormItems: {
        JsonValue list;
        for (const FormItem &item : std::get<std::vector<FormItem>>(v)) {
          JsonValue row = JsonValue::object();
          row.set("HintText", str(item.hintText));
          row.set("Text", str(item.text));
          // The row widget bypasses encode, so it is written with no name or actions and gets no
          // metadata table.
          row.set("Widget", item.widget ? objectRecord(*item.widget, {}, {}) : JsonValue());
          list.push(std::move(row));
        }
        return list;
      }
      case FieldType::AccordionItems: {
        JsonValue list;
        for (const AccordionItem &item : std::get<std::vector<AccordionItem>>(v)) {
          JsonValue entry = JsonValue::object();
          entry.set("Detail", encode(item.detail));
          entry.set("Title", str(item.title));
          list.push(std::move(entry));
        }
        return list;
      }
      case FieldType::TabItems: {
        JsonValue list;
        for (const TabItem &tab : std::get<std::vector<TabItem>>(v)) {
          JsonValue entry = JsonValue::object();
          entry.set("Content", encode(tab.content));
          // "Icon" is present only when the tab has one.
          if (tab.icon) entry.set("Icon", JsonValue::string(IconName(*tab.icon)));
          entry.set("Text", str(tab.text));
          list.push(std::move(entry));
        }
        return list;
      }
      case FieldType::Object: {
        if (!std::holds_alternative<ObjectPtr>(v)) return {};
        const ObjectPtr &child = std::get<ObjectPtr>(v);
        // A card's content, for example, becomes just its field struct outside composite records.
        return childRecords ? encode(child) : structOf(*child, false);
      }
    }
    // A field type that matches no case is written as the default value.
    return {};
  }

  ObjectMetadata &meta_;
};

}  // namespace

JsonValue EncodeMap(const ObjectPtr &obj, ObjectMetadata &meta) {
  InitOnce();
  // A new Encoder is made for each call, so no state carries over between trees except what is
  // added to meta.
  return Encoder(meta).encode(obj);
}

}  // namespace tarvex::guibuilder
