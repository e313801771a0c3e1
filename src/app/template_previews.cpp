#include "app/template_previews.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <algorithm>

#include "app/templates.h"
#include "canvas/paint.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"

namespace tarvex::app {

namespace {

QByteArray readResource(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample design in the theme: its left half light, its right half dark.
QImage themePicture(const Style &theme) {
  const QByteArray sample = readResource(QStringLiteral(":/app/assets/theme_sample.gui.json"));
  const QByteArray text = theme.data.toUtf8();
  const QImage light = renderDefinition(sample, text, false, false);
  const QImage dark = renderDefinition(sample, text, true, false);
  if (light.isNull() || dark.isNull() || light.size() != dark.size()) return light;
  QImage picture = light;
  QPainter p(&picture);
  const QSizeF size = QSizeF(light.size()) / light.devicePixelRatio();
  const QRectF right(size.width() / 2, 0, size.width() - size.width() / 2, size.height());
  p.drawImage(right, dark, QRectF(right.topLeft() * dark.devicePixelRatio(), right.size() * dark.devicePixelRatio()));
  return picture;
}

QImage renderPicture(const QString &resourceName) {
  static const QString png = QStringLiteral(".png");
  if (!resourceName.endsWith(png)) return {};
  const QString base = resourceName.chopped(png.size());
  if (base.startsWith(QLatin1String("template-"))) {
    const QString name = base.mid(9);
    for (const Template &t : templates())
      if (t.name == name) return renderDefinition(overrides(t).value(QStringLiteral("main.gui.json")).toUtf8(), {}, false, true);
  } else if (base.startsWith(QLatin1String("theme-"))) {
    const QString name = base.mid(6);
    for (const Style &s : themes())
      if (s.name == name) return themePicture(s);
  }
  return {};
}

}  // namespace

QImage renderDefinition(const QByteArray &definition, const QByteArray &themeText, bool dark, bool cropToCell,
                        qreal pixelRatio) {
  auto window = model::DecodeWindow(definition);
  if (!window.ok()) return {};
  const model::Window &w = *window.value();
  if (w.Screens.empty() || !w.Screens.front() || !w.Screens.front()->Object) return {};
  const vumo::ObjectPtr root = w.Screens.front()->Object;

  const auto variant = dark ? vumo::theme::Variant::Dark : vumo::theme::Variant::Light;
  model::EditableTheme theme(variant);
  // An empty text is the default theme; a text that doesn't read leaves it too.
  if (!themeText.isEmpty()) (void)model::decodeTheme(themeText, theme);

  canvas::Style style;
  style.theme = &theme;
  style.variant = variant;
  style.meta = &w.Metadata;
  QSize size = canvas::designSize(*root, style, QSizeF(w.Width, w.Height));
  if (cropToCell) {
    // The top of a window taller than its content needs, in the cell's
    // proportions, so the content stays readable in a small picture.
    const int natural = canvas::designSize(*root, style).height();
    const int cell = size.width() * kCellAspect.height() / kCellAspect.width();
    size.setHeight(std::min(size.height(), std::max(natural, cell)));
  }
  return canvas::renderDesign(root, size, style, {}, pixelRatio);
}

QImage previewPicture(const QString &resourceName) {
  static QHash<QString, QImage> drawn;
  auto found = drawn.constFind(resourceName);
  if (found != drawn.cend()) return *found;
  const QImage picture = renderPicture(resourceName);
  drawn.insert(resourceName, picture);
  return picture;
}

}  // namespace tarvex::app
