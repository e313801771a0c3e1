#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace tarvex::platform {
class Browser;
class Dialogs;
}  // namespace tarvex::platform

namespace tarvex::studio {

// The addresses the studio links to. Each is a build setting (CMake cache
// variable of the same name) that an environment variable of the same name
// overrides at run time:
//   TARVEX_WEBSITE          the product's web site (help pages, About)
//   TARVEX_CHAT_INVITE      community chat invitation (Help menu)
//   TARVEX_CHAT_INVITE_ABOUT community chat invitation (About window)
//   TARVEX_TOOLKIT_WEBSITE  the toolkit's web site (About window)
struct WebLinks {
  QString website;
  QString chatInvite;
  QString chatInviteAbout;
  QString toolkitWebsite;
};

// The addresses in force: environment first, then the build's values.
WebLinks webLinks();

// Opens the address in the user's web browser. When that fails (not an
// address, no browser, the browser refused it) the error dialog on `window`
// names the address (`text`, else the address's text form) and the reason.
void openInBrowser(platform::Browser *browser, platform::Dialogs *dialogs, const QUrl &url, QWidget *window,
                   const QString &text = {});

// A page of the product's web site: the site's address followed by `path`
// ("/help/newproject"), with no doubled "/".
QString websitePage(const QString &path);

}  // namespace tarvex::studio
