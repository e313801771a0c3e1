#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/deploy/deploy.h"
#include "app/preview/preview_overlay.h"
#include "platform/error.h"
#include "platform/observable.h"
#include "studio/tarvex_gui.h"
#include "telemetry/telemetry.h"

class QMainWindow;

namespace tarvex::app {

// The shell's record for the whole run: the studio widget, the telemetry
// client and developer mode (bound to the preference "settings.developer").
class TarvexShell : public QObject {
  Q_OBJECT
 public:
  TarvexShell(studio::TarvexGUI *gui, telemetry::Telemetry &t, platform::Preferences &preferences);

  // Reports a background failure: the reason and the error go to the error
  // log, and "reason: error" is sent as a telemetry error report.
  void logError(const QString &reason, const platform::Error &error);

  // The shell's menu additions: "Create Project from Template..." after the
  // File menu's first three items, "Developer mode" at its end, and the
  // Developer menu shown (last) only in developer mode.
  void setupMenu(QMainWindow *window);

  // The banner hook: "Feedback" (opens the feedback dialog), the studio's
  // own buttons (Run, Install), which developer mode enables and disables,
  // "Preview" and "Deploy"; Preview and Deploy save the selected editor
  // first.
  QList<QWidget *> actions(const QList<QWidget *> &studioButtons);

  // The Deploy button's tap: the "deploy.open" event, the selected editor
  // is saved, then the Deploy dialog opens for the current project.
  void openDeploy();

  // The live preview of the project over the whole window: sends the
  // "preview" event, reports what failed to load through logError and adds
  // the overlay to the window. None without a project.
  preview::PreviewOverlay *showPreview(const model::ProjectPtr &project, QMainWindow *window);

  studio::TarvexGUI *g;
  telemetry::Telemetry &t;
  platform::ObservableBool devMode;
  deploy::Deployer *deployer;  // child of this record

 private:
  QPointer<QMenu> developerMenu_;
};

}  // namespace tarvex::app
