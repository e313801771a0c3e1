#include "studio/main_menu.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/browser.h"
#include "studio/about.h"
#include "studio/workspace_host.h"
#include "studio/recent.h"
#include "studio/web_links.h"

namespace tarvex::studio {

namespace {

// An item that stays where it is put (no move into an application menu).
QAction *addItem(QMenu *menu, const QString &text, const char *shortcut = nullptr) {
  QAction *a = menu->addAction(text);
  a->setMenuRole(QAction::NoRole);
  if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  return a;
}

}  // namespace

std::function<void()> menuURLAction(platform::Browser *browser, platform::Dialogs *dialogs, QWidget *window,
                                    const QString &address) {
  const QUrl url(address, QUrl::StrictMode);
  QPointer<QWidget> parent(window);
  return [browser, dialogs, parent, url, address] { openInBrowser(browser, dialogs, url, parent, address); };
}

void makeRecentsMenu(WorkspaceHost &g, QMenu *submenu) {
  submenu->clear();
  const StudioServices &services = g.studioServices();
  if (!services.preferences) return;
  for (const Recent &entry : ListRecents(*services.preferences)) {
    QAction *item = submenu->addAction(entry.Name);
    item->setMenuRole(QAction::NoRole);
    const platform::Address folder = entry.Dir;
    QObject::connect(item, &QAction::triggered, g.context(), [&g, folder] { g.OpenProject(folder); });
  }
}

QMenuBar *makeMainMenu(WorkspaceHost &g, MenuActions &m) {
  auto *bar = new QMenuBar;
  // Items whose feature isn't built yet are shown disabled.
  auto pending = [](QAction *a) { a->setEnabled(false); };

  // "Ctrl" is Qt's name for the primary modifier: Command on macOS.
  QMenu *file = bar->addMenu(QStringLiteral("File"));
  m.open = addItem(file, QStringLiteral("Open Project"));
  QObject::connect(m.open, &QAction::triggered, g.context(), [&g] { g.openProjectDialog(); });
  auto *recents = new QMenu(QStringLiteral("Recents"), file);
  m.recents = addItem(file, QStringLiteral("Recent Projects"));
  m.recents->setMenu(recents);
  // Read when the submenu opens, so it shows the list as it is now (the
  // project listener runs before an opened project is recorded).
  QObject::connect(recents, &QMenu::aboutToShow, g.context(), [&g, recents] { makeRecentsMenu(g, recents); });
  m.create = addItem(file, QStringLiteral("Create Project..."));
  pending(m.create);
  file->addSeparator();
  m.save = addItem(file, QStringLiteral("Save"), "Ctrl+S");
  QObject::connect(m.save, &QAction::triggered, g.context(), [&g] { g.saveFromMenu(); });
  file->addSeparator();
  m.about = addItem(file, QStringLiteral("About"));
  QObject::connect(m.about, &QAction::triggered, g.context(), [&g] { showAbout(g); });

  QMenu *developer = bar->addMenu(QStringLiteral("Developer"));
  m.run = addItem(developer, QStringLiteral("Run"), "Ctrl+R");
  pending(m.run);
  m.install = addItem(developer, QStringLiteral("Install"), "Ctrl+I");
  pending(m.install);
  developer->addSeparator();
  m.terminal = addItem(developer, QStringLiteral("Show Terminal..."), "Ctrl+T");
  pending(m.terminal);

  QMenu *help = bar->addMenu(QStringLiteral("Help"));
  platform::Browser *browser = g.studioServices().browser;
  const struct {
    const char *text;
    QString address;
  } helpItems[] = {
      {"Creating a project", websitePage(QStringLiteral("/help/newproject"))},
      {"Arranging widgets", websitePage(QStringLiteral("/help/gui/container"))},
      {"Connecting with code", websitePage(QStringLiteral("/help/code/connecting"))},
  };
  for (const auto &item : helpItems)
    QObject::connect(addItem(help, QString::fromLatin1(item.text)), &QAction::triggered, g.context(),
                     menuURLAction(browser, g.studioServices().dialogs, g.mainWindow(), item.address));
  help->addSeparator();
  QObject::connect(addItem(help, QStringLiteral("Support on Slack")), &QAction::triggered, g.context(),
                   menuURLAction(browser, g.studioServices().dialogs, g.mainWindow(), webLinks().chatInvite));

  // The menu's project listener: the open project's entry takes its current
  // app name, and the submenu is rebuilt.
  g.Project().AddListener([&g, recents](const model::ProjectPtr &p) {
    if (g.studioServices().preferences) UpdateRecent(p, *g.studioServices().preferences);
    makeRecentsMenu(g, recents);
  });
  return bar;
}

}  // namespace tarvex::studio
