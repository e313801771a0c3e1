/*
 * Creates new projects from seven built-in template files stored as Qt resources. Each file's text
 * is the caller's override or the built-in text, with "@TOOLKIT@" replaced by a toolkit module
 * path and "%s" filled with the project name, escaped for that file's language or sanitised into a
 * module name. CreateProject checks the name and makes the folder. Unless main.gui.go is
 * overridden, it generates that file from the final main.gui.json text. It then writes the files
 * in a fixed order, and when one fails it removes what it wrote and the folder.
 */
#include "studio/create_project.h"

#include <QFile>

#include "editors/gui_save.h"
#include "gocompat/json_writer.h"
#include "gocompat/quote.h"
#include "model/gui_definition.h"
#include "platform/error_log.h"
#include "platform/storage.h"

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initDefaultProjectResources() { Q_INIT_RESOURCE(default_project); }

namespace tarvex::studio {

namespace storage = platform::storage;
using platform::Address;
using platform::Error;

const QStringList &defaultProjectFiles() {
  // The list is built once; its order matches the `order` list in CreateProject.
  static const QStringList files{
      QStringLiteral("go.mod"),         QStringLiteral("VumoApp.toml"),   QStringLiteral("main.gui.json"),
      QStringLiteral("main.gui.go"),    QStringLiteral("main.go"),        QStringLiteral("app.theme.json"),
      QStringLiteral("app.theme.go")};
  return files;
}

QString builtInFileText(const QString &resourcePath, const QString &toolkitModule) {
  QFile f(resourcePath);
  // An unreadable resource gives an empty string, not an error.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  text.replace(QStringLiteral("@TOOLKIT@"),
               toolkitModule.isEmpty() ? QStringLiteral(TARVEX_TOOLKIT_MODULE) : toolkitModule);
  return text;
}

QString defaultFileText(const QString &fileName, const QString &toolkitModule) {
  // The function-local static runs the resource registration exactly once, before the first
  // resource read, and C++11 makes that initialisation thread-safe.
  static const bool loaded = (initDefaultProjectResources(), true);
  (void)loaded;
  // Names outside the list give empty text without touching the resources.
  if (!defaultProjectFiles().contains(fileName)) return {};
  return builtInFileText(QStringLiteral(":/studio/default_project/") + fileName, toolkitModule);
}

QString formatFileText(const QString &text, const QStringList &arguments) {
  QString out;
  out.reserve(text.size());
  int next = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A "%" as the last character has no verb and is copied as written.
    if (c == QLatin1Char('%') && i + 1 < text.size()) {
      const QChar verb = text.at(i + 1);
      if (verb == QLatin1Char('%')) {
        out += QLatin1Char('%');
        ++i;
        continue;
      }
      // Example: "%s-%s" with {"a"} gives "a-%s", "100%%" gives "100%", and "%d" stays "%d".
      if (verb == QLatin1Char('s') && next < arguments.size()) {
        out += arguments.at(next++);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString escapeTomlString(const QString &name) {
  QString out;
  for (const QChar c : name) {
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\b': out += QStringLiteral("\\b"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\f': out += QStringLiteral("\\f"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out;
}

namespace {

// A quoted literal without its outer quotes.
QString unquote(const std::string &quoted) {
  // The first and last characters are dropped; for example, the quoted form "a\"b" (with its outer
  // quotes) becomes a\"b.
  return QString::fromStdString(quoted.substr(1, quoted.size() - 2));
}

bool isReservedModuleElement(const QString &name) {
  static const QStringList reserved{
      QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
      QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
      QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
      QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
      QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
      QStringLiteral("LPT8"), QStringLiteral("LPT9")};
  // Only the part before the first dot is compared, without regard to case, so "con.txt" and
  // "Com1.x" both match.
  const QString stem = name.section(QLatin1Char('.'), 0, 0);
  for (const QString &r : reserved)
    if (stem.compare(r, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString escapeJsonString(const QString &name) { return unquote(gocompat::jsonString(name.toStdString())); }

QString escapeGoString(const QString &name) { return unquote(gocompat::quote(name.toStdString())); }

QString sanitise(const QString &name) {
  QString out;
  for (const QChar c : name) {
    const ushort u = c.unicode();
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                    u == '.' || u == '_' || u == '~' || u == '+';
    if (ok) {
      out += c;
    } else if (!c.isLowSurrogate()) {  // one "_" per character, not per UTF-16 unit
      out += QLatin1Char('_');
    }
  }
  // This happens only for empty input (or input made only of lone low surrogates), which gives
  // "_".
  if (out.isEmpty()) return QStringLiteral("_");
  if (out.startsWith(QLatin1Char('-'))) out[0] = QLatin1Char('_');
  if (out.endsWith(QLatin1Char('.'))) out[out.size() - 1] = QLatin1Char('_');
  // "~" followed by digits only at the end looks like a short file name.
  int digits = out.size();
  while (digits > 0 && out.at(digits - 1).isDigit()) --digits;
  // For example, "app~12" becomes "app_12" and "~12" becomes "_12"; an all-digit name such as "12"
  // stops at digits 0 and is unchanged.
  if (digits < out.size() && digits > 0 && out.at(digits - 1) == QLatin1Char('~')) out[digits - 1] = QLatin1Char('_');
  // The "_" goes right after the stem; for example, "NUL" becomes "NUL_" and "com1.x" becomes
  // "com1_.x".
  if (isReservedModuleElement(out)) out.insert(out.section(QLatin1Char('.'), 0, 0).size(), QLatin1Char('_'));
  return out;
}

QString fileText(const QString &fileName, const QString &defaultText, const CreationOverrides &files,
                 const QStringList &arguments) {
  // contains() is used so that an override with empty text still replaces the default.
  return formatFileText(files.contains(fileName) ? files.value(fileName) : defaultText, arguments);
}

Error createFile(const QString &fileName, const Address &folder, const QString &defaultText,
                 const CreationOverrides &files, const QStringList &arguments) {
  auto address = storage::child(folder, fileName);
  // A bad child address is returned before anything is written.
  if (!address.ok()) return address.error();
  return storage::createFile(address.value(), fileText(fileName, defaultText, files, arguments).toUtf8());
}

QByteArray windowCodeFor(const QByteArray &guiJson, guibuilder::GoFormatter *formatter) {
  auto window = model::DecodeWindow(guiJson);
  // Failures are logged and give empty bytes, which makes CreateProject fall back to the
  // placeholder text.
  if (!window.ok()) {
    platform::logError(QStringLiteral("Failed to read the new window's definition"), window.error());
    return {};
  }
  const editors::WindowCode code = editors::windowCode(*window.value(), "main", formatter);
  if (code.error) {
    platform::logError(QStringLiteral("Failed to generate the new window's code"), code.error);
    return {};
  }
  return QByteArray::fromStdString(code.text);
}

platform::Result<Address> CreateProject(const QString &name, const Address &parent, const CreationOverrides &files,
                                        guibuilder::GoFormatter *formatter) {
  // The name is checked before anything touches the disk.
  if (Error e = storage::checkName(name)) return e;
  auto folder = storage::child(parent, name);
  if (!folder.ok()) return folder.error();
  if (Error e = storage::makeFolder(folder.value())) return e;

  // Each list holds the "%s" arguments for one file; files given {} have none filled in.
  const QStringList module{sanitise(name)};
  const QStringList toml{escapeTomlString(name)};
  const QStringList json{escapeJsonString(name)};
  const QStringList go{escapeGoString(name)};
  const QList<std::pair<QString, QStringList>> order{
      {QStringLiteral("go.mod"), module},       {QStringLiteral("VumoApp.toml"), toml},
      {QStringLiteral("main.gui.json"), json},  {QStringLiteral("main.gui.go"), {}},
      {QStringLiteral("main.go"), go},          {QStringLiteral("app.theme.json"), {}},
      {QStringLiteral("app.theme.go"), {}}};

  const QString guiGo = QStringLiteral("main.gui.go");
  QByteArray generated;
  if (!files.contains(guiGo)) {
    const QString guiJson = QStringLiteral("main.gui.json");
    // The window code is generated from main.gui.json exactly as it will be written, including its
    // override and the JSON-escaped name.
    generated = windowCodeFor(fileText(guiJson, defaultFileText(guiJson), files, json).toUtf8(), formatter);
  }

  QList<Address> written;
  for (const auto &[file, arguments] : order) {
    Error e;
    // Empty generated code (none needed or generation failed) falls through to createFile, which
    // writes the override or the built-in text.
    if (file == guiGo && !generated.isEmpty()) {
      auto address = storage::child(folder.value(), file);
      e = address.ok() ? storage::createFile(address.value(), generated) : address.error();
    } else {
      e = createFile(file, folder.value(), defaultFileText(file), files, arguments);
    }
    if (e) {
      // Take back what this creation made; the folder was new and holds only
      // these. Best effort: the creation's own error is the one reported.
      for (const Address &a : written) (void)storage::remove(a);
      (void)storage::remove(folder.value());
      return e;
    }
    // Each file written is recorded so that a later failure removes only these files; child()
    // already succeeded for this name inside the write.
    written.append(storage::child(folder.value(), file).value());
  }
  return folder.value();
}

}  // namespace tarvex::studio
