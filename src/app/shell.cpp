#include "app/shell.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/template_page.h"
#include "platform/error_log.h"
#include "platform/theme_icons.h"
#include "telemetry/feedback/feedback.h"

namespace tarvex::app {

TarvexShell::TarvexShell(studio::TarvexGUI *gui, telemetry::Telemetry &telemetry, platform::Preferences &preferences)
    : g(gui), t(telemetry) {
  platform::bindToPreference(devMode, preferences, QStringLiteral("settings.developer"));
}

void TarvexShell::logError(const QString &reason, const platform::Error &error) {
  platform::logError(reason, error);
  t.Error(error.wrap(reason));
}

void TarvexShell::openDeploy() {
  t.Event(QStringLiteral("deploy.open"));
  g->SaveCurrentEditor();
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

  // Opens the "App Creation" wizard on "Use Template".
  auto *fromTemplate = new QAction(QStringLiteral("Create Project from Template..."), file);
  connect(fromTemplate, &QAction::triggered, this, [this] {
    if (g) showTemplateWizard(*g);
  });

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
  auto *feedback = new QPushButton(QStringLiteral("Feedback"));
  feedback->setIcon(platform::themeIcon(QStringLiteral("question")));
  connect(feedback, &QPushButton::clicked, this, [this] {
    feedback::ShowFeedback(t, *g->gui().services.dialogs, g->window());
  });

  // "Preview" and "Deploy" follow the studio's buttons once the live preview
  // and Deploy exist.
  QList<QPointer<QWidget>> buttons;
  for (QWidget *b : studioButtons) buttons << b;
  devMode.listen(this, [buttons](bool on) {
    for (const QPointer<QWidget> &b : buttons)
      if (b) b->setEnabled(on);
  });
  return QList<QWidget *>{feedback} + studioButtons;
}

}  // namespace tarvex::app
