#include "model/gui_definition.h"

#include "gocompat/json_read.h"
#include "gocompat/parse_number.h"
#include "gocompat/utf8.h"
#include "guibuilder/objectformat_reader.h"
#include "guibuilder/objectformat_writer.h"

namespace tarvex::model {

using gocompat::JsonValue;
using guibuilder::Json;
using platform::Error;

namespace {

Error shapeError(const char *what) { return Error(QStringLiteral("not a GUI definition: ") + QLatin1String(what)); }

// Each byte that is not part of valid UTF-8 becomes U+FFFD, as Go's decoder
// reads strings; nothing is copied when the text is valid.
std::string validUtf8(const QByteArray &data) {
  const std::string_view s(data.constData(), static_cast<std::size_t>(data.size()));
  std::string out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const gocompat::DecodedRune d = gocompat::decodeRune(s, i);
    if (d.rune == gocompat::kRuneError && d.size == 1) {
      out.append(s.substr(copied, i - copied));
      out += "\xEF\xBF\xBD";
      copied = ++i;
      continue;
    }
    i += d.size;
  }
  if (copied == 0 && out.empty()) return std::string(s);
  out.append(s.substr(copied));
  return out;
}

// The first JSON value of the text: for an object or array, up to its
// closing bracket (the rest is not read, as Go's decoder reads one value);
// the whole text otherwise, which the parser then judges. Nesting beyond
// kMaxJsonDepth is found here, before anything is built.
struct FirstValue {
  std::string_view text;
  bool tooDeep = false;
};

FirstValue firstValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  if (i == s.size() || (s[i] != '{' && s[i] != '[')) return {s};
  int depth = 0;
  bool inString = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonDepth) return {s, true};
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return {s.substr(0, i + 1)};
    }
  }
  return {s};
}

// One parse of the text, numbers beyond float64 refused as Go refuses them.
platform::Result<Json> parseDocument(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::out_of_range &e) {
    return Error(QStringLiteral("json: cannot unmarshal a number beyond float64: ") + QString::fromUtf8(e.what()));
  } catch (const Json::exception &e) {
    return Error(QString::fromUtf8(e.what()));
  }
}

// "width" and "height": a number cut toward zero, or a text holding a whole
// decimal number (anything else in a text gives 0).
std::optional<float> sizeSetting(const Json &v) {
  if (v.is_number()) return static_cast<float>(gocompat::truncateToInt64(v.get<double>()));
  if (v.is_string()) {
    auto r = gocompat::atoi(v.get_ref<const std::string &>());
    return r.ok() ? static_cast<float>(r.value) : 0.0f;
  }
  return std::nullopt;
}

Error readSettings(const Json &meta, Window &w) {
  if (!meta.is_object()) return shapeError("\"Metadata\" is not an object");
  for (auto it = meta.begin(); it != meta.end(); ++it) {
    const std::string &key = it.key();
    const Json &v = it.value();
    if (key == "width" || key == "height") {
      auto size = sizeSetting(v);
      if (!size) return shapeError("a window size is not a number");
      (key == "width" ? w.Width : w.Height) = *size;
    } else if (key == "title") {
      if (!v.is_string()) return shapeError("\"title\" is not a text");
      w.Title = QString::fromStdString(v.get<std::string>());
    } else if (key == "fixedsize" || key == "fullscreen") {
      if (!v.is_boolean()) return shapeError("a window flag is not a boolean");
      if (v.get<bool>()) (key == "fixedsize" ? w.FixedSize : w.FullScreen) = true;
    }
  }
  return {};
}

}  // namespace

platform::Result<WindowPtr> DecodeWindow(const QByteArray &data) {
  const std::string text = validUtf8(data);
  const FirstValue first = firstValue(text);
  if (first.tooDeep) return Error(QStringLiteral("exceeded max depth"));
  platform::Result<Json> parsed = parseDocument(first.text);
  if (!parsed.ok()) return parsed.error();
  const Json &doc = parsed.value();

  if (!doc.is_object()) return shapeError("the top level is not an object");
  auto screens = doc.find("Screens");
  if (screens == doc.end() || !screens->is_array()) return shapeError("no \"Screens\" array");
  for (const Json &s : *screens) {
    if (!s.is_object()) return shapeError("a screen is not an object");
    auto obj = s.find("Object");
    if (obj == s.end() || !obj->is_object()) return shapeError("a screen's \"Object\" is not an object");
  }

  auto window = std::make_shared<Window>();
  if (auto meta = doc.find("Metadata"); meta != doc.end()) {
    if (Error e = readSettings(*meta, *window)) return e;
  }
  for (std::size_t i = 0; i < screens->size(); ++i) {
    const Json &s = (*screens)[i];
    auto screen = std::make_shared<Screen>();
    screen->Object = guibuilder::DecodeMap(s.at("Object"), window->Metadata).object;
    if (i > 0) screen->original = gocompat::toJsonValue(s, false);
    window->Screens.push_back(std::move(screen));
  }
  return window;
}

platform::Result<WindowPtr> DecodeWindow(QIODevice &reader) {
  if (!reader.isReadable()) return Error(QStringLiteral("the GUI definition can't be read: device not open for reading"));
  return DecodeWindow(reader.readAll());
}

platform::Result<QByteArray> encodeWindowText(Window &window) {
  JsonValue doc = JsonValue::object();

  JsonValue &settings = doc.set("Metadata", JsonValue::object());
  if (window.FixedSize) settings.set("fixedsize", JsonValue::boolean(true));
  if (window.FullScreen) settings.set("fullscreen", JsonValue::boolean(true));
  if (window.Height != 0) settings.set("height", JsonValue::integer(gocompat::truncateToInt64(window.Height)));
  if (!window.Title.isEmpty()) settings.set("title", JsonValue::string(window.Title.toStdString()));
  if (window.Width != 0) settings.set("width", JsonValue::integer(gocompat::truncateToInt64(window.Width)));

  JsonValue &screens = doc.set("Screens", JsonValue::array());
  for (const ScreenPtr &screen : window.Screens) {
    if (!screen) continue;
    if (screen->original) {
      screens.push(*screen->original);
      continue;
    }
    JsonValue &s = screens.push(JsonValue::object());
    s.set("Object", guibuilder::EncodeMap(screen->Object, window.Metadata));
    s.set("Name", JsonValue::string(screen->Name.toStdString()));
  }

  doc.set("Tarvex", JsonValue::object()).set("Version", JsonValue::string("1"));

  gocompat::JsonResult r = gocompat::marshalJsonIndent(doc);
  if (!r.ok()) return Error(QString::fromStdString(r.error));
  r.text.push_back('\n');
  return QByteArray::fromStdString(r.text);
}

Error EncodeWindow(Window &window, QIODevice &writer) {
  auto text = encodeWindowText(window);
  if (!text.ok()) return text.error();
  const QByteArray &bytes = text.value();
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = writer.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return Error(writer.errorString().isEmpty() ? QStringLiteral("write failed") : writer.errorString());
    done += n;
  }
  return {};
}

}  // namespace tarvex::model
