#include "telemetry/telemetry.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/error_log.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "telemetry/call_stack.h"
#include "telemetry/telemetry_settings.h"

namespace tarvex::telemetry {

namespace {

// A base address a request can be formed from: http or https with a host.
bool usableServer(const QString &server) {
  const QUrl url(server, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

}  // namespace

// What the background reports read; it outlives the client while they run.
struct Telemetry::Shared {
  QString server;  // empty: off
  QByteArray accessCode;
  platform::HttpClient *client = nullptr;

  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  int running = 0;

  // One report request and the handling of its reply.
  void sendWait(const QString &report, int timeoutMs) const {
    platform::HttpRequest request;
    request.url = server + QStringLiteral("/api/v1/") + report;
    request.headers.append({"AccessCode", accessCode});
    request.connectTimeoutMs = timeoutMs;
    request.timeoutMs = timeoutMs;
    request.maxBodyBytes = 64 << 10;
    const platform::HttpResponse response = client->send(request);
    if (response.error.failed() && response.status == 0) {
      platform::logStandard(QStringLiteral("Failed to send telemetry ") + response.error.message());
      return;
    }
    if (response.error.failed()) {
      platform::logStandard(QStringLiteral("Body read error ") + response.error.message());
      return;
    }
    if (response.body.isEmpty()) return;
    QString body = QString::fromUtf8(response.body.left(kLoggedBodyBytes));
    if (response.body.size() > kLoggedBodyBytes) body += QStringLiteral("...");
    platform::logStandard(QStringLiteral("Body returned: ") + body);
  }
};

Service Service::configured() { return Service{serverAddress(), nullptr}; }

QString newUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString withoutHomeFolder(const QString &text) {
  const QString home = QDir::homePath();
  if (home.isEmpty() || home == QLatin1String("/")) return text;
  // The folder itself, not a longer name that begins with it ("/home/al" in "/home/alice").
  const QRegularExpression atHome(QRegularExpression::escape(home) + QStringLiteral("(?![^/\\s'\":;,)\\]}])"));
  QString out = text;
  return out.replace(atHome, QStringLiteral("~"));
}

Telemetry::Telemetry(const QString &appID, const QString &user, const QString &accessCode, Service service)
    : AccessCode(accessCode), AppID(appID), shared_(std::make_shared<Shared>()), user_(user) {
  shared_->accessCode = accessCode.toUtf8();
  shared_->client = service.client ? service.client : &platform::defaultHttpClient();
  if (service.server.isEmpty()) {
    platform::logStandard(QStringLiteral("Telemetry is off: no server address is set"));
  } else if (!usableServer(service.server)) {
    platform::logStandard(QStringLiteral("Telemetry is off: the server address \"%1\" is not an http or https address")
                              .arg(service.server));
  } else {
    shared_->server = service.server;
  }
}

Telemetry::~Telemetry() = default;

std::unique_ptr<Telemetry> Telemetry::Init(platform::Preferences &preferences, const QString &appID,
                                           const QString &accessCode, Service service) {
  const QString session = newUUID();
  QString user = preferences.stringValue(QString::fromLatin1(kUserPreference));
  if (user.isEmpty()) {
    user = newUUID();
    preferences.setString(QString::fromLatin1(kUserPreference), user);
  }
  return InitWithID(appID, user, session, accessCode, std::move(service));
}

std::unique_ptr<Telemetry> Telemetry::InitWithID(const QString &appID, const QString &user, const QString &session,
                                                 const QString &accessCode, Service service) {
  std::unique_ptr<Telemetry> t(new Telemetry(appID, user, accessCode, std::move(service)));
  t->sessionStart(session);
  return t;
}

const QString &Telemetry::server() const { return shared_->server; }

bool Telemetry::enabled() const { return !shared_->server.isEmpty(); }

void Telemetry::sessionStart(const QString &session) {
  session_ = session;
  send(sessionReport(session_, AppID, user_));
}

void Telemetry::Event(const QString &name) { send(eventReport(name, session_)); }

void Telemetry::Feedback(Feeling feeling, const QString &detail) {
  send(feedbackReport(feeling, detail, session_));
}

void Telemetry::Error(const platform::Error &error) {
  if (!enabled()) return;
  auto stack = std::make_shared<CallStack>(CallStack::capture());
  start([stack, detail = withoutHomeFolder(error.message()), session = session_] {
    return errorReport(detail, stack->text(), session);
  });
}

void Telemetry::send(const QString &report) {
  start([report] { return report; });
}

void Telemetry::start(std::function<QString()> report) {
  if (!enabled()) return;
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->running;
  }
  auto finished = [shared = shared_] {
    std::lock_guard lock(shared->mutex);
    --shared->running;
    shared->idle.notify_all();
  };
  try {
    std::thread([shared = shared_, report = std::move(report), finished] {
      shared->sendWait(report(), kReportTimeoutMs);
      finished();
    }).detach();
  } catch (const std::system_error &e) {
    platform::logStandard(QStringLiteral("Failed to send telemetry ") + QString::fromLocal8Bit(e.what()));
    finished();
  }
}

bool Telemetry::waitForReports(int ms) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->idle.wait_for(lock, std::chrono::milliseconds(ms), [this] { return shared_->running == 0; });
}

bool Telemetry::Close() {
  if (!enabled()) return true;
  const auto start = std::chrono::steady_clock::now();
  shared_->sendWait(sessionEndReport(session_), kCloseTimeoutMs);
  const auto spent =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  return waitForReports(std::max<int>(0, kCloseTimeoutMs - static_cast<int>(spent)));
}

}  // namespace tarvex::telemetry
