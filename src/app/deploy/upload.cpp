/*
 * Builds the build server's upload address, posts an archive to it, and turns the reply into a
 * build status address or an upload failure. readReply first tries the body as JSON through
 * decodeInfo. Only when that fails does it parse the body as HTML with gumbo, taking the page's
 * title as the failure's cause. Every failure text made here names the archive size through
 * sizeText.
 */
#include "app/deploy/upload.h"

#include <QFileInfo>
#include <gumbo.h>
#include <limits>
#include <memory>
#include <optional>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/query_escape.h"

namespace tarvex::app::deploy {

using platform::Error;
using platform::Result;
using platform::queryEscape;

// E.g. the targets "linux/amd64" and "darwin/arm64" give platforms=linux/amd64,darwin/arm64.
QString uploadAddress(const QString &base, const QString &login, const QStringList &targets,
                      const QString &appName, const QString &appID, const QString &notify) {
  // The target IDs are fixed texts of the platform table ("linux/amd64") and
  // go in as they are; the login name comes from a reply and is escaped.
  return base + QStringLiteral("/api/webhook/tarvex?github=") + queryEscape(login) + QStringLiteral("&platforms=") +
         targets.join(QLatin1Char(',')) + QStringLiteral("&appName=") + queryEscape(appName) +
         QStringLiteral("&appID=") + queryEscape(appID) + QStringLiteral("&notify=") + queryEscape(notify);
}

platform::HttpResponse attachFileToURL(platform::HttpClient &http, const QString &address, const QString &archivePath,
                                       const platform::CancelTokenPtr &cancel) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = address;
  // The form carries only the file's name, not its directory; the content is read from
  // archivePath.
  request.formFiles.append(platform::HttpFormFile{"upload", QFileInfo(archivePath).fileName(), archivePath,
                                                  "application/octet-stream"});
  request.timeoutMs = 15 * 60 * 1000;  // an archive may be large on a slow line
  // The stall limit fails a transfer that stops moving long before the overall limit is reached.
  request.stallTimeoutMs = kUploadStallMs;
  request.cancel = cancel;
  return http.send(request);
}

// Binary megabytes with two decimals: 1572864 bytes give "1.50MB".
QString sizeText(qint64 bytes) { return QString::asprintf("%0.2fMB", double(bytes) / 1024 / 1024); }

namespace {

// hasUrl tells a missing Url field from an empty one.
struct Info {
  bool hasUrl = false;
  QString url;
};

// Whether a JSON number is a whole number that fits a qint64; the range is
// checked before any conversion.
bool isWholeInt64(const nlohmann::ordered_json &v) {
  // A signed integer always fits.
  if (v.is_number_integer() && !v.is_number_unsigned()) return true;
  // Unsigned values above 9223372036854775807 fail.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  // A float counts only if it is finite and whole: 3.0 passes, 3.5 fails, and 2^63 fails because
  // the upper bound is exclusive, while -2^63 is allowed.
  return std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// The reply as the build server's record: an object whose keys match the
// field names regardless of case; a field of the wrong type is an error.
std::optional<Info> decodeInfo(const QByteArray &body, QString &error) {
  // Parsing with exceptions off turns bad input into a discarded value instead of a throw.
  const auto value = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  if (value.is_discarded()) {
    // An empty or blank body gets the same text as a truncated one.
    error = body.trimmed().isEmpty() ? QStringLiteral("unexpected end of JSON input") : QStringLiteral("the reply is not JSON");
    return std::nullopt;
  }
  Info info;
  // A JSON null is an empty record: it has no Url, so readReply then reports the missing address.
  if (value.is_null()) return info;
  if (!value.is_object()) {
    error = QStringLiteral("the reply is not a JSON object");
    return std::nullopt;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    const auto &v = it.value();
    // Null fields are skipped like absent ones, and keys other than the five names are ignored.
    if (v.is_null()) continue;
    // "url", "URL" and "Url" all match.
    const auto is = [&key](const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("User") || is("Project") || is("Build")) {
      if (!isWholeInt64(v)) {
        error = QStringLiteral("the reply's field %1 is not an integer").arg(key);
        return std::nullopt;
      }
    } else if (is("GitHub") || is("Url")) {
      if (!v.is_string()) {
        error = QStringLiteral("the reply's field %1 is not a text").arg(key);
        return std::nullopt;
      }
      if (is("Url")) {
        info.hasUrl = true;
        info.url = QString::fromStdString(v.get<std::string>());
      }
    }
  }
  return info;
}

// The text of <html><head><title>'s first child, when the page has that chain.
std::optional<QString> firstChainTitle(const GumboNode *document) {
  // Takes the first child three times, so it reaches title only when html, head and title are each
  // their parent's first child.
  const GumboNode *node = document;
  for (int depth = 0; depth < 3; ++depth) {
    if (node->type != GUMBO_NODE_DOCUMENT && node->type != GUMBO_NODE_ELEMENT) return std::nullopt;
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    if (children.length == 0) return std::nullopt;
    node = static_cast<const GumboNode *>(children.data[0]);
  }
  if (node->type != GUMBO_NODE_ELEMENT || node->v.element.children.length == 0) return std::nullopt;
  const auto *text = static_cast<const GumboNode *>(node->v.element.children.data[0]);
  // A title whose first child is not text gives no title.
  if (text->type != GUMBO_NODE_TEXT && text->type != GUMBO_NODE_WHITESPACE) return std::nullopt;
  return QString::fromUtf8(text->v.text.text);
}

QString statusCause(int status) {
  // Status 0 is reported as no reply.
  return status == 0 ? QStringLiteral("no reply") : QStringLiteral("the build server answered with status %1").arg(status);
}

Error uploadFailure(qint64 size, const QString &cause) {
  return Error(QStringLiteral("failed to upload file of size %1.\nCause: %2").arg(sizeText(size), cause));
}

}  // namespace

Result<QUrl> readReply(const platform::HttpResponse &reply, qint64 archiveSize) {
  // A transport error is returned as it is, without the size text.
  if (reply.error) return reply.error;
  QString jsonError;
  if (const std::optional<Info> info = decodeInfo(reply.body, jsonError)) {
    // A non-2xx status fails even when its JSON decoded; e.g. for 503, 503/100 is 5.
    if (reply.status / 100 != 2) return uploadFailure(archiveSize, statusCause(reply.status));
    const QUrl url(info->url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS" passes; a relative address fails on its
    // empty host.
    if (!info->hasUrl || !url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
      return uploadFailure(archiveSize, QStringLiteral("the reply holds no http(s) build status address"));
    return url;
  }

  std::unique_ptr<GumboOutput, void (*)(GumboOutput *)> html(
      gumbo_parse_with_options(&kGumboDefaultOptions, reply.body.constData(), size_t(reply.body.size())),
      [](GumboOutput *o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
  // If gumbo gives no output, the JSON error is the cause.
  if (!html)
    return Error(QStringLiteral("failed to upload file of size %1:\n%2").arg(sizeText(archiveSize), jsonError));
  const std::optional<QString> title = firstChainTitle(html->document);
  // A blank title falls through to the status or JSON cause: e.g. a 200 page with no title reports
  // that the reply could not be read.
  if (title && !title->trimmed().isEmpty()) return uploadFailure(archiveSize, *title);
  return uploadFailure(archiveSize, reply.status / 100 != 2 ? statusCause(reply.status)
                                                             : QStringLiteral("the reply could not be read: ") + jsonError);
}

}  // namespace tarvex::app::deploy
