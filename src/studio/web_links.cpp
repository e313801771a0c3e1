#include "studio/web_links.h"

#include <QtGlobal>

namespace tarvex::studio {

namespace {

QString setting(const char *variable, const char *built) {
  const QString fromEnvironment = qEnvironmentVariable(variable);
  return fromEnvironment.isEmpty() ? QString::fromUtf8(built) : fromEnvironment;
}

}  // namespace

WebLinks webLinks() {
  return WebLinks{setting("TARVEX_WEBSITE", TARVEX_WEBSITE), setting("TARVEX_CHAT_INVITE", TARVEX_CHAT_INVITE),
                  setting("TARVEX_CHAT_INVITE_ABOUT", TARVEX_CHAT_INVITE_ABOUT),
                  setting("TARVEX_TOOLKIT_WEBSITE", TARVEX_TOOLKIT_WEBSITE)};
}

QString websitePage(const QString &path) {
  QString base = webLinks().website;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return path.startsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

}  // namespace tarvex::studio
