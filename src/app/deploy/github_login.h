#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <mutex>

#include "app/deploy/deploy_settings.h"
#include "platform/error.h"

class QTcpServer;
class QTcpSocket;
class QWidget;

namespace tarvex::platform {
class Browser;
class DialogHandle;
class Dialogs;
class HttpClient;
}  // namespace tarvex::platform

namespace tarvex::app::deploy {

// A fresh random text for OAuth: `bytes` bytes from the system's random
// source in base64url without padding (32 bytes give the 43-character verifier).
QByteArray randomToken(int bytes = 32);

// The S256 code challenge of a PKCE verifier.
QByteArray codeChallenge(const QByteArray &verifier);

// GitHub's authorisation address with its query values sorted by key.
QString authorizeAddress(const DeploySettings &settings, const QByteArray &state, const QByteArray &verifier);

// The page the callback answers with.
QByteArray callbackPage();

// Signs the user in to GitHub once per run and hands out the login name.
// withUsername runs on the UI thread; its continuation runs on a background
// thread, exactly once per completed login, and never when the user cancels.
class GitHubLogin : public QObject {
 public:
  using Continuation = std::function<void(QString name, platform::Error error)>;

  GitHubLogin(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
              platform::Dialogs &dialogs, QObject *parent = nullptr);
  ~GitHubLogin() override;

  void withUsername(Continuation continuation, QWidget *window);

  QString cachedUsername() const;
  // Whether a callback server is listening (for tests).
  bool listening() const;

 private:
  struct Login;
  // The remembered name, shared with the exchanges still running.
  struct NameCache {
    std::mutex mutex;
    QString name;
  };
  void onConnection();
  void complete(const std::shared_ptr<Login> &login);
  // Runs on a background thread that may outlive this object: it gets only
  // copies, the process-wide client and the shared cache.
  static void exchange(const DeploySettings &settings, platform::HttpClient &http,
                       const std::shared_ptr<NameCache> &cache, const std::shared_ptr<Login> &login);

  DeploySettings settings_;
  platform::HttpClient &http_;
  platform::Browser &browser_;
  platform::Dialogs &dialogs_;
  QPointer<QTcpServer> server_;
  std::shared_ptr<Login> current_;
  std::shared_ptr<NameCache> cache_ = std::make_shared<NameCache>();
};

}  // namespace tarvex::app::deploy
