#pragma once

#include <QString>

#include "platform/http_client.h"
#include "selfupdate/config.h"

namespace tarvex::selfupdate {

// Time limits of the update requests. A download may take long but not forever.
inline constexpr int kUpdateRequestTimeoutMs = 30'000;
inline constexpr int kUpdateDownloadTimeoutMs = 30 * 60'000;
// A download that moves no byte for this long fails.
inline constexpr int kUpdateStallTimeoutMs = 60'000;
inline constexpr int kMaxRedirects = 10;

// Updates come only from https addresses, or over plain http from this
// machine (a test server); anything else is this error.
platform::Error checkUpdateAddress(const QString &address);

// Versions, signatures and executables from an update server: the newest
// executable at `baseURL` with its modification time as "Last-Modified", and
// its detached 64-byte Ed25519 signature at `baseURL` + ".ed25519". Every
// address, the first and each one a redirect points to, must pass
// checkUpdateAddress before it is asked. Only a version check's status is
// examined: the signature check is what rejects a body that isn't the signed
// executable.
class HTTPSource : public Source {
 public:
  HTTPSource(platform::HttpClient &client, QString baseURL, platform::TaskRunner &runner = platform::taskRunner())
      : client(client), baseURL(std::move(baseURL)), runner(runner) {}

  // A GET of the executable, with "If-Modified-Since" when the current
  // version has a date. The body streams while it's read: the transfer runs
  // as a job of the runner, and closing the stream ends it.
  platform::Result<Download> Get(const std::optional<Version> &current,
                                 const platform::CancelTokenPtr &cancel = nullptr) override;
  // A GET of the signature; anything but exactly 64 bytes, declared and
  // read, is "ed25519 signature must be 64 bytes long and was N".
  platform::Result<QByteArray> GetSignature(const platform::CancelTokenPtr &cancel = nullptr) override;
  // A HEAD request; the version's Date is a 2xx reply's "Last-Modified".
  platform::Result<Version> LatestVersion(const platform::CancelTokenPtr &cancel = nullptr) override;

  platform::HttpClient &client;
  const QString baseURL;
  platform::TaskRunner &runner;
  int stallTimeoutMs = kUpdateStallTimeoutMs;  // of the download
};

// An HTTPSource over the client (the process's default client when none is
// given) whose address is the template filled in by replaceURLTemplate.
std::shared_ptr<Source> NewHTTPSource(platform::HttpClient *client, const QString &urlTemplate);

}  // namespace tarvex::selfupdate
