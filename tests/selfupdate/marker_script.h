#pragma once

#include <QByteArray>
#include <QString>

namespace tarvex::test {

// A stand-in for a new executable: a shell script that writes its working
// folder and its arguments ("arg:" and each one), then "end", to the file
// named by the environment variable RESTART_MARKER.
QByteArray markerScript();

// Writes markerScript() to `path` as an executable file; returns the path.
QString writeMarkerScript(const QString &path);

// The marker file's content once the script has written it whole; empty
// when it doesn't appear within 20 seconds.
QByteArray waitForMarker(const QString &path);

// What the script writes when started with `arguments` (the first one, the
// program, left out) in `folder`.
QByteArray expectedMarker(const QString &folder, const QStringList &arguments);

}  // namespace tarvex::test
