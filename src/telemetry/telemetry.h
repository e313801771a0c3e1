#pragma once

// The telemetry client: a session report at start, named events, error
// reports with the calling chain, feedback, and a session-end report at exit.
// Every report is one GET request to "<server>/api/v1/<path?query>" with the
// AccessCode header. Reports wait in a small queue that one sender, a job of
// the task runner, sends in order; when too many wait, the oldest is dropped.
// A failed report is only logged. With no server address nothing is sent.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/error.h"
#include "telemetry/report_format.h"

namespace tarvex::platform {
class HttpClient;
class Preferences;
class TaskRunner;
}  // namespace tarvex::platform

namespace tarvex::telemetry {

// Where reports go; the default is the configured server and the shared client.
struct Service {
  QString server;                          // empty: telemetry off
  platform::HttpClient *client = nullptr;  // null: platform::defaultHttpClient()
  platform::TaskRunner *runner = nullptr;  // null: platform::taskRunner()
  static Service configured();             // serverAddress() and the default client and runner
};

inline constexpr const char *kUserPreference = "quorvel.telemetry.user";
inline constexpr int kReportTimeoutMs = 10'000;
inline constexpr int kLoggedBodyBytes = 1024;
// Reports waiting to be sent; one more drops the oldest.
inline constexpr int kMaxQueuedReports = 16;

class Telemetry {
 public:
  // The client for the application: a new session ID, the user ID from the
  // preference "quorvel.telemetry.user" (drawn and stored when empty), then
  // InitWithID.
  static std::unique_ptr<Telemetry> Init(platform::Preferences &preferences, const QString &appID,
                                         const QString &accessCode, Service service = Service::configured());
  // Fills the client and sends the session report.
  static std::unique_ptr<Telemetry> InitWithID(const QString &appID, const QString &user, const QString &session,
                                               const QString &accessCode, Service service = Service::configured());
  ~Telemetry();
  Telemetry(const Telemetry &) = delete;
  Telemetry &operator=(const Telemetry &) = delete;

  void Event(const QString &name);
  // Reports the error's text (the user's home folder shown as "~") with the
  // calling chain from the caller of Error outward.
  [[gnu::noinline]] void Error(const platform::Error &error);
  void Feedback(Feeling feeling, const QString &detail);
  // Queues the session-end report and lets the sender send what is queued,
  // each request bounded by the time left until `deadline`; what still waits
  // then is dropped. From here on the runner's cancel no longer ends the
  // sending; the deadline does. Later reports are dropped. Returns at once;
  // the first call's deadline holds.
  void BeginClose(std::chrono::steady_clock::time_point deadline);
  // BeginClose, then waits for the sender, returning by the deadline: then a
  // request still running is cancelled. Returns whether every report was sent.
  bool Close(std::chrono::steady_clock::time_point deadline);

  // Waits up to `ms` until no report waits or runs; whether none is left.
  bool waitForReports(int ms) const;
  bool enabled() const;

  const QString AccessCode;
  const QString AppID;
  const QString &server() const;
  const QString &session() const { return session_; }
  const QString &user() const { return user_; }

 private:
  struct Shared;
  Telemetry(const QString &appID, const QString &user, const QString &accessCode, Service service);
  void sessionStart(const QString &session);
  // Queues a report; returns at once.
  void send(const QString &report);
  // Queues a report that the sender forms just before it sends it.
  void queue(std::function<QString()> report);

  std::shared_ptr<Shared> shared_;
  QString session_;
  const QString user_;
};

// A new random version-4 UUID, 36 characters in lower case.
QString newUUID();

// The text with the user's home folder written as "~".
QString withoutHomeFolder(const QString &text);

}  // namespace tarvex::telemetry
