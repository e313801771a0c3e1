/*
 * Reads and writes the window definition file as JSON. DecodeWindow parses the first value, checks
 * the shape of every screen before building anything, reads the window settings, then decodes each
 * screen's object tree through the object format reader into the window's shared property tables.
 * encodeWindowText builds the document the other way round, putting screens kept in their read
 * form back unchanged, and EncodeWindow writes that text out in full. newWindowHead and
 * newWindowTail frame the object text of a new one-screen file.
 */
#include "model/gui_definition.h"

#include "gocompat/json_decode.h"
#include "gocompat/json_read.h"
#include "gocompat/parse_number.h"
#include "guibuilder/objectformat_reader.h"
#include "guibuilder/objectformat_writer.h"

namespace tarvex::model {

using gocompat::JsonValue;
using guibuilder::Json;
using platform::Error;

namespace {

Error tooDeepError() {
  return Error(QStringLiteral("the design is nested more than %1 objects deep, more than the studio can open")
                   .arg(guibuilder::kMaxRecordDepth));
}

Error shapeError(const char *what) { return Error(QStringLiteral("not a GUI definition: ") + QLatin1String(what)); }

// "width" and "height": a number cut toward zero, or a text holding a whole
// decimal number (anything else in a text gives 0).
std::optional<float> sizeSetting(const Json &v) {
  // Numbers are cut toward zero: 12.9 gives 12 and -3.7 gives -3.
  if (v.is_number()) return static_cast<float>(gocompat::truncateToInt64(v.get<double>()));
  if (v.is_string()) {
    auto r = gocompat::atoi(v.get_ref<const std::string &>());
    // A text such as "140", as a new file writes it, gives 140; one that atoi refuses, such as
    // "14.5", gives 0 and is not an error.
    return r.ok() ? static_cast<float>(r.value) : 0.0f;
  }
  return std::nullopt;
}

Error readSettings(const Json &meta, Window &w) {
  if (!meta.is_object()) return shapeError("\"Metadata\" is not an object");
  // Keys other than the five settings are ignored.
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
      // A false flag leaves the field at its default, false.
      if (v.get<bool>()) (key == "fixedsize" ? w.FixedSize : w.FullScreen) = true;
    }
  }
  return {};
}

}  // namespace

platform::Result<WindowPtr> DecodeWindow(const QByteArray &data) {
  gocompat::JsonDecodeResult parsed = gocompat::decodeFirstJsonValue(
      std::string_view(data.constData(), static_cast<std::size_t>(data.size())), kMaxJsonDepth);
  if (!parsed.ok()) return Error(QString::fromStdString(parsed.error));
  const Json &doc = parsed.value;

  if (!doc.is_object()) return shapeError("the top level is not an object");
  auto screens = doc.find("Screens");
  if (screens == doc.end() || !screens->is_array()) return shapeError("no \"Screens\" array");
  // Every screen is checked before any is decoded, so a shape error returns before any object tree
  // is built.
  for (const Json &s : *screens) {
    if (!s.is_object()) return shapeError("a screen is not an object");
    auto obj = s.find("Object");
    if (obj == s.end() || !obj->is_object()) return shapeError("a screen's \"Object\" is not an object");
  }

  auto window = std::make_shared<Window>();
  // Metadata is optional; without it the settings stay unset.
  if (auto meta = doc.find("Metadata"); meta != doc.end()) {
    if (Error e = readSettings(*meta, *window)) return e;
  }
  for (std::size_t i = 0; i < screens->size(); ++i) {
    const Json &s = (*screens)[i];
    auto screen = std::make_shared<Screen>();
    // Every screen decodes into the same window->Metadata, so property tables gather across
    // screens.
    const guibuilder::DecodeResult decoded = guibuilder::DecodeMap(s.at("Object"), window->Metadata);
    // The edited screen must be whole: a save would drop what wasn't read.
    if (i == 0 && decoded.tooDeep) return tooDeepError();
    screen->Object = decoded.object;
    // Screens after the first, and a screen whose object can't be read, are
    // written back exactly as they were read.
    if (i > 0 || !screen->Object) screen->original = gocompat::toJsonValue(s, false);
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
  // Settings are written only when set; a height of 140.7 is written as the integer 140.
  if (window.Height != 0) settings.set("height", JsonValue::integer(gocompat::truncateToInt64(window.Height)));
  if (!window.Title.isEmpty()) settings.set("title", JsonValue::string(window.Title.toStdString()));
  if (window.Width != 0) settings.set("width", JsonValue::integer(gocompat::truncateToInt64(window.Width)));

  JsonValue &screens = doc.set("Screens", JsonValue::array());
  for (const ScreenPtr &screen : window.Screens) {
    // Null screen pointers are left out of the file.
    if (!screen) continue;
    if (screen->original) {
      screens.push(*screen->original);
      continue;
    }
    JsonValue &s = screens.push(JsonValue::object());
    s.set("Object", guibuilder::EncodeMap(screen->Object, window.Metadata));
    s.set("Name", JsonValue::string(screen->Name.toStdString()));
  }

  // The product block is always written with version "1", whatever window.Tarvex holds.
  doc.set("Tarvex", JsonValue::object()).set("Version", JsonValue::string("1"));

  gocompat::JsonResult r = gocompat::marshalJsonIndent(doc);
  if (!r.ok()) return Error(QString::fromStdString(r.error));
  QByteArray bytes;
  // One byte more than the text, for the final line feed.
  bytes.reserve(static_cast<int>(r.text.size()) + 1);
  bytes.append(r.text.data(), static_cast<int>(r.text.size()));
  bytes.append('\n');
  return bytes;
}

Error EncodeWindow(Window &window, QIODevice &writer) {
  auto text = encodeWindowText(window);
  if (!text.ok()) return text.error();
  const QByteArray &bytes = text.value();
  qint64 done = 0;
  // A device may take fewer bytes than offered, so writing repeats from where it stopped; a call
  // that writes nothing or fails ends it with the device's message.
  while (done < bytes.size()) {
    const qint64 n = writer.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return Error(writer.errorString().isEmpty() ? QStringLiteral("write failed") : writer.errorString());
    done += n;
  }
  return {};
}

// Window sizes are written as texts here, which sizeSetting reads through atoi; the caller places
// the screen's object text between head and tail.
QByteArray newWindowHead() {
  return QByteArrayLiteral(
      "{\n"
      "  \"Tarvex\": {\n"
      "    \"Version\": \"1\"\n"
      "  },\n"
      "  \"Metadata\": {\n"
      "    \"height\": \"140\",\n"
      "    \"width\": \"200\"\n"
      "  },\n"
      "  \"Screens\": [\n"
      "    {\n"
      "      \"Object\": ");
}

QByteArray newWindowTail() { return QByteArrayLiteral("\n    }\n  ]\n}\n"); }

}  // namespace tarvex::model
