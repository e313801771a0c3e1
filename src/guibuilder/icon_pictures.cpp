/*
 * Draws stock icons as Qt pictures by painting one glyph of the Material Design icon font. iconFor
 * asks iconPixmap for several sizes, and iconPixmap looks up the glyph with findStockIcon and the
 * font with iconFontFamily. The font is found and registered once per process.
 */
#include "guibuilder/icon_pictures.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStandardPaths>
#include <QString>

#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {

namespace {

constexpr const char *kFontFile = "fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// The family name of the loaded icon font; empty when it is missing.
const QString &iconFontFamily() {
  // The static lambda runs only on the first call, so a font that is missing then stays missing
  // for the rest of the process.
  static const QString family = [] {
    QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(kFontFile));
    // locate gives an empty path when no generic data directory holds the font; the fixed path is
    // tried next.
    if (path.isEmpty()) path = QStringLiteral("/usr/share/") + QString::fromLatin1(kFontFile);
    if (!QFile::exists(path)) return QString();
    const int id = QFontDatabase::addApplicationFont(path);
    // addApplicationFont gives a negative id when the file can't be loaded.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
  }();
  return family;
}

}  // namespace

bool iconFontAvailable() { return !iconFontFamily().isEmpty(); }

QPixmap iconPixmap(std::string_view iconName, const QColor &color, int size) {
  const StockIcon *icon = findStockIcon(iconName);
  if (!icon || size <= 0 || !iconFontAvailable()) return {};
  // Without an application object the ratio is 1. The backing pixmap is scaled by the ratio: size
  // 24 at ratio 2 gives 48x48 device pixels, painted in 24x24 logical coordinates.
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QFont font(iconFontFamily());
  font.setPixelSize(size);
  // Stops Qt from drawing a glyph the font lacks from another font.
  font.setStyleStrategy(QFont::NoFontMerging);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(icon->glyph)));
  return pixmap;
}

QIcon iconFor(std::string_view iconName, const QColor &color) {
  static QHash<QString, QIcon> cache;
  // The colour is part of the key, so the same icon in two colours gets two entries.
  const QString key = QString::fromUtf8(iconName.data(), static_cast<int>(iconName.size())) + QLatin1Char('/') +
                      color.name(QColor::HexArgb);
  // Empty results are cached as well, so an icon that can't be drawn is not tried again.
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  QIcon result;
  // Sizes whose pixmap is null add nothing, so the icon may end up empty.
  for (int size : {16, 24, 32, 48}) {
    QPixmap p = iconPixmap(iconName, color, size);
    if (!p.isNull()) result.addPixmap(p);
  }
  cache.insert(key, result);
  return result;
}

}  // namespace tarvex::guibuilder
