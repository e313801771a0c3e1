#include "app/shell.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/error_log.h"

namespace tarvex::app {

TarvexShell::TarvexShell(studio::TarvexGUI *gui, platform::Preferences &preferences) : g(gui) {
  platform::bindToPreference(devMode, preferences, QStringLiteral("settings.developer"));
}

void TarvexShell::logError(const QString &reason, const platform::Error &error) {
  platform::logError(reason, error);
  // The telemetry client sends "reason: error" as an error report here once it exists.
}

void TarvexShell::setupMenu(QMainWindow *window) {
  QMenuBar *bar = window->menuBar();
  const QList<QAction *> menus = bar->actions();
  if (menus.size() < 2 || !menus[0]->menu()) return;
  QMenu *file = menus[0]->menu();

  auto *developerMode = new QAction(QStringLiteral("Developer mode"), file);
  developerMode->setCheckable(true);
  developerMode->setChecked(devMode.get());
  connect(developerMode, &QAction::triggered, this, [this, developerMode] {
    devMode.set(!devMode.get());
    developerMode->setChecked(devMode.get());
  });

  // Opens the "App Creation" wizard on "Use Template" once the templates exist;
  // until then it is shown disabled.
  auto *fromTemplate = new QAction(QStringLiteral("Create Project from Template..."), file);
  fromTemplate->setEnabled(false);

  const QList<QAction *> items = file->actions();
  file->insertAction(items.value(3), fromTemplate);
  file->addSeparator();
  file->addAction(developerMode);

  developerMenu_ = menus[1]->menu();
  bar->removeAction(menus[1]);
  QAction *developerEntry = menus[1];
  devMode.listen(this, [bar, developerEntry](bool on) {
    bar->removeAction(developerEntry);
    if (on) bar->addAction(developerEntry);
  });
}

QList<QWidget *> TarvexShell::actions(const QList<QWidget *> &studioButtons) {
  // "Feedback" goes first, and "Preview" and "Deploy" after the studio's
  // buttons, once telemetry, the live preview and Deploy exist.
  QList<QPointer<QWidget>> buttons;
  for (QWidget *b : studioButtons) buttons << b;
  devMode.listen(this, [buttons](bool on) {
    for (const QPointer<QWidget> &b : buttons)
      if (b) b->setEnabled(on);
  });
  return studioButtons;
}

}  // namespace tarvex::app
