#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "app/deploy/deploy_settings.h"
#include "platform/error.h"
#include "platform/task_runner.h"

class QWidget;

namespace tarvex::platform {
class Browser;
class Dialogs;
class HttpClient;
}  // namespace tarvex::platform

namespace tarvex::app::deploy {

class CallbackServer;

// A fresh random text for OAuth: `bytes` bytes from the system's random
// source in base64url without padding (32 bytes give the 43-character verifier).
QByteArray randomToken(int bytes = 32);

// The S256 code challenge of a PKCE verifier.
QByteArray codeChallenge(const QByteArray &verifier);

// GitHub's authorisation address with its query values sorted by key.
QString authorizeAddress(const DeploySettings &settings, const QByteArray &state, const QByteArray &verifier);

// Signs the user in to GitHub once per run and hands out the login name: the
// browser goes to GitHub's authorisation address, the callback server
// receives the code, and a job of the task runner exchanges it and asks for
// the user. Everything but that job runs on the UI thread.
class GitHubLogin : public QObject {
 public:
  // Runs on the UI thread, exactly once per completed login; never when the
  // user cancels, when the login object goes first, or at quit.
  using Continuation = std::function<void(QString name, platform::Error error)>;

  GitHubLogin(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
              platform::Dialogs &dialogs, platform::TaskRunner &runner = platform::taskRunner(),
              QObject *parent = nullptr);
  void withUsername(Continuation continuation, QWidget *window);

  QString cachedUsername() const { return cached_; }
  // Whether a callback server is listening (for tests).
  bool listening() const;
  // How long the callback server keeps a connection (for tests).
  void setConnectionTimeout(int ms) { connectionTimeoutMs_ = ms; }

 private:
  struct Login;
  void received(const std::shared_ptr<Login> &login, const QByteArray &code, const QByteArray &state);
  void complete(const std::shared_ptr<Login> &login);
  void exchange(const std::shared_ptr<Login> &login);

  DeploySettings settings_;
  platform::HttpClient &http_;
  platform::Browser &browser_;
  platform::Dialogs &dialogs_;
  platform::TaskRunner &runner_;
  int connectionTimeoutMs_ = 10'000;
  QPointer<CallbackServer> server_;
  std::shared_ptr<Login> current_;
  QString cached_;
  platform::OwnedTasks exchange_;  // cancelled when the login goes
};

}  // namespace tarvex::app::deploy
