#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/error.h"
#include "platform/http_client.h"

namespace tarvex::app::deploy {

// <base>/api/webhook/tarvex?github=..&platforms=..&appName=..&appID=..&notify=..
// with the targets as they are and every other value escaped.
QString uploadAddress(const QString &base, const QString &login, const QStringList &targets,
                      const QString &appName, const QString &appID, const QString &notify);

// How long an upload may go without a byte moving before it fails.
inline constexpr int kUploadStallMs = 60'000;

// One multipart POST with the archive as the file field "upload". Cancelling
// `cancel` ends it at once; a transfer stalled for kUploadStallMs fails.
platform::HttpResponse attachFileToURL(platform::HttpClient &http, const QString &address, const QString &archivePath,
                                       const platform::CancelTokenPtr &cancel = {});

// The archive's size as the failure text gives it: "%0.2fMB".
QString sizeText(qint64 bytes);

// The build status address from the reply: only a 2xx reply whose JSON holds
// an absolute http(s) "Url" counts; anything else is an upload failure that
// names the archive's size and the cause (an HTML page's title, or what was wrong).
platform::Result<QUrl> readReply(const platform::HttpResponse &reply, qint64 archiveSize);

}  // namespace tarvex::app::deploy
