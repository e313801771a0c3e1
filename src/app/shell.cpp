/*
 * Adds the shell's features around the studio widget: error reports to the log and telemetry, the
 * Deploy dialog, the preview overlay, menu entries and banner buttons. Developer mode is an
 * observable preference. setupMenu and actions subscribe to it to show the Developer menu and to
 * enable the studio's own buttons. setupMenu expects the studio's menu bar, with File as the first
 * entry and the Developer menu as the second.
 */
#include "app/shell.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/template_page.h"
#include "platform/error_log.h"
#include "platform/http_client.h"
#include "platform/theme_icons.h"
#include "telemetry/feedback/feedback.h"

namespace tarvex::app {

namespace {

// A built-in picture drawn in the theme's foreground colour.
QIcon foregroundIcon(const QString &path) {
  QPixmap picture = QIcon(path).pixmap(48, 48);
  QPainter painter(&picture);
  // SourceIn keeps the picture's alpha and replaces every colour with the fill, so the shape takes
  // the theme's text colour.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(picture.rect(), QApplication::palette().color(QPalette::WindowText));
  painter.end();
  return QIcon(picture);
}

platform::Browser &desktopBrowser() {
  // Used only when the studio services carry no browser; there is one instance for the process.
  static platform::DesktopBrowser browser;
  return browser;
}

}  // namespace

TarvexShell::TarvexShell(studio::TarvexGUI *gui, telemetry::Telemetry &telemetry, platform::Preferences &preferences)
    : g(gui),
      t(telemetry),
      deployer(new deploy::Deployer(deploy::DeploySettings::fromBuild(), platform::defaultHttpClient(),
                                    gui->gui().studioServices().browser ? *gui->gui().studioServices().browser
                                                                        : desktopBrowser(),
                                    *gui->gui().studioServices().dialogs, &telemetry, platform::taskRunner(), this)) {
  platform::bindToPreference(devMode, preferences, QStringLiteral("settings.developer"));
}

void TarvexShell::logError(const QString &reason, const platform::Error &error) {
  platform::logError(reason, error);
  t.Error(error.wrap(reason));
}

void TarvexShell::openDeploy() {
  t.Event(QStringLiteral("deploy.open"));
  g->SaveCurrentEditor();
  deployer->showDeploy(g->Project(), g->window());
}

preview::PreviewOverlay *TarvexShell::showPreview(const model::ProjectPtr &project, QMainWindow *window) {
  if (!project || !window) return nullptr;
  t.Event(QStringLiteral("preview"));
  preview::PreviewContent content = preview::loadPreview(*project);
  // Load problems are reported one by one, and the overlay is still shown with whatever content
  // was built.
  for (const preview::PreviewProblem &problem : content.problems) logError(problem.reason, problem.error);
  auto *overlay = new preview::PreviewOverlay(std::move(content), window);
  overlay->coverParent();
  overlay->show();
  return overlay;
}

void TarvexShell::setupMenu(QMainWindow *window) {
  QMenuBar *bar = window->menuBar();
  const QList<QAction *> menus = bar->actions();
  // Without a File menu and a second bar entry, the bar is left unchanged.
  if (menus.size() < 2 || !menus[0]->menu()) return;
  QMenu *file = menus[0]->menu();

  auto *developerMode = new QAction(QStringLiteral("Developer mode"), file);
  developerMode->setCheckable(true);
  developerMode->setChecked(devMode.get());
  connect(developerMode, &QAction::triggered, this, [this, developerMode] {
    // The state is toggled from devMode rather than from the action's check mark, and the check
    // mark is then set to match.
    devMode.set(!devMode.get());
    developerMode->setChecked(devMode.get());
  });

  // Opens the "App Creation" wizard on "Use Template".
  auto *fromTemplate = new QAction(QStringLiteral("Create Project from Template..."), file);
  connect(fromTemplate, &QAction::triggered, this, [this] {
    if (g) showTemplateWizard(*g);
  });

  const QList<QAction *> items = file->actions();
  // value(3) is null when File has fewer than four items, and insertAction with a null target
  // appends.
  file->insertAction(items.value(3), fromTemplate);
  file->addSeparator();
  file->addAction(developerMode);

  developerMenu_ = menus[1]->menu();
  // The Developer entry is taken off the bar here; the listener below puts it back at the end
  // while developer mode is on.
  bar->removeAction(menus[1]);
  QAction *developerEntry = menus[1];
  devMode.listen(this, [bar, developerEntry](bool on) {
    // Removing first keeps the entry from appearing twice when the mode turns on while it is
    // already shown.
    bar->removeAction(developerEntry);
    if (on) bar->addAction(developerEntry);
  });
}

QList<QWidget *> TarvexShell::actions(const QList<QWidget *> &studioButtons) {
  // The buttons have no parent; the caller's layout takes them over.
  auto *feedback = new QPushButton(QStringLiteral("Feedback"));
  feedback->setIcon(platform::themeIcon(QStringLiteral("question")));
  connect(feedback, &QPushButton::clicked, this, [this] {
    feedback::ShowFeedback(t, *g->gui().studioServices().dialogs, g->window());
  });

  auto *deployButton = new QPushButton(QStringLiteral("Deploy"));
  deployButton->setIcon(foregroundIcon(QStringLiteral(":/app/deploy.svg")));
  connect(deployButton, &QPushButton::clicked, this, [this] { openDeploy(); });

  auto *previewButton = new QPushButton(QStringLiteral("Preview"));
  previewButton->setIcon(foregroundIcon(QStringLiteral(":/app/preview.svg")));
  connect(previewButton, &QPushButton::clicked, this, [this] {
    g->SaveCurrentEditor();
    showPreview(g->Project(), g->window());
  });

  QList<QPointer<QWidget>> buttons;
  // QPointers let the listener skip studio buttons that were destroyed before a later mode change.
  for (QWidget *b : studioButtons) buttons << b;
  devMode.listen(this, [buttons](bool on) {
    for (const QPointer<QWidget> &b : buttons)
      if (b) b->setEnabled(on);
  });
  return QList<QWidget *>{feedback} + studioButtons + QList<QWidget *>{previewButton, deployButton};
}

}  // namespace tarvex::app
