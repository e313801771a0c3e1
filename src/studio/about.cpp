/*
 * Builds the About window. aboutLinks pairs button labels with addresses from webLinks.
 * makeAboutContent stacks the logo, the app's bold name, the version with an optional build
 * number, the description and a centred row of link buttons. showAbout passes that widget to the
 * dialog service on the main window. Each button opens its address through openInBrowser.
 */
#include "studio/about.h"

#include <QApplication>
#include <QMainWindow>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/browser.h"
#include "studio/banner.h"
#include "studio/workspace_host.h"
#include "studio/web_links.h"

namespace tarvex::studio {

QList<AboutLink> aboutLinks() {
  const WebLinks links = webLinks();
  // The order here is the order of the buttons, left to right.
  return {{QStringLiteral("Website"), links.website},
          {QStringLiteral("Support"), links.chatInviteAbout},
          {QStringLiteral("Vumo"), links.toolkitWebsite}};
}

QWidget *makeAboutContent(platform::Browser *browser, platform::Dialogs *dialogs, QWidget *window) {
  auto *content = new QWidget;
  auto *box = new QVBoxLayout(content);
  box->setSpacing(8);
  box->addWidget(makeBannerLogo(), 0, Qt::AlignHCenter);

  auto *name = new QLabel(QCoreApplication::applicationName());
  QFont big = name->font();
  big.setBold(true);
  big.setPixelSize(20);
  name->setFont(big);
  name->setObjectName(QStringLiteral("aboutName"));
  box->addWidget(name, 0, Qt::AlignHCenter);

  QString version = QStringLiteral("Version ") + QCoreApplication::applicationVersion();
  // The build number comes from the "tarvex.build" property on the application object. Without it
  // there is no suffix; with build 57 the label reads "Version 1.2.0 (57)".
  const QVariant build = qApp->property("tarvex.build");
  if (build.isValid()) version += QStringLiteral(" (%1)").arg(build.toInt());
  auto *versionLabel = new QLabel(version);
  versionLabel->setObjectName(QStringLiteral("aboutVersion"));
  box->addWidget(versionLabel, 0, Qt::AlignHCenter);

  auto *description = new QLabel(QString::fromLatin1(kAboutDescription));
  description->setObjectName(QStringLiteral("aboutDescription"));
  box->addWidget(description, 0, Qt::AlignHCenter);

  auto *row = new QHBoxLayout;
  row->addStretch(1);
  for (const AboutLink &link : aboutLinks()) {
    auto *button = new QPushButton(link.label);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setObjectName(QStringLiteral("aboutLink"));
    // The button text takes the palette's link colour, so the flat buttons read as links.
    QPalette linkColours = button->palette();
    linkColours.setColor(QPalette::ButtonText, linkColours.color(QPalette::Link));
    button->setPalette(linkColours);
    // The address is parsed strictly, and the raw string is passed along with the URL.
    const QUrl url(link.address, QUrl::StrictMode);
    // If the window is destroyed before a click, the guarded pointer becomes null instead of
    // dangling.
    QPointer<QWidget> parent(window);
    const QString address = link.address;
    // With content as the context, the connection ends when the content widget is destroyed.
    QObject::connect(button, &QPushButton::clicked, content, [browser, dialogs, parent, url, address] {
      openInBrowser(browser, dialogs, url, parent, address);
    });
    row->addWidget(button);
  }
  row->addStretch(1);
  box->addLayout(row);
  return content;
}

void showAbout(WorkspaceHost &g) {
  const StudioServices &services = g.studioServices();
  // Without a dialog service nothing is built or shown.
  if (!services.dialogs) return;
  services.dialogs->showCustom(
      platform::CustomDialog{QStringLiteral("About ") + QCoreApplication::applicationName(), QStringLiteral("Close"),
                             makeAboutContent(services.browser, services.dialogs, g.mainWindow()), {}},
      g.mainWindow());
}

}  // namespace tarvex::studio
