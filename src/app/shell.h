#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/error.h"
#include "platform/observable.h"
#include "studio/tarvex_gui.h"

class QMainWindow;

namespace tarvex::app {

// The shell's record for the whole run: the studio widget and developer mode
// (bound to the preference "settings.developer").
class TarvexShell : public QObject {
  Q_OBJECT
 public:
  explicit TarvexShell(studio::TarvexGUI *gui, platform::Preferences &preferences);

  // Reports a background failure: the reason and the error go to the error log.
  void logError(const QString &reason, const platform::Error &error);

  // The shell's menu additions: "Create Project from Template..." after the
  // File menu's first three items, "Developer mode" at its end, and the
  // Developer menu shown (last) only in developer mode.
  void setupMenu(QMainWindow *window);

  // The banner hook: developer mode enables the studio's own buttons (Run,
  // Install) and disables them when off.
  QList<QWidget *> actions(const QList<QWidget *> &studioButtons);

  studio::TarvexGUI *g;
  platform::ObservableBool devMode;

 private:
  QPointer<QMenu> developerMenu_;
};

}  // namespace tarvex::app
