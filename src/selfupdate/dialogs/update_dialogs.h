#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "selfupdate/config.h"

namespace tarvex::selfupdate {

// The unsaved work that a restart must not throw away. Both run on the UI thread.
struct UnsavedWork {
  std::function<bool()> edited;   // whether any editor holds unsaved changes
  std::function<bool()> saveAll;  // saves them, showing a failure; false when a save failed
};

// The engine's questions and reports as dialogs on the studio's window:
// "Application Update" questions that answer "Yes" by themselves after a
// time-out, the "Application update" progress dialog with its Cancel, errors
// in the error dialog, and quitting the application once the new executable
// has started.
//
// The callbacks run on the engine's task and hand every dialog operation to
// the UI thread; a question waits there for its one answer. The time-out is a
// timer on the UI thread stopped by the answer, so an answer and the time-out
// never both count.
class UpdateDialogs {
 public:
  UpdateDialogs(platform::Dialogs &dialogs, UnsavedWork unsaved = {});
  // Calls shutdown().
  ~UpdateDialogs();
  UpdateDialogs(const UpdateDialogs &) = delete;
  UpdateDialogs &operator=(const UpdateDialogs &) = delete;

  // The engine's configuration with the four callbacks below, no current
  // version (the executable's modification time stands for it), and the
  // given source, schedule and key.
  Config NewConfigWithTimeout(QWidget *window, std::chrono::milliseconds timeout, std::shared_ptr<Source> source,
                              const Schedule &schedule, const QByteArray &publicKey);

  // "New version found" and so on, followed by "\n\nDo you wish to update?\n".
  std::function<bool(const QString &message)> NewUpgradeConfirmCallbackWithTimeout(QWidget *window,
                                                                                    std::chrono::milliseconds timeout);
  // "The application was updated.\nDo you wish to restart it?\n". While any
  // editor holds unsaved changes the time-out answers "No", and "Yes" saves
  // them first; a failed save answers "No".
  std::function<bool()> NewRestartConfirmCallbackWithTimeout(QWidget *window, std::chrono::milliseconds timeout);
  // "Downloading update" with a bar and a Cancel button, which calls the
  // download's cancel (see setCancelDownload) and closes the dialog; the
  // download's end, or its error, then shows nothing.
  ProgressCallback NewProgressCallback(QWidget *window);
  // An error is shown; a successful start quits the application.
  ExitCallback NewExitCallback(QWidget *window);
  // Why an agreed update failed, in the error dialog.
  std::function<void(const platform::Error &)> NewUpdateFailedCallback(QWidget *window);

  // What the progress dialog's Cancel calls, on the UI thread: it ends the
  // download in progress (the engine exists only after its configuration).
  void setCancelDownload(std::function<void()> cancel);

  // Answers every waiting question "No" and makes later callbacks do nothing.
  void shutdown();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace tarvex::selfupdate
