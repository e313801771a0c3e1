#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/dialogs.h"
#include "selfupdate/config.h"
#include "selfupdate/dialogs/update_dialogs.h"

class QMainWindow;

namespace tarvex::selfupdate {
class Updater;
}  // namespace tarvex::selfupdate

namespace tarvex::studio {
class TarvexGUI;
}  // namespace tarvex::studio

namespace tarvex::app {

class TarvexShell;

// Where updates come from: the update server's base address (the build
// setting TARVEX_UPDATE_SERVER, which the environment variable of the same
// name overrides) and the Ed25519 key that signs them (the build setting
// TARVEX_UPDATE_PUBLIC_KEY only). Either one empty turns updates off.
struct UpdateSettings {
  QString baseAddress;
  QByteArray publicKey;  // 32 bytes, or empty
};
UpdateSettings updateSettings();

// The studio's unsaved edits, for the restart question: whether any open
// editor holds some, and saving every edited editor, a failure shown in the
// error dialog as File › Save shows it.
selfupdate::UnsavedWork unsavedWork(studio::TarvexGUI *gui, platform::Dialogs &dialogs, QMainWindow &window);

// The address of the newest executable under the base address, as a template.
QString updateAddressTemplate(const QString &baseAddress);

// The running engine and its dialogs. Destroying it answers an open question
// "No", ends a download in progress and waits for the engine's task.
class SelfUpdate {
 public:
  SelfUpdate(std::unique_ptr<selfupdate::UpdateDialogs> dialogs, std::shared_ptr<selfupdate::Updater> updater);
  ~SelfUpdate();

  // Answers an open question "No" and asks the engine to end (a download in
  // progress is closed), without waiting for it: the destructor waits.
  void stop();

 private:
  std::unique_ptr<selfupdate::UpdateDialogs> dialogs_;
  std::shared_ptr<selfupdate::Updater> updater_;
};

// Sets up the self-update engine: one check now, then one 12 hours after the
// end of each check, with questions that answer themselves after 60 seconds.
// Returns nothing when updates are off (said once in the log) or the set-up
// failed (logged as "Error while setting up update manager"). `source`
// replaces the update server (tests).
std::unique_ptr<SelfUpdate> selfManage(QMainWindow &window, TarvexShell &shell, platform::Dialogs &dialogs,
                                       const UpdateSettings &settings,
                                       std::shared_ptr<selfupdate::Source> source = {});

}  // namespace tarvex::app
