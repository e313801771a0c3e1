#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/deploy/deploy_settings.h"
#include "app/deploy/github_login.h"
#include "app/deploy/platforms.h"
#include "model/project.h"

class QWidget;

namespace tarvex::telemetry {
class Telemetry;
}

namespace tarvex::app::deploy {

// What a submission sends, read from the dialog on the UI thread.
struct Submission {
  model::ProjectPtr project;
  QStringList targets;
  QString notify;  // the e-mail address when "Notify" is checked, else empty
};

// Deploy: the dialog, the login, the archive, the upload and the outcome.
class Deployer : public QObject {
 public:
  Deployer(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
           platform::Dialogs &dialogs, telemetry::Telemetry *telemetry, QObject *parent = nullptr);

  // Opens the "Deploy App" dialog for the project (none: nothing happens).
  void showDeploy(const model::ProjectPtr &project, QWidget *window);

  // The "Deploy" button's work; `done` runs on the UI thread when the
  // upload step has ended (not after a failed or abandoned login).
  void submit(const Submission &submission, QWidget *window, std::function<void(bool uploaded)> done = {});

  GitHubLogin &login() { return *login_; }

 private:
  void upload(const Submission &submission, const QString &name, QWidget *window,
              std::function<void(bool)> done);

  DeploySettings settings_;
  platform::HttpClient &http_;
  platform::Browser &browser_;
  platform::Dialogs &dialogs_;
  telemetry::Telemetry *telemetry_;
  GitHubLogin *login_;
};

// The dialog's content (560 x 380): text, logo, platform tree, Notify, the
// count of what will be sent, Cancel and Deploy. For the dialog and tests.
// The count is made on a background task; until it arrives through the UI
// thread's event loop the label "sendSummary" reads "Counting files...".
QWidget *makeDeployContent(const model::ProjectPtr &project, std::shared_ptr<ChosenTargets> chosen,
                           std::function<void(QString notify)> deploy, std::function<void()> cancel);

}  // namespace tarvex::app::deploy
