/*
 * Draws stock icons on a QPainter by the name the theme gives them. Each name is looked up in a
 * table built once from the registry's stock icons. The pixmap for each name, colour and
 * whole-pixel size is rendered once and cached. A rounded-square placeholder is drawn instead when
 * the name is unknown, the size rounds to zero, or no pixmap can be made.
 */
#include "canvas/icons.h"

#include <QHash>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "guibuilder/icon_pictures.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::canvas {

namespace {

// Theme icon name to registry icon name.
const std::unordered_map<std::string_view, std::string_view> &byThemeName() {
  // Built on first use and shared by every call. When two stock icons have the same theme name,
  // emplace keeps the first.
  static const auto table = [] {
    std::unordered_map<std::string_view, std::string_view> t;
    for (const auto &icon : guibuilder::kStockIcons) t.emplace(icon.themeName, icon.name);
    return t;
  }();
  return table;
}

}  // namespace

void paintThemeIcon(QPainter &p, const QRectF &rect, std::string_view themeName, const QColor &color) {
  const auto it = byThemeName().find(themeName);
  // The icon is a square as large as the smaller side, rounded to whole pixels. Example: a 23.6 ×
  // 30 rect gives 24.
  const int side = static_cast<int>(std::lround(std::min(rect.width(), rect.height())));
  if (it == byThemeName().end() || side <= 0) {
    paintIconPlaceholder(p, rect, themeName, color);
    return;
  }
  static QHash<QString, QPixmap> cache;
  // The cache key holds the registry name, the colour with its alpha, and the side. A new colour
  // or size renders a new pixmap.
  const QString key = QString::fromUtf8(it->second.data(), static_cast<int>(it->second.size())) + QLatin1Char('/') +
                      color.name(QColor::HexArgb) + QLatin1Char('/') + QString::number(side);
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    // The cache is bounded by emptying it all once it holds more than 4096 pixmaps.
    if (cache.size() > 4096) cache.clear();
    found = cache.insert(key, guibuilder::iconPixmap(it->second, color, side));
  }
  // A null pixmap is cached too, so a name that cannot render falls back to the placeholder each
  // time without rendering again.
  if (found->isNull()) {
    paintIconPlaceholder(p, rect, themeName, color);
    return;
  }
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QRectF(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side), *found, QRectF(found->rect()));
  p.restore();
}

void paintIconPlaceholder(QPainter &p, const QRectF &rect, std::string_view, const QColor &color) {
  // The outline is inset by 16% of each side, so the placeholder sits inside the same rect a real
  // icon would fill.
  const QRectF r = rect.adjusted(rect.width() * 0.16, rect.height() * 0.16, -rect.width() * 0.16, -rect.height() * 0.16);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, std::max<qreal>(1.5, rect.width() / 12)));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, r.width() / 4, r.height() / 4);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(r.center(), r.width() / 6, r.height() / 6);
  p.restore();
}

}  // namespace tarvex::canvas
