#include "app/deploy/github_login.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <mutex>
#include <thread>

#include "app/deploy/wait_dialog.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/http_client.h"
#include "platform/query_escape.h"
#include "platform/ui_thread.h"

namespace tarvex::app::deploy {

using platform::Error;
using platform::queryEscape;

QByteArray randomToken(int bytes) {
  QByteArray raw(bytes, '\0');
  QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                       reinterpret_cast<quint32 *>(raw.data()) + bytes / 4);
  for (int i = bytes / 4 * 4; i < bytes; ++i) raw[i] = char(QRandomGenerator::system()->generate() & 0xff);
  return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray codeChallenge(const QByteArray &verifier) {
  return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString authorizeAddress(const DeploySettings &settings, const QByteArray &state, const QByteArray &verifier) {
  // Keys in sorted order.
  const QList<QPair<QString, QString>> values = {
      {"access_type", "offline"},
      {"client_id", settings.client.id},
      {"code_challenge", QString::fromLatin1(codeChallenge(verifier))},
      {"code_challenge_method", "S256"},
      {"response_type", "code"},
      {"scope", "user:email"},
      {"state", QString::fromLatin1(state)},
  };
  QStringList pairs;
  for (const auto &[key, value] : values) pairs << key + QLatin1Char('=') + queryEscape(value);
  const QChar joiner = settings.authorizeUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  return settings.authorizeUrl + joiner + pairs.join(QLatin1Char('&'));
}

QByteArray callbackPage() {
  return "<html><body><h1>Tarvex Login</h1><p>Returning to the application, you can "
         "<a href=\"javascript:close_window();\">close this window</a> now.</p></body></html>";
}

struct GitHubLogin::Login {
  QByteArray state;
  QByteArray verifier;
  QByteArray code;
  bool completed = false;
  std::shared_ptr<platform::DialogHandle> wait;
  Continuation continuation;
};

GitHubLogin::GitHubLogin(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
                         platform::Dialogs &dialogs, QObject *parent)
    : QObject(parent), settings_(std::move(settings)), http_(http), browser_(browser), dialogs_(dialogs) {}

GitHubLogin::~GitHubLogin() = default;

QString GitHubLogin::cachedUsername() const {
  std::lock_guard lock(cache_->mutex);
  return cache_->name;
}

bool GitHubLogin::listening() const { return server_ && server_->isListening(); }

void GitHubLogin::withUsername(Continuation continuation, QWidget *window) {
  const QString cached = cachedUsername();
  if (!cached.isEmpty()) {
    std::thread([continuation, cached] { continuation(cached, {}); }).detach();
    return;
  }
  if (server_) server_->close();  // an earlier login still waiting for its browser
  delete server_;

  auto login = std::make_shared<Login>();
  login->state = randomToken();
  login->verifier = randomToken();
  login->continuation = std::move(continuation);
  current_ = login;

  server_ = new QTcpServer(this);
  if (!server_->listen(QHostAddress::LocalHost, quint16(settings_.callbackPort))) {
    const QString reason = server_->errorString();
    delete server_;
    current_.reset();
    dialogs_.showError(Error(QStringLiteral("cannot receive the GitHub login on port %1: %2")
                                 .arg(settings_.callbackPort)
                                 .arg(reason)),
                       window);
    return;
  }
  connect(server_, &QTcpServer::newConnection, this, &GitHubLogin::onConnection);

  login->wait = newWaitDialog(dialogs_, QStringLiteral("Checking Login"), window, [this, login] { complete(login); });

  if (Error e = browser_.open(QUrl(authorizeAddress(settings_, login->state, login->verifier), QUrl::StrictMode)))
    dialogs_.showError(e, window);
}

void GitHubLogin::onConnection() {
  while (QTcpSocket *socket = server_ ? server_->nextPendingConnection() : nullptr) {
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const int end = buffer->indexOf("\r\n\r\n");
      if (end < 0) {
        if (buffer->size() > 16 * 1024) socket->abort();
        return;
      }
      const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
      disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
      const QUrl target(QString::fromLatin1(requestLine.value(1)));
      QByteArray status = "200 OK", body = callbackPage();
      const std::shared_ptr<Login> login = current_;
      const bool isCallback = requestLine.value(0) == "GET" && target.path() == QLatin1String("/callback");
      if (!isCallback) {
        status = "404 Not Found";
        body = "not found";
      }
      socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      socket->disconnectFromHost();
      if (!isCallback || !login || login->completed) return;
      const QUrlQuery query(target);
      const QByteArray state = query.queryItemValue("state", QUrl::FullyDecoded).toUtf8();
      if (state == login->state) login->code = query.queryItemValue("code", QUrl::FullyDecoded).toUtf8();
      if (login->wait) login->wait->hide();
      complete(login);
    });
  }
}

void GitHubLogin::complete(const std::shared_ptr<Login> &login) {
  if (login->completed) return;
  login->completed = true;
  if (current_ == login) current_.reset();
  QPointer<QTcpServer> server = server_;
  QTimer::singleShot(1000, this, [server] {
    if (server) {
      server->close();
      server->deleteLater();
    }
  });
  if (login->code.isEmpty()) return;
  std::thread([settings = settings_, &http = http_, cache = cache_, login] { exchange(settings, http, cache, login); })
      .detach();
}

void GitHubLogin::exchange(const DeploySettings &settings, platform::HttpClient &http,
                           const std::shared_ptr<NameCache> &cache, const std::shared_ptr<Login> &login) {
  platform::HttpRequest token;
  token.method = "POST";
  token.url = settings.tokenUrl;
  token.headers = {{"Accept", "application/json"}, {"Content-Type", "application/x-www-form-urlencoded"}};
  token.body = QStringLiteral("client_id=%1&client_secret=%2&code=%3&code_verifier=%4&grant_type=authorization_code")
                   .arg(queryEscape(settings.client.id), queryEscape(settings.client.secret),
                        queryEscape(QString::fromUtf8(login->code)), queryEscape(QString::fromLatin1(login->verifier)))
                   .toLatin1();
  const platform::HttpResponse tokenReply = http.send(token);
  if (tokenReply.error) return login->continuation({}, tokenReply.error);
  const QJsonObject tokenJson = QJsonDocument::fromJson(tokenReply.body).object();
  const QString accessToken = tokenJson.value("access_token").toString();
  if (!tokenReply.succeeded() || accessToken.isEmpty()) {
    const QString reason = tokenJson.value("error").toString();
    return login->continuation(
        {}, Error(QStringLiteral("GitHub refused the login code%1")
                      .arg(reason.isEmpty() ? QString() : QStringLiteral(" (") + reason.left(80) + QLatin1Char(')'))));
  }

  platform::HttpRequest user;
  user.url = settings.apiBase + QStringLiteral("/user");
  user.headers = {{"Accept", "application/vnd.github+json"},
                  {"Authorization", "Bearer " + accessToken.toUtf8()},
                  {"X-GitHub-Api-Version", "2022-11-28"}};
  const platform::HttpResponse userReply = http.send(user);
  if (userReply.error) return login->continuation({}, userReply.error);
  QString name;
  const QJsonObject userJson = QJsonDocument::fromJson(userReply.body).object();
  for (auto it = userJson.begin(); it != userJson.end(); ++it)
    if (it.key().compare(QLatin1String("login"), Qt::CaseInsensitive) == 0 && it.value().isString())
      name = it.value().toString();
  {
    std::lock_guard lock(cache->mutex);
    cache->name = name;
  }
  login->continuation(name, {});
}

}  // namespace tarvex::app::deploy
