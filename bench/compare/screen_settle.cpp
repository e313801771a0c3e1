// tarvex-screen-settle: how long a program takes from its start until the X
// screen holds its settled picture. Starts the program, grabs the root
// window again and again, and prints the time from the start to the first
// grab after the screen's last change, once it hasn't changed for the quiet
// time. Changes of at most --ignore pixels (a blinking text cursor) don't
// count. Then ends the program. A program that ends by itself ends the
// watch; its standard output line "settled <ns since the epoch>" (the
// studio's TARVEX_BENCH_SETTLED) is printed as milliseconds from the start.
//
//   tarvex-screen-settle [--quiet MS] [--ignore PIXELS] [--timeout MS] PROGRAM [ARGS...]
//
// Prints "screen <ms>" and "peak-kib <KiB>" (the program's peak resident
// memory then) when the screen settled while the program ran, and
// "reported <ms>" when the program reported its own settling.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

std::int64_t wallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The number of pixels that differ, counting no further than `limit`.
int changedPixels(const QImage &a, const QImage &b, int limit) {
  if (a.size() != b.size()) return limit + 1;
  int changed = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto *ra = reinterpret_cast<const quint32 *>(a.constScanLine(y));
    const auto *rb = reinterpret_cast<const quint32 *>(b.constScanLine(y));
    if (std::memcmp(ra, rb, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (ra[x] != rb[x] && ++changed > limit) return changed;
  }
  return changed;
}

// The process's peak resident set so far (VmHWM), in KiB; -1 when unknown.
qint64 peakResidentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

void usage() {
  std::fputs("usage: tarvex-screen-settle [--quiet MS] [--ignore PIXELS] [--timeout MS] PROGRAM [ARGS...]\n", stderr);
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int quietMs = 1500, ignore = 64, timeoutMs = 60000;
  while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
    const QString a = args.takeFirst();
    if (args.isEmpty()) return usage(), 2;
    const int value = args.takeFirst().toInt();
    if (a == QLatin1String("--quiet")) quietMs = value;
    else if (a == QLatin1String("--ignore")) ignore = value;
    else if (a == QLatin1String("--timeout")) timeoutMs = value;
    else return usage(), 2;
  }
  if (args.isEmpty()) return usage(), 2;
  QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fputs("tarvex-screen-settle: no screen\n", stderr);
    return 1;
  }
  const auto grab = [screen] { return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage blank = grab();

  QProcess program;
  program.setProgram(args.takeFirst());
  program.setArguments(args);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(env);
  QElapsedTimer clock;
  const std::int64_t startNs = wallClockNs();
  clock.start();
  program.start();
  if (!program.waitForStarted()) {
    std::fprintf(stderr, "tarvex-screen-settle: cannot start %s\n", qPrintable(program.program()));
    return 1;
  }

  QImage last = blank;
  qint64 lastChangeSeen = -1;  // time of the first grab showing the latest picture
  bool changedFromBlank = false, screenSettled = false;
  while (clock.elapsed() < timeoutMs) {
    const QImage now = grab();
    const qint64 at = clock.elapsed();
    if (changedPixels(now, last, ignore) > ignore) {
      lastChangeSeen = at;
      last = now;
      changedFromBlank = changedFromBlank || changedPixels(now, blank, ignore) > ignore;
    } else if (changedFromBlank && at - lastChangeSeen >= quietMs) {
      screenSettled = true;
      break;
    }
    if (program.waitForFinished(5) || program.state() == QProcess::NotRunning) break;
  }

  QByteArray output;
  qint64 peakKiB = -1;
  if (program.state() != QProcess::NotRunning) {
    peakKiB = peakResidentKiB(program.processId());
    program.waitForReadyRead(100);
    output = program.readAllStandardOutput();
    program.terminate();
    if (!program.waitForFinished(3000)) {
      program.kill();
      program.waitForFinished(3000);
    }
  }
  output += program.readAllStandardOutput();
  bool reported = false;
  for (const QByteArray &line : output.split('\n'))
    if (line.startsWith("settled ")) {
      std::printf("reported %.1f\n", static_cast<double>(line.mid(8).toLongLong() - startNs) / 1e6);
      reported = true;
    }
  if (screenSettled) std::printf("screen %lld\n", static_cast<long long>(lastChangeSeen));
  if (screenSettled && peakKiB >= 0) std::printf("peak-kib %lld\n", static_cast<long long>(peakKiB));
  if (!screenSettled && !reported) {
    std::fputs("tarvex-screen-settle: the screen didn't settle and the program reported nothing\n", stderr);
    return 1;
  }
  return 0;
}
