#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tarvex::platform {
class Browser;
class Dialogs;
}  // namespace tarvex::platform

namespace tarvex::studio {

class WorkspaceHost;

inline constexpr const char *kAboutDescription = "A low-code app builder using the Vumo toolkit";

struct AboutLink {
  QString label;
  QString address;
};

// The About window's links in order: "Website", "Support" and the toolkit's
// name, from the address settings.
QList<AboutLink> aboutLinks();

// The About window's content: the app's icon, name, version and build, the
// description and the links, which open through `browser`; a link that can't
// be opened is shown in the error dialog on `window`.
QWidget *makeAboutContent(platform::Browser *browser, platform::Dialogs *dialogs, QWidget *window);

// Shows the About window on the main window.
void showAbout(WorkspaceHost &g);

}  // namespace tarvex::studio
