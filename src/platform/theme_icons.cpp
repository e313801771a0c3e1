#include "platform/theme_icons.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace tarvex::platform {

namespace {

// Toolkit icon name to the code point of its picture in the Material Icons font.
const QHash<QString, char32_t> &glyphs() {
  static const QHash<QString, char32_t> table{
      {QStringLiteral("arrowBack"), 0xe5c4},      {QStringLiteral("arrowDown"), 0xe5db},
      {QStringLiteral("arrowForward"), 0xe5c8},   {QStringLiteral("arrowUp"), 0xe5d8},
      {QStringLiteral("cancel"), 0xe5c9},
      {QStringLiteral("colorPalette"), 0xe40a},   {QStringLiteral("contentAdd"), 0xe145},
      {QStringLiteral("delete"), 0xe872},         {QStringLiteral("documentCreate"), 0xe150},
      {QStringLiteral("file"), 0xe24d},           {QStringLiteral("fileApplication"), 0xe86f},
      {QStringLiteral("fileImage"), 0xe3f4},      {QStringLiteral("fileText"), 0xe873},
      {QStringLiteral("folder"), 0xe2c7},         {QStringLiteral("folderNew"), 0xe2cc},
      {QStringLiteral("folderOpen"), 0xe2c8},     {QStringLiteral("grid"), 0xe3ec},
      {QStringLiteral("home"), 0xe88a},           {QStringLiteral("list"), 0xe896},
      {QStringLiteral("question"), 0xe887},       {QStringLiteral("viewFullScreen"), 0xe5d0},
  };
  return table;
}

// The family of the icon font, loaded once from the system's font folder.
QString iconFamily() {
  static const QString family = [] {
    const QString path =
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    if (!QFile::exists(path)) return QString();
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
  }();
  return family;
}

class GlyphIconEngine : public QIconEngine {
 public:
  GlyphIconEngine(QString family, char32_t glyph) : family_(std::move(family)), glyph_(glyph) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    QFont font(family_);
    font.setPixelSize(qMax(1, qMin(rect.width(), rect.height())));
    const QPalette palette = QApplication::palette();
    const QColor color = mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                                 : palette.color(QPalette::Active, QPalette::WindowText);
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&glyph_, 1));
    painter->restore();
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

  QIconEngine *clone() const override { return new GlyphIconEngine(family_, glyph_); }

 private:
  QString family_;
  char32_t glyph_;
};

}  // namespace

bool hasThemeIcon(const QString &name) { return glyphs().contains(name); }

QIcon themeIcon(const QString &name) {
  const auto it = glyphs().constFind(name);
  if (it == glyphs().cend()) return {};
  const QString family = iconFamily();
  if (family.isEmpty()) return {};
  return QIcon(new GlyphIconEngine(family, it.value()));
}

}  // namespace tarvex::platform
