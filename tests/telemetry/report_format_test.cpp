/*
 * Checks the functions that build report queries. formatReport fills %s and %d placeholders in
 * order and form-encodes each value, with a space becoming "+", except RawQuery values, which go
 * in unchanged; "%%" becomes "%". Each report function gives its endpoint name and query, and the
 * numbers of Feeling sent as feeling= are pinned.
 */
#include <gtest/gtest.h>

#include "telemetry/report_format.h"

using namespace tarvex::telemetry;

TEST(ReportFormat, PlaceholdersTakeValuesInOrder) {
  EXPECT_EQ(formatReport("a=%s&b=%d&c=%s", {"x y", 42, "z"}), "a=x+y&b=42&c=z");
  EXPECT_EQ(formatReport("a=%s&%s", {"1", QVariant::fromValue(RawQuery{"os=x&arch=y"})}), "a=1&os=x&arch=y");
  // A placeholder with no value left becomes empty.
  EXPECT_EQ(formatReport("100%%&a=%s", {}), "100%&a=");
}

TEST(ReportFormat, EachReportsPathAndQuery) {
  const QString session = "0f8fad5b-d9cb-469f-a165-70867728950e";
  const QString user = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
#if defined(Q_OS_LINUX) && defined(__x86_64__)
  // Checked only on x86-64 Linux, where the arch is reported as amd64.
  EXPECT_EQ(platformQuery(), "os=linux&arch=amd64");
#endif
  EXPECT_EQ(sessionReport(session, "app.tarvex", user),
            "session?uuid=" + session + "&appID=app.tarvex&user=" + user + "&" + platformQuery());
  // Escaping every value leaves IDs and the studio's event names as they were.
  for (const char *name : {"deploy.open", "deploy.submit", "preview"})
    EXPECT_EQ(eventReport(name, session), QString("event?name=%1&session=%2").arg(name, session));
  // The stack text's two leading spaces become "++", "/" becomes "%2F" and the trailing newline
  // "%0A".
  EXPECT_EQ(errorReport("bad: x=1 & y", "  /a b.cpp:3\n", session),
            "error?detail=bad%3A+x%3D1+%26+y&stack=++%2Fa+b.cpp%3A3%0A&session=" + session);
  EXPECT_EQ(feedbackReport(Feeling::Sad, "a & b = c\nd", session),
            "feedback?feeling=1&detail=a+%26+b+%3D+c%0Ad&session=" + session);
  EXPECT_EQ(feedbackReport(Feeling::Happy, "", session), "feedback?feeling=0&detail=&session=" + session);
  EXPECT_EQ(sessionEndReport(session), "sessionend?uuid=" + session);
  // These numbers are what feeling= carries: Happy 0, Sad 1, Frustrated 2, Excited 3.
  EXPECT_EQ(static_cast<int>(Feeling::Frustrated), 2);
  EXPECT_EQ(static_cast<int>(Feeling::Excited), 3);
}
