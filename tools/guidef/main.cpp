// guidef: looks at GUI definition files without the studio.
//
//   guidef resave FILE   prints FILE as a save writes it after reading it
//                        (window settings kept); the reader's log lines go
//                        to standard error.
//
// Exit status: 0 on success, 1 when the file can't be read or parsed, 2 for
// wrong usage.

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "model/gui_definition.h"

namespace {

int usage() {
  std::fputs("usage: guidef resave FILE\n", stderr);
  return 2;
}

int resave(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "guidef: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return 1;
  }
  auto window = tarvex::model::DecodeWindow(file);
  if (!window.ok()) {
    std::fprintf(stderr, "guidef: %s: %s\n", qPrintable(path), qPrintable(window.error().message()));
    return 1;
  }
  auto text = tarvex::model::encodeWindowText(*window.value());
  if (!text.ok()) {
    std::fprintf(stderr, "guidef: %s: %s\n", qPrintable(path), qPrintable(text.error().message()));
    return 1;
  }
  const QByteArray &bytes = text.value();
  if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
          static_cast<std::size_t>(bytes.size()) ||
      std::fflush(stdout) != 0) {
    std::fputs("guidef: write error\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3 || args[1] != QLatin1String("resave")) return usage();
  return resave(args[2]);
}
