#pragma once

#include <QByteArray>
#include <QDateTime>

#include "platform/error.h"

namespace tarvex::selfupdate {

// An HTTP date in the three forms of HTTP/1.1, tried in turn: IMF-fixdate
// ("Sun, 06 Nov 1994 08:49:37 GMT"), the obsolete RFC 850 form
// ("Sunday, 06-Nov-94 08:49:37 GMT") and the asctime form
// ("Sun Nov  6 08:49:37 1994"). The result is in UTC. When no form parses,
// the error is the last form's, worded as Go's time parser words it.
platform::Result<QDateTime> parseHttpDate(const QByteArray &text);

// The IMF-fixdate form of the time in UTC, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
QByteArray formatHttpDate(const QDateTime &time);

}  // namespace tarvex::selfupdate
