#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/deploy/deploy_flow.h"
#include "app/deploy/platforms.h"
#include "model/project.h"
#include "platform/task_runner.h"

class QWidget;

namespace tarvex::app::deploy {

// The "Deploy App" dialog; its "Deploy" hands the submission to a DeployFlow.
class Deployer : public QObject {
 public:
  Deployer(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
           platform::Dialogs &dialogs, telemetry::Telemetry *telemetry,
           platform::TaskRunner &runner = platform::taskRunner(), QObject *parent = nullptr);

  // Opens the "Deploy App" dialog for the project (none: nothing happens).
  void showDeploy(const model::ProjectPtr &project, QWidget *window);

  DeployFlow &flow() { return *flow_; }

 private:
  platform::Dialogs &dialogs_;
  platform::TaskRunner &runner_;
  DeployFlow *flow_;
};

// The dialog's content (560 x 380): text, logo, platform tree, Notify, the
// count of what will be sent, Cancel and Deploy. For the dialog and tests.
// The count is a job of `runner`, cancelled when the content goes; until it
// arrives through the UI thread's event loop the label "sendSummary" reads
// "Counting files...".
QWidget *makeDeployContent(const model::ProjectPtr &project, std::shared_ptr<ChosenTargets> chosen,
                           std::function<void(QString notify)> deploy, std::function<void()> cancel,
                           platform::TaskRunner &runner = platform::taskRunner());

}  // namespace tarvex::app::deploy
