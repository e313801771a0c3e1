#include "telemetry/telemetry.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/error_log.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/task_runner.h"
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

// The queue and its sender; it outlives the client while the sender runs.
struct Telemetry::Shared {
  using Clock = std::chrono::steady_clock;

  QString server;  // empty: off
  QByteArray accessCode;
  platform::HttpClient *client = nullptr;
  platform::TaskRunner *runner = nullptr;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::deque<std::function<QString()>> waiting;
  bool sending = false;  // the sender's job runs
  platform::TaskPtr sender;
  bool closing = false;  // Close has begun: only the deadline ends the sending
  bool closed = false;   // nothing more is queued (closing, or the client is gone)
  bool refused = false;  // the runner refused the sender of the session end
  Clock::time_point deadline;
  platform::CancelTokenPtr request;  // of the request being sent

  // Queues a report and starts the sender when it isn't running. Called with
  // the mutex held.
  void enqueue(std::function<QString()> report, const std::shared_ptr<Shared> &self) {
    if (closed) return;
    waiting.push_back(std::move(report));
    if (int(waiting.size()) > kMaxQueuedReports) {
      waiting.pop_front();
      platform::logStandard(QStringLiteral("Telemetry: too many reports waiting, the oldest was dropped"));
    }
    if (sending) return;
    // The job can't finish before the mutex is released: a finished task
    // here is one the runner refused (it is shutting down).
    platform::TaskPtr task = runner->start(QStringLiteral("telemetry"),
                                           [self](const platform::CancelTokenPtr &token) { self->send(token); });
    if (task->finished()) {
      waiting.clear();
      return;
    }
    sending = true;
    sender = std::move(task);
  }

  // The sender: sends the queued reports in order until none is left.
  void send(const platform::CancelTokenPtr &token) {
    for (;;) {
      std::function<QString()> report;
      auto cancel = std::make_shared<platform::CancelToken>();
      int timeoutMs = kReportTimeoutMs;
      {
        std::lock_guard lock(mutex);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const bool over = closing ? left <= 0 : token->cancelled();
        if (waiting.empty() || over) {
          waiting.clear();
          sending = false;
          changed.notify_all();
          return;
        }
        report = std::move(waiting.front());
        waiting.pop_front();
        if (closing) timeoutMs = int(std::min<qint64>(timeoutMs, left));
        request = cancel;
      }
      {
        // Before Close the runner's cancel ends the request; after it, the deadline.
        platform::StopOnCancel stop(token, [this, cancel] {
          std::lock_guard lock(mutex);
          if (!closing) cancel->cancel();
        });
        sendWait(report(), timeoutMs, cancel);
      }
      std::lock_guard lock(mutex);
      request.reset();
    }
  }

  // One report request and the handling of its reply.
  void sendWait(const QString &report, int timeoutMs, const platform::CancelTokenPtr &cancel) const {
    platform::HttpRequest request;
    request.url = server + QStringLiteral("/api/v1/") + report;
    request.headers.append({"AccessCode", accessCode});
    request.connectTimeoutMs = timeoutMs;
    request.timeoutMs = timeoutMs;
    request.maxBodyBytes = 64 << 10;
    request.cancel = cancel;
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

Service Service::configured() { return Service{serverAddress(), nullptr, nullptr}; }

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
  shared_->runner = service.runner ? service.runner : &platform::taskRunner();
  if (service.server.isEmpty()) {
    platform::logStandard(QStringLiteral("Telemetry is off: no server address is set"));
  } else if (!usableServer(service.server)) {
    platform::logStandard(QStringLiteral("Telemetry is off: the server address \"%1\" is not an http or https address")
                              .arg(service.server));
  } else {
    shared_->server = service.server;
  }
}

Telemetry::~Telemetry() {
  platform::TaskPtr sender;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    sender = shared_->sender;
  }
  // Outside the lock: the cancel runs the sender's stop function, which takes it.
  if (sender) sender->cancel();
}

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
  queue([stack, detail = withoutHomeFolder(error.message()), session = session_] {
    return errorReport(detail, stack->text(), session);
  });
}

void Telemetry::send(const QString &report) {
  queue([report] { return report; });
}

void Telemetry::queue(std::function<QString()> report) {
  if (!enabled()) return;
  std::lock_guard lock(shared_->mutex);
  shared_->enqueue(std::move(report), shared_);
}

bool Telemetry::waitForReports(int ms) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !shared_->sending; });
}

void Telemetry::BeginClose(std::chrono::steady_clock::time_point deadline) {
  if (!enabled()) return;
  std::lock_guard lock(shared_->mutex);
  if (shared_->closing) return;
  shared_->closing = true;
  shared_->deadline = deadline;
  shared_->enqueue([report = sessionEndReport(session_)] { return report; }, shared_);
  shared_->closed = true;
  shared_->refused = !shared_->sending;
}

bool Telemetry::Close(std::chrono::steady_clock::time_point deadline) {
  if (!enabled()) return true;
  BeginClose(deadline);
  std::unique_lock lock(shared_->mutex);
  if (shared_->refused) return false;
  if (shared_->changed.wait_until(lock, shared_->deadline, [this] { return !shared_->sending; })) return true;
  // What still runs ends now; what still waits is dropped by the sender.
  const platform::CancelTokenPtr running = shared_->request;
  lock.unlock();
  if (running) running->cancel();
  return false;
}

}  // namespace tarvex::telemetry
