/*
 * Carries one submission from the dialog to the build server. submit() logs a telemetry event,
 * refuses when no build server is set, and asks GitHubLogin for the user name; only a non-empty
 * name goes on to upload(). upload() builds the address, shows a wait dialog and starts one runner
 * job. That job writes the archive, sends it, removes the file and posts the outcome to the UI
 * thread. There the wait dialog closes, the result is shown and `done` learns whether the upload
 * succeeded. QPointers on the flow and the window let late callbacks notice that either has gone.
 */
#include "app/deploy/deploy_flow.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/deploy/archive.h"
#include "app/deploy/github_login.h"
#include "app/deploy/upload.h"
#include "app/deploy/wait_dialog.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/ui_thread.h"
#include "telemetry/telemetry.h"

namespace tarvex::app::deploy {

using platform::Error;

namespace {
// The wait dialog stays this long after the upload step, so it never flashes.
constexpr int kWaitAfterUploadMs = 150;
}  // namespace

DeployFlow::DeployFlow(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
                       platform::Dialogs &dialogs, telemetry::Telemetry *telemetry, platform::TaskRunner &runner,
                       QObject *parent)
    : QObject(parent),
      settings_(std::move(settings)),
      http_(http),
      browser_(browser),
      dialogs_(dialogs),
      telemetry_(telemetry),
      runner_(runner),
      login_(new GitHubLogin(settings_, http, browser, dialogs, runner, this)) {}

void DeployFlow::submit(const Submission &submission, QWidget *window, std::function<void(bool)> done) {
  // A null telemetry pointer means no events are sent.
  if (telemetry_) telemetry_->Event(QStringLiteral("deploy.submit"));
  // The check comes before the login, so a build with no server never starts one.
  if (settings_.buildServer.isEmpty()) {
    dialogs_.showInformation(QStringLiteral("Deploy"),
                             QStringLiteral("Deploying is not set up: this build has no build server address."), window);
    return;
  }
  QPointer<QWidget> win(window);
  QPointer<DeployFlow> self(this);
  login_->withUsername(
      [self, submission, win, done](QString name, Error error) {
        if (!self) return;
        // Neither error path calls `done`, so the deploy dialog stays open after a failed login.
        if (error) return self->dialogs_.showError(error, win);
        if (name.isEmpty()) return self->dialogs_.showError(Error(QStringLiteral("failed to get GitHub login info")), win);
        self->upload(submission, name, win, done);
      },
      window);
}

void DeployFlow::upload(const Submission &submission, const QString &name, QWidget *window,
                        std::function<void(bool)> done) {
  // The address is fixed on the UI thread before the job starts, from the user name, targets,
  // project name and ID, and the notify address.
  const QString address = uploadAddress(settings_.buildServer, name, submission.targets, submission.project->Meta.Details.Name,
                                        submission.project->Meta.Details.ID, submission.notify);
  const QString folder = submission.project->Dir.path();
  // Cancel on the wait dialog ends the job; the dialog's closing at the end
  // of the step cancels a job that has already returned, which changes nothing.
  auto task = std::make_shared<platform::TaskPtr>();
  auto wait = newWaitDialog(dialogs_, QStringLiteral("Uploading project"), window, [task] {
    if (*task) (*task)->cancel();
  });
  QPointer<DeployFlow> self(this);
  QPointer<QWidget> win(window);
  *task = runner_.start(
      QStringLiteral("Deploy upload"),
      [self, wait, address, folder, win, done, &http = http_](const platform::CancelTokenPtr &token) {
        platform::Result<QUrl> outcome = Error(QStringLiteral("upload did not run"));
        // The archive is written inside the job, off the UI thread; the token can stop it.
        const platform::Result<QString> archive = prepareProject(folder, [token] { return token->cancelled(); });
        if (!archive.ok()) {
          outcome = archive.error();
        } else {
          // The size is read before sending and handed to readReply together with the reply.
          const qint64 size = QFileInfo(archive.value()).size();
          outcome = readReply(attachFileToURL(http, address, archive.value(), token), size);
          // The archive is removed whether the upload succeeded or failed.
          QFile::remove(archive.value());
        }
        // An upload that got through before the Cancel still counts.
        const bool cancelled = !outcome.ok() && token->cancelled();
        // The outcome takes two steps: first to the UI thread, then a short timer there before the
        // wait dialog is hidden.
        platform::runOnUiThread([self, wait, win, done, outcome, cancelled] {
          QTimer::singleShot(kWaitAfterUploadMs, [self, wait, win, done, outcome, cancelled] {
            // The wait dialog is hidden before the flow check, so it closes even if the flow is
            // already gone.
            wait->hide();
            if (!self) return;
            if (cancelled) {
              // The user's own Cancel: nothing to report.
            } else if (!outcome.ok()) {
              self->dialogs_.showError(outcome.error(), win);
            } else {
              self->dialogs_.showInformation(QStringLiteral("Uploaded project"),
                                             QStringLiteral("Build status has been opened in a new browser window."), win);
              // If the browser fails to open, a second error dialog appears, but `done` still
              // reports success.
              if (Error e = self->browser_.open(outcome.value())) self->dialogs_.showError(e, win);
            }
            if (done) done(outcome.ok());
          });
        });
      });
  // Holding the job in upload_ ties it to the flow's lifetime.
  upload_.add(*task);
}

}  // namespace tarvex::app::deploy
