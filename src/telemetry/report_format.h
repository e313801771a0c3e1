#pragma once

// The path and query of each telemetry report, as sent after "<server>/api/v1/".

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tarvex::telemetry {

// The rating of a feedback report.
enum class Feeling : int { Happy = 0, Sad = 1, Frustrated = 2, Excited = 3 };

// Report formats: "%s" takes a text, "%d" an integer.
inline constexpr const char *kSessionFormat = "session?uuid=%s&appID=%s&user=%s&%s";
inline constexpr const char *kEventFormat = "event?name=%s&session=%s";
inline constexpr const char *kErrorFormat = "error?detail=%s&stack=%s&session=%s";
inline constexpr const char *kFeedbackFormat = "feedback?feeling=%d&detail=%s&session=%s";
inline constexpr const char *kSessionEndFormat = "sessionend?uuid=%s";

// Fills the format's placeholders in order: "%d" with an integer in decimal,
// "%s" with a text, query-escaped unless it is a RawQuery. A missing value
// leaves its placeholder empty; "%%" is a percent sign.
struct RawQuery {
  QString text;  // already a query ("os=linux&arch=amd64"), inserted as it is
};
QString formatReport(const char *format, const QVariantList &values);

// "os=<system>&arch=<processor>" spelled as Go spells this build's target
// ("linux", "darwin", "windows"; "amd64", "arm64", "386").
QString platformQuery();

// The five reports' path and query.
QString sessionReport(const QString &session, const QString &appID, const QString &user);
QString eventReport(const QString &name, const QString &session);
QString errorReport(const QString &detail, const QString &stack, const QString &session);
QString feedbackReport(Feeling feeling, const QString &detail, const QString &session);
QString sessionEndReport(const QString &session);

}  // namespace tarvex::telemetry

Q_DECLARE_METATYPE(tarvex::telemetry::RawQuery)
