/*
 * Builds telemetry report strings with a small printf-like formatter that query-escapes values and
 * passes RawQuery values through as they are. Each report function supplies values in the order
 * its format's verbs consume them; the platform pair is built from the Go-style OS and
 * architecture names.
 */
#include "telemetry/report_format.h"

#include "gocompat/go_platform.h"
#include "platform/query_escape.h"

namespace tarvex::telemetry {

// Example: "a=%s&n=%d" with {"x y", 5} gives "a=", then the escaped "x y", then "&n=5". A missing
// value reads as an empty QVariant, so %d prints 0.
QString formatReport(const char *format, const QVariantList &values) {
  QString out;
  int next = 0;
  for (const char *p = format; *p; ++p) {
    // A '%' at the very end is copied literally.
    if (*p != '%' || !p[1]) {
      out += QLatin1Char(*p);
      continue;
    }
    const char verb = *++p;
    if (verb == '%') {
      out += QLatin1Char('%');
      continue;
    }
    // Only non-"%%" verbs consume a value.
    const QVariant value = values.value(next++);
    if (verb == 'd') {
      out += QString::number(value.toLongLong());
    } else if (value.userType() == qMetaTypeId<RawQuery>()) {
      out += value.value<RawQuery>().text;
    } else {
      out += platform::queryEscape(value.toString());
    }
  }
  return out;
}

QString platformQuery() {
  const auto name = [](std::string_view s) { return QLatin1String(s.data(), int(s.size())); };
  return QStringLiteral("os=%1&arch=%2").arg(name(gocompat::goOS()), name(gocompat::goArch()));
}

QString sessionReport(const QString &session, const QString &appID, const QString &user) {
  // The platform pair goes in as a RawQuery, so its '&' and '=' stay unescaped.
  return formatReport(kSessionFormat, {session, appID, user, QVariant::fromValue(RawQuery{platformQuery()})});
}

QString eventReport(const QString &name, const QString &session) {
  return formatReport(kEventFormat, {name, session});
}

QString errorReport(const QString &detail, const QString &stack, const QString &session) {
  return formatReport(kErrorFormat, {detail, stack, session});
}

QString feedbackReport(Feeling feeling, const QString &detail, const QString &session) {
  // The feeling goes in as its integer value, so a %d verb prints its number.
  return formatReport(kFeedbackFormat, {static_cast<int>(feeling), detail, session});
}

QString sessionEndReport(const QString &session) { return formatReport(kSessionEndFormat, {session}); }

}  // namespace tarvex::telemetry
