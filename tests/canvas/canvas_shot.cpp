// canvas-shot FILE.gui.json OUT.png [--dark] [--scale F] [--size WxH]
//                                   [--frame phone|tablet|desktop]
//
// Renders the first screen of a GUI definition file offscreen, as the design
// canvas shows it, so a design can be looked at (or pictures compared)
// without the studio. The theme is the file's app.theme.json when present.
// --scale sets the theme's size multiplier (0.6 phone, 0.5 tablet); --size
// the picture's size, by default the window's designed size or else the
// design's natural size. --frame draws the design inside that device frame
// on the editor's backdrop, with the mode's multiplier (unless --scale is
// given) and the desktop window titled as the editor titles it; the picture
// is then the frame with a margin of backdrop around it.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include <QPainter>
#include <optional>

#include "canvas/device_scene.h"
#include "canvas/geometry.h"
#include "canvas/paint.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "model/project.h"
#include "platform/address.h"

using namespace tarvex;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: canvas-shot FILE.gui.json OUT.png [--dark] [--scale F] [--size WxH] "
               "[--frame phone|tablet|desktop]\n");
  return 2;
}

std::optional<canvas::DeviceMode> frameMode(const QString &name) {
  if (name == QLatin1String("phone")) return canvas::DeviceMode::Smartphone;
  if (name == QLatin1String("tablet")) return canvas::DeviceMode::Tablet;
  if (name == QLatin1String("desktop")) return canvas::DeviceMode::Desktop;
  return std::nullopt;
}

// The desktop window's title as the editor shows it: the window's title, or
// the file's stem; "main" stands for the app's name.
QString desktopTitle(const model::Window &w, const QFileInfo &file) {
  QString title = w.Title;
  if (title.isEmpty()) title = file.fileName().remove(QStringLiteral(".gui.json"));
  if (title == QLatin1String("main"))
    title = model::NewProject(platform::Address::fromPath(file.absolutePath()))->Meta.Details.Name;
  return title;
}

constexpr int kFrameMargin = 24;

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QStringList files;
  bool dark = false;
  float scale = 1;
  bool scaleGiven = false;
  QSize size;
  std::optional<canvas::DeviceMode> frame;
  for (int i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1String("--dark")) {
      dark = true;
    } else if (a == QLatin1String("--scale") && i + 1 < args.size()) {
      bool ok = false;
      scale = args[++i].toFloat(&ok);
      if (!ok || !(scale > 0)) return usage();
      scaleGiven = true;
    } else if (a == QLatin1String("--frame") && i + 1 < args.size()) {
      frame = frameMode(args[++i]);
      if (!frame) return usage();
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
  const canvas::DeviceSettings device =
      canvas::deviceSettings(frame ? canvas::modeText(*frame) : std::string_view("Desktop"));
  if (frame && !scaleGiven) scale = device.multiplier;
  theme.theme().setMultiplier(scale);
  theme.theme().setMobile(frame ? device.mobile : scale < 1);

  if (frame) {
    canvas::DeviceDesign d;
    d.root = root;
    d.meta = &w.Metadata;
    d.theme = &theme.theme();
    d.variant = variant;
    d.mode = *frame;
    d.mobile = device.mobile;
    d.studioVariant = variant;
    d.title = desktopTitle(w, QFileInfo(files[0]));
    if (w.Width > 0 && w.Height > 0) d.desktopContent = QSizeF(w.Width, w.Height);
    const QSizeF frameSize = canvas::deviceFrameSize(d);
    if (size.isEmpty())
      size = (frameSize + QSizeF(2 * kFrameMargin, 2 * kFrameMargin)).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas::backdropColor(variant));
    QPainter p(&image);
    const canvas::DeviceScene scene = canvas::layoutDevice(d, canvas::centredIn(QRectF(QPointF(0, 0), QSizeF(size)), frameSize));
    canvas::paintDevice(p, d, scene);
    p.end();
    if (!image.save(files[1])) {
      std::fprintf(stderr, "canvas-shot: cannot write %s\n", qPrintable(files[1]));
      return 1;
    }
    return 0;
  }

  canvas::Style style;
  style.theme = &theme.theme();
  style.variant = variant;
  style.meta = &w.Metadata;
  style.mobile = theme.theme().mobile();
  if (size.isEmpty()) size = canvas::designSize(*root, style, QSizeF(w.Width, w.Height));
  const QImage image = canvas::renderDesign(root, size, style);
  if (!image.save(files[1])) {
    std::fprintf(stderr, "canvas-shot: cannot write %s\n", qPrintable(files[1]));
    return 1;
  }
  return 0;
}
