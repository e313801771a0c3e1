/*
 * Fills a download-address template with the names of the running platform. currentPlatform
 * gathers the OS and architecture names from gocompat, ".exe" as the extension on Windows builds,
 * and the executable's file name. expandURLTemplate scans the template for "{{ }}" actions,
 * honours the trim markers and comments, and looks each field up through evaluate. Any unclosed
 * action, bad comment or unknown field makes it return the template unchanged. replaceURLTemplate
 * chains the two.
 */
#include "selfupdate/url_template.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "gocompat/go_platform.h"
#include "selfupdate/osext.h"

namespace tarvex::selfupdate {

namespace {

bool isSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// The value of one action's text (between the delimiters, trim markers
// removed), or none when it isn't a field of the data.
std::optional<QString> evaluate(QString action, const PlatformNames &data) {
  // The caller passes the action with its inner spaces, so "{{ .OS }}" and "{{.OS}}" both match
  // here.
  action = action.trimmed();
  if (action == QLatin1String(".OS")) return data.OS;
  if (action == QLatin1String(".Arch")) return data.Arch;
  if (action == QLatin1String(".Ext")) return data.Ext;
  if (action == QLatin1String(".Executable")) return data.Executable;
  if (action == QLatin1String(".")) {
    // The whole data prints in braces with single spaces between fields, so an empty Ext shows as
    // two spaces in a row, as in "{linux amd64  app}".
    return QStringLiteral("{%1 %2 %3 %4}").arg(data.OS, data.Arch, data.Ext, data.Executable);
  }
  return std::nullopt;
}

}  // namespace

PlatformNames currentPlatform() {
  // Builds the string from pointer and length, so the view need not be null-terminated.
  const auto name = [](std::string_view s) { return QString::fromLatin1(s.data(), int(s.size())); };
  PlatformNames names{name(gocompat::goOS()), name(gocompat::goArch()), {}, {}};
#if defined(_WIN32)
  names.Ext = QStringLiteral(".exe");
#endif
  // The real path is tried first; the first process argument is used only when that lookup fails.
  const platform::Result<QString> real = getExecutableRealPath();
  if (real.ok()) {
    names.Executable = QFileInfo(real.value()).fileName();
  } else {
    const QStringList args = processArguments();
    // With no arguments either, Executable stays empty.
    if (!args.isEmpty()) names.Executable = QFileInfo(args.first()).fileName();
  }
  return names;
}

QString expandURLTemplate(const QString &templ, const PlatformNames &data) {
  QString out;
  int i = 0;
  while (i < templ.size()) {
    // Each pass copies the literal text up to the next "{{", then handles one action, or copies
    // the rest and stops when none is left.
    const int open = templ.indexOf(QLatin1String("{{"), i);
    if (open < 0) {
      out += templ.mid(i);
      break;
    }
    QString text = templ.mid(i, open - i);
    int start = open + 2;
    // "{{- " trims the spaces before the action.
    if (templ.mid(start, 2) == QLatin1String("- ") || (templ.mid(start, 1) == QLatin1String("-") && start + 1 < templ.size() && isSpace(templ[start + 1]))) {
      while (!text.isEmpty() && isSpace(text.back())) text.chop(1);
      // Only the '-' is skipped; the space after it stays in the action and is removed by
      // trimming. For example, "a  {{- .OS}}" gives "a" followed by the OS name.
      start += 1;
    }
    out += text;
    const int close = templ.indexOf(QLatin1String("}}"), start);
    // Output built so far is discarded and the whole input is returned.
    if (close < 0) return templ;  // unclosed action
    int end = close;
    bool trimAfter = false;
    // " -}}" needs a space before the dash, as in "{{.OS -}}"; the length check keeps end - 2
    // inside the action. "{{.OS-}}" is not a trim marker and fails as an unknown field.
    if (end - start >= 2 && templ[end - 1] == QLatin1Char('-') && isSpace(templ[end - 2])) {
      trimAfter = true;
      end -= 1;
    }
    const QString action = templ.mid(start, end - start);
    const QString trimmed = action.trimmed();
    if (trimmed.startsWith(QLatin1String("/*"))) {
      if (!trimmed.endsWith(QLatin1String("*/")) || trimmed.size() < 4) return templ;
    } else {
      const std::optional<QString> value = evaluate(action, data);
      // An unknown field fails the whole expansion.
      if (!value) return templ;
      out += *value;
    }
    // Scanning resumes just past "}}", or past the following whitespace when " -}}" asked for it.
    i = close + 2;
    if (trimAfter) {
      while (i < templ.size() && isSpace(templ[i])) ++i;
    }
  }
  return out;
}

QString replaceURLTemplate(const QString &templ) { return expandURLTemplate(templ, currentPlatform()); }

}  // namespace tarvex::selfupdate
