/*
 * Resolves the addresses the studio links to and opens them. Each address comes from an
 * environment variable and falls back to the compiled-in value of the same name. websitePage joins
 * the resolved site with a path, and openInBrowser reports a failure through the dialogs service
 * when one is given.
 */
#include "studio/web_links.h"

#include <QtGlobal>

#include "platform/browser.h"
#include "platform/dialogs.h"

namespace tarvex::studio {

namespace {

QString setting(const char *variable, const char *built) {
  const QString fromEnvironment = qEnvironmentVariable(variable);
  // An empty variable counts as unset, so TARVEX_WEBSITE set to "" still gives the build's value.
  return fromEnvironment.isEmpty() ? QString::fromUtf8(built) : fromEnvironment;
}

}  // namespace

WebLinks webLinks() {
  return WebLinks{setting("TARVEX_WEBSITE", TARVEX_WEBSITE), setting("TARVEX_CHAT_INVITE", TARVEX_CHAT_INVITE),
                  setting("TARVEX_CHAT_INVITE_ABOUT", TARVEX_CHAT_INVITE_ABOUT),
                  setting("TARVEX_TOOLKIT_WEBSITE", TARVEX_TOOLKIT_WEBSITE)};
}

void openInBrowser(platform::Browser *browser, platform::Dialogs *dialogs, const QUrl &url, QWidget *window,
                   const QString &text) {
  // With no browser, nothing happens and no error is shown.
  if (!browser) return;
  platform::Error error;
  // A relative address such as "help" has no scheme, so it is rejected before it reaches the
  // browser.
  if (!url.isValid() || url.scheme().isEmpty())
    error = platform::Error(QStringLiteral("not a valid address"));
  else
    error = browser->open(url);
  if (!error || !dialogs) return;
  const QString address = text.isEmpty() ? url.toString() : text;
  dialogs->showError(error.wrap(QStringLiteral("Could not open ") + address + QStringLiteral(" in the web browser")),
                     window);
}

QString websitePage(const QString &path) {
  QString base = webLinks().website;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return path.startsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

}  // namespace tarvex::studio
