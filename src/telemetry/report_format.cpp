#include "telemetry/report_format.h"

#include "gocompat/url.h"

namespace tarvex::telemetry {

QString queryEscape(const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  return QString::fromStdString(gocompat::queryEscape(std::string_view(utf8.constData(), utf8.size())));
}

QString formatReport(const char *format, const QVariantList &values) {
  QString out;
  int next = 0;
  for (const char *p = format; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += QLatin1Char(*p);
      continue;
    }
    const char verb = *++p;
    if (verb == '%') {
      out += QLatin1Char('%');
      continue;
    }
    const QVariant value = values.value(next++);
    if (verb == 'd') {
      out += QString::number(value.toLongLong());
    } else if (value.userType() == qMetaTypeId<RawQuery>()) {
      out += value.value<RawQuery>().text;
    } else {
      out += queryEscape(value.toString());
    }
  }
  return out;
}

QString platformQuery() {
#if defined(Q_OS_MACOS)
  const char *os = "darwin";
#elif defined(Q_OS_WIN)
  const char *os = "windows";
#elif defined(Q_OS_FREEBSD)
  const char *os = "freebsd";
#else
  const char *os = "linux";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  const char *arch = "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  const char *arch = "arm64";
#elif defined(__i386__) || defined(_M_IX86)
  const char *arch = "386";
#elif defined(__arm__)
  const char *arch = "arm";
#elif defined(__riscv) && __riscv_xlen == 64
  const char *arch = "riscv64";
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const char *arch = "ppc64le";
#else
#error "Go has no name known here for this processor"
#endif
  return QStringLiteral("os=%1&arch=%2").arg(QLatin1String(os), QLatin1String(arch));
}

QString sessionReport(const QString &session, const QString &appID, const QString &user) {
  return formatReport(kSessionFormat, {session, appID, user, QVariant::fromValue(RawQuery{platformQuery()})});
}

QString eventReport(const QString &name, const QString &session) {
  return formatReport(kEventFormat, {name, session});
}

QString errorReport(const QString &detail, const QString &stack, const QString &session) {
  return formatReport(kErrorFormat, {detail, stack, session});
}

QString feedbackReport(Feeling feeling, const QString &detail, const QString &session) {
  return formatReport(kFeedbackFormat, {static_cast<int>(feeling), detail, session});
}

QString sessionEndReport(const QString &session) { return formatReport(kSessionEndFormat, {session}); }

}  // namespace tarvex::telemetry
