/*
 * Helpers for the restart tests. The shell script stands in for a new executable and records the
 * folder and arguments it was started with. It writes to a ".tmp" file and then renames that file
 * onto the marker path. A reader polling the marker therefore sees either no file or the whole
 * content.
 */
#include "marker_script.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include "test_support.h"

namespace tarvex::test {

QByteArray markerScript() {
  return "#!/bin/sh\n"
         "{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done; echo end; } > \"$RESTART_MARKER.tmp\"\n"
         "mv \"$RESTART_MARKER.tmp\" \"$RESTART_MARKER\"\n";
}

QString writeMarkerScript(const QString &path) {
  writeFile(path, markerScript());
  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

QByteArray waitForMarker(const QString &path) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 20000) {
    const QByteArray data = readFile(path);
    // Only content that ends in the script's final "end" line counts. Anything else is retried
    // every 20 ms until 20 seconds have passed.
    if (data.endsWith("end\n")) return data;
    QThread::msleep(20);
  }
  return {};
}

QByteArray expectedMarker(const QString &folder, const QStringList &arguments) {
  QByteArray expected = folder.toUtf8() + "\n";
  // The first argument is skipped because the script's "$@" has no program name. For example,
  // arguments {"/bin/app", "-x"} in folder "/w" give "/w\narg:-x\nend\n".
  for (const QString &a : arguments.mid(1)) expected += "arg:" + a.toUtf8() + "\n";
  return expected + "end\n";
}

}  // namespace tarvex::test
