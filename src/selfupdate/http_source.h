#pragma once

#include <QString>

#include "platform/http_client.h"
#include "selfupdate/config.h"

namespace tarvex::selfupdate {

// Time limits of the update requests. A download may take long but not forever.
inline constexpr int kUpdateRequestTimeoutMs = 30'000;
inline constexpr int kUpdateDownloadTimeoutMs = 30 * 60'000;

// Versions, signatures and executables from an update server: the newest
// executable at `baseURL` with its modification time as "Last-Modified", and
// its detached 64-byte Ed25519 signature at `baseURL` + ".ed25519". Reply
// statuses aren't examined: the signature check is what rejects a body that
// isn't the signed executable.
class HTTPSource : public Source {
 public:
  HTTPSource(platform::HttpClient &client, QString baseURL) : client(client), baseURL(std::move(baseURL)) {}

  // A GET of the executable, with "If-Modified-Since" when the current
  // version has a date. The body streams while it's read.
  platform::Result<Download> Get(const std::optional<Version> &current) override;
  // A GET of the signature; anything but exactly 64 bytes, declared and
  // read, is "ed25519 signature must be 64 bytes long and was N".
  platform::Result<QByteArray> GetSignature() override;
  // A HEAD request; the version's Date is the reply's "Last-Modified".
  platform::Result<Version> LatestVersion() override;

  platform::HttpClient &client;
  const QString baseURL;
};

// An HTTPSource over the client (the process's default client when none is
// given) whose address is the template filled in by replaceURLTemplate.
std::shared_ptr<Source> NewHTTPSource(platform::HttpClient *client, const QString &urlTemplate);

}  // namespace tarvex::selfupdate
