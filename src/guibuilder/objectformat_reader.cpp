/*
 * Rebuilds a tree of model objects from the JSON a save writes. When an ObjectMetadata is given,
 * it also records each object's design-time properties (name, layout settings, actions) there.
 * Decoder::decodeMap dispatches on the "Type" member. Plain containers, tabs, scrolls and splits
 * are built by hand, with their children read through child, while graphics and widgets have their
 * "Struct" members written through the field table by decodeFields. A depth counter shared by
 * decodeMap and nested caps recursion at kMaxRecordDepth and sets a flag that DecodeMap reports.
 * The other two entry points pass no metadata, so store records nothing for them.
 */
#include "guibuilder/objectformat_reader.h"

#include <QString>
#include <cmath>

#include "gocompat/rfc3339.h"
#include "gocompat/utf8.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/layouts.h"
#include "platform/error_log.h"
#include "vumo/convert.h"
#include "vumo/fields.h"

namespace tarvex::guibuilder {

using namespace vumo;

namespace {

constexpr const char *kParseError = "failed to parse object from JSON";

// The length is passed explicitly, so embedded NUL bytes are kept.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Any non-object yields null, so lookups on arrays, strings or null need no type check first and
// can be chained.
const Json *member(const Json &obj, const char *key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const std::string *textMember(const Json &obj, const char *key) {
  const Json *v = member(obj, key);
  return v && v->is_string() ? v->get_ptr<const std::string *>() : nullptr;
}

// Integer JSON numbers are converted to double as well, so every numeric field goes through one
// path.
std::optional<double> numberOf(const Json &v) {
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

std::optional<double> numberMember(const Json &obj, const char *key) {
  const Json *v = member(obj, key);
  return v ? numberOf(*v) : std::nullopt;
}

bool isTrue(const Json &obj, const char *key) {
  const Json *v = member(obj, key);
  return v && v->is_boolean() && v->get<bool>();
}

// Go's %v of a JSON value, for log lines.
std::string display(const Json &v) {
  if (v.is_null()) return "<nil>";
  if (v.is_string()) return v.get<std::string>();
  // Invalid UTF-8 in strings is replaced instead of making dump throw.
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// decodeTextStyle: only Bold, Italic, Monospace and TabWidth are read.
TextStyle textStyleOf(const Json &v) {
  TextStyle s;
  s.bold = isTrue(v, "Bold");
  s.italic = isTrue(v, "Italic");
  s.monospace = isTrue(v, "Monospace");
  if (auto n = numberMember(v, "TabWidth")) s.tabWidth = toInt64(*n).value_or(0);
  return s;
}

// A colour object: {"Y"} alone is a 16-bit grey; otherwise a straight 8-bit
// colour, transparent black to begin with, whose R, G, B, A are set from numbers.
Color colorOf(const Json &v) {
  // Any of R, G, B or A makes the object an 8-bit colour, even when Y is also present. Example:
  // {"Y": 32768} gives gray16(32768), and {"G": 255} gives R 0, G 255, B 0, A 0. A Y that toUint16
  // rejects gives transparent black.
  const bool hasRgba = member(v, "R") || member(v, "G") || member(v, "B") || member(v, "A");
  if (!hasRgba) {
    if (auto y = numberMember(v, "Y")) {
      if (auto grey = toUint16(*y)) return Color::gray16(*grey);
    }
  }
  auto component = [&](const char *key) -> std::uint8_t {
    auto n = numberMember(v, key);
    // A missing component, or one that toUint8 rejects, reads as 0.
    return n ? toUint8(*n).value_or(0) : 0;
  };
  return Color::nrgba(component("R"), component("G"), component("B"), component("A"));
}

// A text segment's style, every member that the writer writes, so that a
// segment read back writes the same again.
RichTextStyle richTextStyleOf(const Json &v) {
  RichTextStyle style;
  if (auto n = numberMember(v, "Alignment")) {
    // The number is limited to 0–2 before the cast, so only those three alignments can be stored.
    if (auto a = toIntInRange(*n, 0, 2)) style.alignment = static_cast<TextAlign>(*a);
  }
  if (const std::string *s = textMember(v, "ColorName")) style.colorName = *s;
  style.inlineStyle = isTrue(v, "Inline");
  if (const std::string *s = textMember(v, "SizeName")) style.sizeName = *s;
  if (const Json *ts = member(v, "TextStyle"); ts && ts->is_object()) style.textStyle = textStyleOf(*ts);
  return style;
}

// A non-object reads as no style. An object gives a style whose colours are set only where they
// are given as objects.
std::optional<TextGridStyle> gridStyleOf(const Json &v) {
  if (!v.is_object()) return std::nullopt;
  TextGridStyle s;
  if (const Json *c = member(v, "TextColor"); c && c->is_object()) s.textColor = colorOf(*c);
  if (const Json *c = member(v, "BackgroundColor"); c && c->is_object()) s.backgroundColor = colorOf(*c);
  return s;
}

std::vector<TextGridRow> rowsOf(const Json &list) {
  std::vector<TextGridRow> rows;
  // Every row and cell is kept even when it is not an object: member then returns null, giving an
  // empty row or a default cell.
  for (const Json &r : list) {
    TextGridRow row;
    if (const Json *cells = member(r, "Cells"); cells && cells->is_array()) {
      for (const Json &c : *cells) {
        TextGridCell cell;
        if (auto n = numberMember(c, "Rune")) {
          // Numbers outside the code points (and surrogates) read as U+FFFD.
          const auto rune = toIntInRange(*n, 0, gocompat::kMaxRune + 1).value_or(0);
          cell.rune = gocompat::validRune(static_cast<char32_t>(rune)) ? static_cast<char32_t>(rune) : gocompat::kRuneError;
        }
        if (const Json *style = member(c, "Style")) cell.style = gridStyleOf(*style);
        row.cells.push_back(std::move(cell));
      }
    }
    if (const Json *style = member(r, "Style")) row.style = gridStyleOf(*style);
    rows.push_back(std::move(row));
  }
  return rows;
}

// decodeFromMap for an address: text and boolean members by name; "User" and
// members of another JSON type are skipped.
Url urlOf(const Json &v) {
  Url u;
  // A member of the wrong JSON type leaves that field at its default and does not reject the whole
  // address.
  auto text = [&](const char *key, std::string &field) {
    if (const std::string *s = textMember(v, key)) field = *s;
  };
  auto flag = [&](const char *key, bool &field) {
    if (const Json *b = member(v, key); b && b->is_boolean()) field = b->get<bool>();
  };
  text("Scheme", u.scheme);
  text("Opaque", u.opaque);
  text("Host", u.host);
  text("Path", u.path);
  text("RawPath", u.rawPath);
  flag("OmitHost", u.omitHost);
  flag("ForceQuery", u.forceQuery);
  text("RawQuery", u.rawQuery);
  text("Fragment", u.fragment);
  text("RawFragment", u.rawFragment);
  return u;
}

// The layout named by a container's "Layout", made by the layout table from
// the container's properties. A missing name or one outside the table reads
// as "VBox" (a vertical box, "dir" vertical, and "layout" VBox unless the
// table names one), so reading what a save writes gives the same table again.
void applyLayout(Container &c, const std::string *name, ObjectProperties &props) {
  const LayoutInfo *info = name ? findLayout(*name) : nullptr;
  if (!info || !info->Create) {
    info = findLayout("VBox");
    // try_emplace leaves an existing "layout" alone, so a stored unknown name stays in the
    // properties while the VBox layout is built. effectiveLayoutName later reads that name as VBox
    // too.
    props.try_emplace("layout", "VBox");
  }
  c.layout = info && info->Create ? info->Create(c, props) : Layout::of(LayoutKind::VBox);
}

class Decoder {
 public:
  explicit Decoder(ObjectMetadata *meta) : meta_(meta) {}

  // Records read through child and accordion details pass through here, and form widgets pass
  // through nested; together they bound the recursion. Past the limit, a record becomes a null
  // object with an error, and the tooDeep flag stays set for the rest of the decode.
  DecodeResult decodeMap(const Json &m) {
    if (depth_ >= kMaxRecordDepth) {
      tooDeep_ = true;
      return {nullptr, "object nesting too deep"};
    }
    ++depth_;
    DecodeResult r = decodeMapAt(m);
    --depth_;
    return r;
  }

  // A missing "Type" is logged. An unknown type or a failed Create returns null without a log. A
  // missing "Struct" is logged, but the object is still returned with its defaults, and field
  // errors are logged, not returned.
  ObjectPtr decodeWidget(const Json &m) {
    const std::string *type = textMember(m, "Type");
    if (!type) {
      platform::logStandard(QStringLiteral("Failed to detect type of object"));
      return nullptr;
    }
    const WidgetInfo *info = Lookup(*type);
    if (!info || !info->Create) return nullptr;
    ObjectPtr obj = info->Create();
    if (!obj) return nullptr;
    if (const Json *fields = member(m, "Struct")) {
      std::string err = decodeFields(*obj, *fields);
      if (!err.empty()) platform::logError(QStringLiteral("Failed to handle type ") + q(*type), platform::Error(q(err)));
    } else {
      platform::logError(QStringLiteral("Struct was not found in JSON data"));
    }
    return obj;
  }

  // Each member is handled on its own: unknown names are logged and skipped, and a bad member
  // never stops the rest. Problems are gathered into one text joined by "; ", which is empty when
  // all went well. DateTime members that fail to parse are only logged and add nothing to it.
  std::string decodeFields(Object &target, const Json &fields) {
    if (!fields.is_object()) return "struct is not an object";
    std::string errors;
    auto note = [&](std::string e) {
      if (!errors.empty()) errors += "; ";
      errors += e;
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string &name = it.key();
      const Json &v = it.value();
      const FieldDescriptor *f = findField(target.kind(), name);
      if (!f) {
        platform::logError(QStringLiteral("Field ") + q(name) + QStringLiteral(" is not valid"));
        continue;
      }
      if (f->type == FieldType::Object) {
        // A card's content carries no type, so it can't be rebuilt.
        if (name == "Content") note("unsupported object type");
        continue;
      }
      if (f->type == FieldType::DateTime) {
        std::optional<gocompat::DateTime> t;
        if (v.is_string()) t = gocompat::parseRfc3339(v.get_ref<const std::string &>()).time;
        if (!t) {
          platform::logError(QStringLiteral("Failed parse time ") + q(display(v)));
          continue;
        }
        // The civil fields come from toCivil in the parsed time's own offset, and that offset is
        // stored alongside them, so wall-clock time and zone stay together.
        const gocompat::CivilTime c = gocompat::toCivil(*t);
        const DateTime dt{static_cast<std::int32_t>(c.year), c.month, c.day, c.hour, c.minute, c.second,
                          c.nanosecond, t->offsetSeconds};
        WriteResult r = f->write(target, dt);
        if (!r.written()) note(r.message);
        continue;
      }
      // A value that can't be read adds an error unless skipsSilently covers it. Either way, the
      // field keeps its current value.
      std::optional<Value> value = valueFor(*f, v);
      if (!value) {
        if (!skipsSilently(*f, v)) note("field " + name + ": cannot read a " + std::string(fieldTypeName(f->type)));
        continue;
      }
      WriteResult r = f->write(target, *value);
      if (!r.written()) note(r.message);
    }
    return errors;
  }

 private:
  // Members that leave the field unchanged without an error: nulls for fields
  // that hold no value then, and icon names the registry lacks.
  static bool skipsSilently(const FieldDescriptor &f, const Json &v) {
    // For Icon every unreadable value is silent, null or not; for Url, Color and ThemeSizeName
    // only null is.
    switch (f.type) {
      case FieldType::Url:
      case FieldType::Color:
      case FieldType::ThemeSizeName:
      case FieldType::Icon: return v.is_null() || f.type == FieldType::Icon;
      default: return false;
    }
  }

  // The model value of a member for the field, or none when the member can't
  // be read as one.
  std::optional<Value> valueFor(const FieldDescriptor &f, const Json &v) {
    switch (f.type) {
      case FieldType::Bool:
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
      case FieldType::String:
      case FieldType::ThemeSizeName:
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
      case FieldType::Int:
      case FieldType::Enum:
      case FieldType::Float64:
      case FieldType::Float32:
        // The field's write checks the range: integers and 32-bit numbers are
        // clamped, enumerations truncated toward zero.
        if (auto n = numberOf(v)) return *n;
        return std::nullopt;
      case FieldType::Color:
        if (v.is_object()) return colorOf(v);
        return std::nullopt;
      case FieldType::Url:
        if (v.is_object()) return urlOf(v);
        return std::nullopt;
      case FieldType::TextStyle:
        if (v.is_object()) return textStyleOf(v);
        return std::nullopt;
      case FieldType::Icon:
        if (v.is_string()) {
          if (auto icon = iconResource(v.get_ref<const std::string &>())) return *icon;
        }
        return std::nullopt;
      // Null writes Null, which is distinct from an empty list. A single non-string element
      // rejects the whole list.
      case FieldType::StringList: {
        if (v.is_null()) return Null{};
        if (!v.is_array()) return std::nullopt;
        StringList list;
        for (const Json &e : v) {
          if (!e.is_string()) return std::nullopt;
          list.push_back(e.get<std::string>());
        }
        return list;
      }
      // Elements lacking a Style or Text still give a segment, with a default style or empty text,
      // so the segment count matches the array length.
      case FieldType::RichTextSegments: {
        if (!v.is_array() && !v.is_null()) return std::nullopt;
        std::vector<RichTextSegment> segments;
        if (v.is_array()) {
          for (const Json &e : v) {
            const Json *s = member(e, "Style");
            const RichTextStyle style = s ? richTextStyleOf(*s) : RichTextStyle{};
            const std::string *text = textMember(e, "Text");
            segments.push_back(RichTextSegment::textSegment(text ? *text : std::string(), style));
          }
        }
        return segments;
      }
      // Null reads as no rows, while any value that is neither an array nor null is rejected.
      case FieldType::TextGridRows:
        if (v.is_null()) return std::vector<TextGridRow>{};
        if (v.is_array()) return rowsOf(v);
        return std::nullopt;
      case FieldType::ToolbarItems: {
        if (!v.is_array() && !v.is_null()) return std::nullopt;
        std::vector<ToolbarItem> items;
        if (v.is_array()) {
          // Non-object elements are dropped. Any "Type" member, whatever its value, makes a
          // separator or a spacer, and only the text "Separator" gives a separator. Without
          // "Type", the item is an action whose icon is empty when the name is missing or unknown
          // to iconResource.
          for (const Json &e : v) {
            if (!e.is_object()) continue;
            if (const Json *type = member(e, "Type")) {
              items.push_back(type->is_string() && type->get_ref<const std::string &>() == "Separator"
                                  ? ToolbarItem::separator()
                                  : ToolbarItem::spacer());
              continue;
            }
            const std::string *icon = textMember(e, "Icon");
            items.push_back(ToolbarItem::action(icon ? iconResource(*icon) : std::nullopt));
          }
        }
        return items;
      }
      case FieldType::FormItems: {
        if (!v.is_array() && !v.is_null()) return std::nullopt;
        std::vector<FormItem> items;
        if (v.is_array()) {
          for (const Json &e : v) {
            if (!e.is_object()) continue;
            items.push_back(formItem(e));
          }
        }
        return items;
      }
      case FieldType::AccordionItems: {
        if (!v.is_array() && !v.is_null()) return std::nullopt;
        std::vector<AccordionItem> items;
        if (v.is_array()) {
          for (const Json &e : v) {
            if (!e.is_object()) continue;
            items.push_back(accordionItem(e));
          }
        }
        return items;
      }
      // These kinds are never read here: decodeMapAt reads tab items itself, and decodeFields
      // handles DateTime and Object before calling this.
      case FieldType::TabItems:
      case FieldType::DateTime:
      case FieldType::Object: return std::nullopt;
    }
    return std::nullopt;
  }

  // decodeFormItem: the row widget through decodeWidget, without a table.
  FormItem formItem(const Json &e) {
    FormItem item;
    if (const std::string *s = textMember(e, "HintText")) item.hintText = *s;
    if (const std::string *s = textMember(e, "Text")) item.text = *s;
    // Without a table the widget is read through decodeWidget, so its name and actions are not
    // kept; nested still counts the depth.
    if (const Json *w = member(e, "Widget"); w && w->is_object()) item.widget = nested([&] { return decodeWidget(*w); });
    return item;
  }

  // decodeAccordionItem. The detail is a whole record (the writer encodes it
  // as one), so it is read like any other child and keeps its children,
  // name and actions.
  AccordionItem accordionItem(const Json &e) {
    AccordionItem item;
    if (const std::string *s = textMember(e, "Title")) item.title = *s;
    if (const Json *b = member(e, "Open"); b && b->is_boolean()) item.open = b->get<bool>();
    if (const Json *d = member(e, "Detail"); d && d->is_object()) {
      // A detail that fails to decode, or one past the depth limit, leaves the item without a
      // detail.
      item.detail = meta_ ? decodeMap(*d).object : nested([&] { return decodeWidget(*d); });
    }
    return item;
  }

  template <class F>
  ObjectPtr nested(F f) {
    if (depth_ >= kMaxRecordDepth) {
      tooDeep_ = true;
      return nullptr;
    }
    ++depth_;
    ObjectPtr obj = f();
    --depth_;
    return obj;
  }

  // Non-objects and records that fail to decode both give null. container skips such children,
  // while tabs, scroll and split store them as empty content.
  ObjectPtr child(const Json &v) {
    if (!v.is_object()) return nullptr;
    return decodeMap(v).object;
  }

  // Without metadata, the properties are discarded.
  void store(const Object &obj, ObjectProperties props) {
    if (meta_) meta_->set(obj, std::move(props));
  }

  static void setName(ObjectProperties &props, const Json &m) {
    // Only a text "Name" is kept; a value of any other type leaves no name.
    if (const std::string *name = textMember(m, "Name")) props["name"] = *name;
  }

  DecodeResult decodeMapAt(const Json &m) {
    const std::string *typePtr = textMember(m, "Type");
    const std::string type = typePtr ? *typePtr : std::string();
    static const Json emptyStruct = Json::object();
    const Json *fieldsPtr = member(m, "Struct");
    // A missing or non-object "Struct" reads as empty, so the hand-built types below keep their
    // defaults.
    const Json &fields = fieldsPtr && fieldsPtr->is_object() ? *fieldsPtr : emptyStruct;

    if (type == "*vumo.Container") return container(m);

    if (type == "*container.AppTabs") {
      auto tabs = make<AppTabs>();
      if (const Json *items = member(fields, "Items"); items && items->is_array()) {
        for (const Json &e : *items) {
          if (!e.is_object()) continue;
          TabItem tab;
          if (const std::string *s = textMember(e, "Text")) tab.text = *s;
          if (const std::string *icon = textMember(e, "Icon")) tab.icon = iconResource(*icon);
          if (const Json *c = member(e, "Content")) tab.content = child(*c);
          tabs->items.push_back(std::move(tab));
        }
      }
      // As in the toolkit, a tabs container with tabs has one selected.
      if (!tabs->items.empty()) tabs->selectedIndex = 0;
      ObjectProperties props;
      setName(props, m);
      store(*tabs, std::move(props));
      // This is read after the default selection. The allowed range is -1 to the tab count, and a
      // result equal to the count keeps the first tab selected. Example: three tabs and
      // SelectedIndex 1 select the second tab, and -1 selects none.
      if (auto index = numberMember(fields, "SelectedIndex")) {
        const auto count = static_cast<std::int64_t>(tabs->items.size());
        const std::int64_t i = toIntInRange(*index, -1, count).value_or(-1);
        if (i < count) tabs->selectedIndex = i;
      }
      return {tabs, {}};
    }

    if (type == "*container.Scroll") {
      auto scroll = make<Scroll>();
      if (auto d = numberMember(fields, "Direction")) {
        writeField(*scroll, "Direction", *d);  // an unknown direction keeps the default
      }
      if (const Json *c = member(fields, "Content")) scroll->content = child(*c);
      ObjectProperties props;
      setName(props, m);
      store(*scroll, std::move(props));
      return {scroll, {}};
    }

    if (type == "*container.Split") {
      auto split = make<Split>();
      if (const Json *h = member(fields, "Horizontal"); h && h->is_boolean()) split->horizontal = h->get<bool>();
      if (auto offset = numberMember(fields, "Offset")) writeField(*split, "Offset", *offset);
      if (const Json *c = member(fields, "Leading")) split->leading = child(*c);
      if (const Json *c = member(fields, "Trailing")) split->trailing = child(*c);
      ObjectProperties props;
      setName(props, m);
      store(*split, std::move(props));
      return {split, {}};
    }

    // Graphics report field errors in the result, while widgets below only log them through
    // decodeWidget.
    if (auto kind = kindFromTypeString(type); kind && isGraphic(*kind)) {
      ObjectPtr obj = makeObject(*kind);
      std::string err = decodeFields(*obj, fields);
      ObjectProperties props;
      setName(props, m);
      store(*obj, std::move(props));
      return {obj, err};
    }

    ObjectPtr obj = decodeWidget(m);
    // A widget that can't be made is a parse error. One made with field errors still succeeds.
    if (!obj) return {nullptr, kParseError};
    ObjectProperties props;
    setName(props, m);
    // Actions are copied after the name, so an action keyed "name" replaces it. Non-text action
    // values are skipped.
    if (const Json *actions = member(m, "Actions"); actions && actions->is_object()) {
      for (auto it = actions->begin(); it != actions->end(); ++it) {
        if (it.value().is_string()) props[it.key()] = it.value().get<std::string>();
      }
    }
    store(*obj, std::move(props));
    return {obj, {}};
  }

  DecodeResult container(const Json &m) {
    auto c = make<Container>();
    ObjectProperties props;
    const std::string *layout = textMember(m, "Layout");
    if (layout) props["layout"] = *layout;
    // Stored properties are copied after "Layout" and may replace its "layout" key. The direction
    // below is set from the "Layout" member itself and overrides any stored "dir".
    if (const Json *stored = member(m, "Properties"); stored && stored->is_object()) {
      for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (it.value().is_string()) props[it.key()] = it.value().get<std::string>();
      }
    }
    if (layout && *layout == "HBox") props["dir"] = "horizontal";
    if (layout && *layout == "VBox") props["dir"] = "vertical";

    if (const Json *objects = member(m, "Objects"); objects && objects->is_array()) {
      for (const Json &e : *objects) {
        // Null entries and children that fail to decode are left out, so child indices, such as
        // stored Border edges, count only the kept children.
        if (e.is_null()) continue;
        if (ObjectPtr obj = child(e)) c->objects.push_back(std::move(obj));
      }
    }
    // The layout is built after the children are read, since borderLayout takes the container and
    // its children. It is chosen by the "Layout" member, not by a stored "layout" property.
    applyLayout(*c, layout, props);
    // The name is set last, so "Name" wins over any "name" in the stored properties.
    setName(props, m);
    store(*c, std::move(props));
    return {c, {}};
  }

 public:
  bool tooDeep() const { return tooDeep_; }

 private:
  ObjectMetadata *meta_;
  // Shared by decodeMap and nested; each increment is matched by a decrement when the call
  // returns.
  int depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

DecodeResult DecodeMap(const Json &m, ObjectMetadata &meta) {
  InitOnce();
  Decoder decoder(&meta);
  // A fresh decoder for each call starts with depth 0 and a clear flag. tooDeep is copied into the
  // result after the whole tree is read.
  DecodeResult r = decoder.decodeMap(m);
  r.tooDeep = decoder.tooDeep();
  return r;
}

ObjectPtr decodeWidget(const Json &m) {
  InitOnce();
  // Without metadata, no names, layout settings or actions are recorded.
  return Decoder(nullptr).decodeWidget(m);
}

std::string decodeFields(Object &target, const Json &fields) {
  InitOnce();
  return Decoder(nullptr).decodeFields(target, fields);
}

}  // namespace tarvex::guibuilder
