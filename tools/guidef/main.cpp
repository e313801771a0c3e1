// guidef: looks at GUI definition files without the studio.
//
//   guidef resave FILE   prints FILE as a save writes it after reading it
//                        (window settings kept); the reader's log lines go
//                        to standard error.
//   guidef gen [-module PATH] FILE
//                        prints the Go code generated for FILE's first screen,
//                        formatted by gofmt, named as a save names it ("x" for
//                        "x.gui.json"); the save's makeWindow method is not
//                        part of it. The toolkit's packages are imported under
//                        PATH, by default the build's toolkit module path.
//
// Exit status: 0 on success, 1 when the file can't be read or parsed, the
// code can't be formatted (the unformatted code is still printed) or the
// output can't be written, 2 for wrong usage.

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "guibuilder/go_export.h"
#include "model/gui_definition.h"
#include "own_gofmt.h"

namespace {

int usage() {
  std::fputs("usage: guidef resave FILE\n       guidef gen [-module PATH] FILE\n", stderr);
  return 2;
}

int fail(const QString &path, const QString &message) {
  std::fprintf(stderr, "guidef: %s: %s\n", qPrintable(path), qPrintable(message));
  return 1;
}

bool print(const QByteArray &bytes) {
  if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
          static_cast<std::size_t>(bytes.size()) ||
      std::fflush(stdout) != 0) {
    std::fputs("guidef: write error\n", stderr);
    return false;
  }
  return true;
}

tarvex::platform::Result<tarvex::model::WindowPtr> read(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return tarvex::platform::Error(file.errorString());
  return tarvex::model::DecodeWindow(file);
}

int resave(const QString &path) {
  auto window = read(path);
  if (!window.ok()) return fail(path, window.error().message());
  auto text = tarvex::model::encodeWindowText(*window.value());
  if (!text.ok()) return fail(path, text.error().message());
  return print(text.value()) ? 0 : 1;
}

int gen(const QString &path, const std::string &module) {
  auto window = read(path);
  if (!window.ok()) return fail(path, window.error().message());
  const tarvex::model::Window &w = *window.value();
  if (w.Screens.empty() || !w.Screens.front() || !w.Screens.front()->Object)
    return fail(path, QStringLiteral("the file has no screen"));
  // The save's name: the file name without ".gui.json".
  const std::string name = QFileInfo(path).fileName().remove(QStringLiteral(".gui.json")).toStdString();
  QBuffer code;
  code.open(QIODevice::WriteOnly);
  tarvex::tools::OwnGofmt gofmt;
  const tarvex::guibuilder::GoExport exported =
      tarvex::guibuilder::ExportGo(*w.Screens.front()->Object, w.Metadata, name, code, gofmt.formatter(), module);
  if (exported.error) return fail(path, exported.error.message());
  if (!print(code.data())) return 1;
  if (exported.formatError) return fail(path, exported.formatError.message());
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QLatin1String("resave")) return resave(args[2]);
  if (args.size() == 3 && args[1] == QLatin1String("gen"))
    return gen(args[2], std::string(tarvex::guibuilder::kToolkitModule));
  if (args.size() == 5 && args[1] == QLatin1String("gen") && args[2] == QLatin1String("-module") && !args[3].isEmpty())
    return gen(args[4], args[3].toStdString());
  return usage();
}
