/*
 * Runs GitHub's OAuth sign-in with PKCE and keeps the login name for the rest of the run.
 * withUsername starts a Login: it makes a random state and verifier, starts a CallbackServer on
 * the configured port, opens the authorisation address in the browser and shows a wait or address
 * dialog. The server's callback and the dialog's close both lead to complete. complete frees the
 * port and, when a matching code arrived, calls exchange. exchange hands a task-runner job the
 * work of trading the code for a token and the token for the name. The server callback and the
 * dialogs hold only weak pointers, so a Login lives while current_ or a running call holds it.
 */
#include "app/deploy/github_login.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include "app/deploy/callback_server.h"
#include "app/deploy/github_api.h"
#include "app/deploy/wait_dialog.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/http_client.h"
#include "platform/query_escape.h"
#include "platform/ui_thread.h"

namespace tarvex::app::deploy {

using platform::Error;
using platform::queryEscape;

// Fills whole 32-bit words first, then the tail from bytes/4*4 to bytes-1 one byte at a time; with
// the default 32 bytes the tail is empty and the base64url text has 43 characters.
QByteArray randomToken(int bytes) {
  QByteArray raw(bytes, '\0');
  QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                       reinterpret_cast<quint32 *>(raw.data()) + bytes / 4);
  for (int i = bytes / 4 * 4; i < bytes; ++i) raw[i] = char(QRandomGenerator::system()->generate() & 0xff);
  return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// SHA-256 of the verifier's text in base64url without padding: the 32-byte digest gives 43
// characters.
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
  // Keys go in as they are; only the values are escaped.
  for (const auto &[key, value] : values) pairs << key + QLatin1Char('=') + queryEscape(value);
  // An authorisation address that already carries a query (it contains '?') gets the values
  // appended after '&'; otherwise they start the query with '?'.
  const QChar joiner = settings.authorizeUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  return settings.authorizeUrl + joiner + pairs.join(QLatin1Char('&'));
}

// One login, from withUsername to its completion.
struct GitHubLogin::Login {
  QByteArray state;
  QByteArray verifier;
  QByteArray code;
  bool completed = false;
  std::shared_ptr<platform::DialogHandle> wait;
  Continuation continuation;
};

GitHubLogin::GitHubLogin(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
                         platform::Dialogs &dialogs, platform::TaskRunner &runner, QObject *parent)
    : QObject(parent), settings_(std::move(settings)), http_(http), browser_(browser), dialogs_(dialogs), runner_(runner) {}

bool GitHubLogin::listening() const { return server_ && server_->listening(); }

void GitHubLogin::withUsername(Continuation continuation, QWidget *window) {
  // A cached name is handed out through a zero-delay timer, so the continuation still runs after
  // withUsername returns; the timer's context is this, so the call is dropped if the login object
  // goes first.
  if (!cached_.isEmpty()) {
    QTimer::singleShot(0, this, [continuation, name = cached_] { continuation(name, {}); });
    return;
  }
  // Without a client ID no login starts and the continuation is never called.
  if (settings_.client.id.isEmpty()) {
    dialogs_.showInformation(QStringLiteral("Deploy"),
                             QStringLiteral("Signing in to GitHub is not set up: this build has no GitHub client ID."),
                             window);
    return;
  }
  if (current_) complete(current_);  // an earlier login still waiting for its browser ends unanswered
  // The earlier server, already given a delayed close by complete, is deleted now so the port can
  // be listened on again; the QPointer in that delayed close then finds nothing.
  delete server_;

  auto login = std::make_shared<Login>();
  login->state = randomToken();
  login->verifier = randomToken();
  login->continuation = std::move(continuation);

  // The server callback and the dialog's close hold this weak pointer, so neither keeps a finished
  // login alive; current_ is the only lasting owner.
  std::weak_ptr<Login> weak = login;
  server_ = new CallbackServer(
      [this, weak](const QByteArray &code, const QByteArray &state) {
        if (const auto l = weak.lock()) received(l, code, state);
      },
      connectionTimeoutMs_, this);
  // A failed listen deletes the new server and shows the error; current_ is not set and the
  // continuation is never called.
  if (Error e = server_->listen(settings_.callbackPort)) {
    delete server_;
    dialogs_.showError(e, window);
    return;
  }
  current_ = login;

  const QString address = authorizeAddress(settings_, login->state, login->verifier);
  const Error opened = browser_.open(QUrl(address, QUrl::StrictMode));
  auto closed = [this, weak] {
    if (const auto l = weak.lock()) complete(l);
  };
  // opened holds an error only when the browser did not start: no error gives the spinning wait
  // dialog, an error gives the address to open by hand.
  if (!opened) {
    login->wait = newWaitDialog(dialogs_, QStringLiteral("Checking Login"), window, closed);
  } else {
    // No spinning "Checking Login": the user opens the address and the login
    // waits for its callback until then, or until Cancel.
    login->wait = newAddressDialog(dialogs_, QStringLiteral("Sign in to GitHub"),
                                   QStringLiteral("No browser could be started (%1).\nOpen this address in a browser "
                                                  "to sign in to GitHub:")
                                       .arg(opened.message()),
                                   address, window, closed);
  }
}

void GitHubLogin::received(const std::shared_ptr<Login> &login, const QByteArray &code, const QByteArray &state) {
  // A second callback for a login that already ended is ignored.
  if (login->completed) return;
  // The code is kept only when the state matches the one sent; an empty or different state leaves
  // the code empty, so complete ends the login without an exchange. The code is stored before hide
  // because hiding closes the dialog, whose closed handler may complete the login first.
  if (!state.isEmpty() && state == login->state) login->code = code;
  if (login->wait) login->wait->hide();
  complete(login);
}

void GitHubLogin::complete(const std::shared_ptr<Login> &login) {
  if (login->completed) return;
  // Set before the dialog is hidden, so the closed handler, which calls back into complete,
  // returns at once.
  login->completed = true;
  // Only the current login owns the server; an older login that ends late leaves the newer one's
  // server alone.
  if (current_ == login) {
    current_.reset();
    // The callback page still goes out; the port is free a second later.
    QPointer<CallbackServer> server = server_;
    QTimer::singleShot(1000, this, [server] {
      if (server) {
        server->close();
        server->deleteLater();
      }
    });
  }
  if (login->wait) login->wait->hide();
  // A login with no code, because it was cancelled or got a wrong state, ends here without calling
  // its continuation.
  if (!login->code.isEmpty()) exchange(login);
}

void GitHubLogin::exchange(const std::shared_ptr<Login> &login) {
  QPointer<GitHubLogin> self(this);
  // The job captures copies of the settings, code, verifier and continuation and only a QPointer
  // to this, so it never reads the Login from the worker thread; http_ is shared by reference.
  exchange_.add(runner_.start(
      QStringLiteral("GitHub login"),
      [self, settings = settings_, &http = http_, code = login->code, verifier = login->verifier,
       continuation = login->continuation](const platform::CancelTokenPtr &token) {
        const platform::Result<QString> access = exchangeCode(http, settings, code, verifier, token);
        // A failed token exchange skips the user request and carries its error into name.
        const platform::Result<QString> name =
            access.ok() ? fetchLogin(http, settings, access.value(), token) : platform::Result<QString>(access.error());
        if (token->cancelled()) return;  // the owner went, or the studio quits: nobody waits for it
        platform::runOnUiThread([self, name, continuation] {
          // The continuation is dropped if the login object was destroyed while the job ran; on
          // success the name is cached first, so later withUsername calls skip the browser.
          if (!self) return;
          if (!name.ok()) return continuation({}, name.error());
          self->cached_ = name.value();
          continuation(name.value(), {});
        });
      }));
}

}  // namespace tarvex::app::deploy
