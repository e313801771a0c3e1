// canvas-shot FILE.gui.json OUT.png [--dark] [--scale F] [--size WxH]
//
// Renders the first screen of a GUI definition file offscreen, as the design
// canvas shows it, so a design can be looked at (or pictures compared)
// without the studio. The theme is the file's app.theme.json when present.
// --scale sets the theme's size multiplier (0.6 phone, 0.5 tablet); --size
// the picture's size, by default the window's designed size or else the
// design's natural size.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include "canvas/geometry.h"
#include "canvas/paint.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "platform/address.h"

using namespace tarvex;

namespace {

int usage() {
  std::fprintf(stderr, "usage: canvas-shot FILE.gui.json OUT.png [--dark] [--scale F] [--size WxH]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QStringList files;
  bool dark = false;
  float scale = 1;
  QSize size;
  for (int i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1String("--dark")) {
      dark = true;
    } else if (a == QLatin1String("--scale") && i + 1 < args.size()) {
      bool ok = false;
      scale = args[++i].toFloat(&ok);
      if (!ok || !(scale > 0)) return usage();
    } else if (a == QLatin1String("--size") && i + 1 < args.size()) {
      const QStringList wh = args[++i].split(QLatin1Char('x'));
      if (wh.size() != 2) return usage();
      size = QSize(wh[0].toInt(), wh[1].toInt());
      if (size.width() <= 0 || size.height() <= 0) return usage();
    } else if (a.startsWith(QLatin1String("--"))) {
      return usage();
    } else {
      files << a;
    }
  }
  if (files.size() != 2) return usage();

  QFile in(files[0]);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "canvas-shot: %s: %s\n", qPrintable(files[0]), qPrintable(in.errorString()));
    return 1;
  }
  auto window = model::DecodeWindow(in.readAll());
  if (!window.ok()) {
    std::fprintf(stderr, "canvas-shot: %s: %s\n", qPrintable(files[0]), qPrintable(window.error().message()));
    return 1;
  }
  const model::Window &w = *window.value();
  if (w.Screens.empty() || !w.Screens.front() || !w.Screens.front()->Object) {
    std::fprintf(stderr, "canvas-shot: %s: no screen to show\n", qPrintable(files[0]));
    return 1;
  }
  const vumo::ObjectPtr root = w.Screens.front()->Object;

  const auto variant = dark ? vumo::theme::Variant::Dark : vumo::theme::Variant::Light;
  const auto themePath = platform::Address::fromPath(QFileInfo(files[0]).absolutePath() + QStringLiteral("/app.theme.json"));
  model::ThemeFile theme = model::ThemeFile::open(themePath, variant);
  theme.theme().setMultiplier(scale);

  canvas::Style style;
  style.theme = &theme.theme();
  style.variant = variant;
  style.meta = &w.Metadata;
  style.mobile = scale < 1;
  if (size.isEmpty()) size = canvas::designSize(*root, style, QSizeF(w.Width, w.Height));
  const QImage image = canvas::renderDesign(root, size, style);
  if (!image.save(files[1])) {
    std::fprintf(stderr, "canvas-shot: cannot write %s\n", qPrintable(files[1]));
    return 1;
  }
  return 0;
}
