#pragma once

// The telemetry client: a session report at start, named events, error
// reports with the calling chain, feedback, and a session-end report at exit.
// Every report is one GET request to "<server>/api/v1/<path?query>" with the
// AccessCode header, sent on a background thread of its own; a failed report
// is only logged. With no server address nothing is sent.

#include <QString>
#include <functional>
#include <memory>

#include "platform/error.h"
#include "telemetry/report_format.h"

namespace tarvex::platform {
class HttpClient;
class Preferences;
}  // namespace tarvex::platform

namespace tarvex::telemetry {

// Where reports go; the default is the configured server and the shared client.
struct Service {
  QString server;                          // empty: telemetry off
  platform::HttpClient *client = nullptr;  // null: platform::defaultHttpClient()
  static Service configured();             // serverAddress() and the default client
};

inline constexpr const char *kUserPreference = "quorvel.telemetry.user";
inline constexpr int kReportTimeoutMs = 10'000;
inline constexpr int kCloseTimeoutMs = 3'000;
inline constexpr int kLoggedBodyBytes = 1024;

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
  // Sends the session-end report and waits for it and for reports still
  // running, at most kCloseTimeoutMs in all. Returns whether no report is
  // still running.
  bool Close();

  // Waits up to `ms` for the running reports; whether none is left.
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
  // Starts a background report; returns at once.
  void send(const QString &report);
  // Starts a background task that forms a report and sends it.
  void start(std::function<QString()> report);

  std::shared_ptr<Shared> shared_;
  QString session_;
  const QString user_;
};

// A new random version-4 UUID, 36 characters in lower case.
QString newUUID();

// The text with the user's home folder written as "~".
QString withoutHomeFolder(const QString &text);

}  // namespace tarvex::telemetry
