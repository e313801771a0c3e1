#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/deploy/deploy_settings.h"
#include "model/project.h"
#include "platform/task_runner.h"

class QWidget;

namespace tarvex::platform {
class Browser;
class Dialogs;
class HttpClient;
}  // namespace tarvex::platform

namespace tarvex::telemetry {
class Telemetry;
}

namespace tarvex::app::deploy {

class GitHubLogin;

// What a submission sends, read from the dialog on the UI thread.
struct Submission {
  model::ProjectPtr project;
  QStringList targets;
  QString notify;  // the e-mail address when "Notify" is checked, else empty
};

// Deploy once the dialog submits: the login, the archive and the upload (one
// job of the task runner), and the outcome. It shows its wait, error and
// information dialogs through platform::Dialogs and builds no widget of its own.
class DeployFlow : public QObject {
 public:
  DeployFlow(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
             platform::Dialogs &dialogs, telemetry::Telemetry *telemetry,
             platform::TaskRunner &runner = platform::taskRunner(), QObject *parent = nullptr);
  // The "Deploy" button's work. `done` runs on the UI thread when the upload
  // step has ended, with whether it uploaded (not after a failed or abandoned
  // login). "Cancel" on the "Uploading project" wait dialog ends the archive
  // or the upload at once; the archive file goes and no error is shown.
  void submit(const Submission &submission, QWidget *window, std::function<void(bool uploaded)> done = {});

  GitHubLogin &login() { return *login_; }

 private:
  void upload(const Submission &submission, const QString &name, QWidget *window, std::function<void(bool)> done);

  DeploySettings settings_;
  platform::HttpClient &http_;
  platform::Browser &browser_;
  platform::Dialogs &dialogs_;
  telemetry::Telemetry *telemetry_;
  platform::TaskRunner &runner_;
  GitHubLogin *login_;
  platform::OwnedTasks upload_;  // cancelled when the flow goes
};

}  // namespace tarvex::app::deploy
