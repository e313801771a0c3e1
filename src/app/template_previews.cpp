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

// Draws the first screen of a decoded window in the theme, at the window's
// designed size grown to the design's natural size (see renderDefinition).
QImage renderWindow(const model::Window &w, model::EditableTheme &theme, bool cropToCell, qreal pixelRatio) {
  if (w.Screens.empty() || !w.Screens.front() || !w.Screens.front()->Object) return {};
  const vumo::ObjectPtr root = w.Screens.front()->Object;

  canvas::Style style;
  style.theme = &theme;
  style.variant = theme.variant();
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

// The editable theme of a theme file's text in a variant: an empty text is the
// default theme, and so is a text that doesn't read.
model::EditableTheme themeOf(const QByteArray &themeText, vumo::theme::Variant variant) {
  model::EditableTheme theme(variant);
  // A failed decode leaves the theme as it was, the default one.
  if (!themeText.isEmpty()) (void)model::decodeTheme(themeText, theme);
  return theme;
}

// The sample design in the theme: its left half light, its right half dark.
QImage themePicture(const Style &style) {
  auto window = model::DecodeWindow(readResource(QStringLiteral(":/app/assets/theme_sample.gui.json")));
  if (!window.ok()) return {};
  model::EditableTheme theme = themeOf(style.data.toUtf8(), vumo::theme::Variant::Light);
  const QImage light = renderWindow(*window.value(), theme, false, 2);
  theme.setVariant(vumo::theme::Variant::Dark);
  const QImage dark = renderWindow(*window.value(), theme, false, 2);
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
      if (t.name == name) return renderDefinition(templateFileText(t, QStringLiteral("main.gui.json")).toUtf8(), {}, false, true);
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
  model::EditableTheme theme =
      themeOf(themeText, dark ? vumo::theme::Variant::Dark : vumo::theme::Variant::Light);
  return renderWindow(*window.value(), theme, cropToCell, pixelRatio);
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
