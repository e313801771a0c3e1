/*
 * Builds QIcons whose pixmaps are painted on request at whatever size is asked, in a colour taken
 * from the application palette for the icon's mode and state. Named icons look up a code point in
 * a fixed table and draw that one character in an icon font that is registered once. SVG icons put
 * the ink into every fill="currentColor" attribute and render the result centred with its aspect
 * ratio kept. Both engines share PaintedIconEngine, which turns paint() into pixmaps, and inkFor,
 * which reads the palette at each paint.
 */
#include "platform/theme_icons.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>
#include <unordered_map>

namespace tarvex::platform {

namespace {

// Toolkit icon name to the code point of its picture in the Material Icons font.
const QHash<QString, char32_t> &glyphs() {
  static const QHash<QString, char32_t> table{
      {QStringLiteral("arrowBack"), 0xe5c4},      {QStringLiteral("arrowDown"), 0xe5db},
      {QStringLiteral("arrowForward"), 0xe5c8},   {QStringLiteral("arrowUp"), 0xe5d8},
      {QStringLiteral("cancel"), 0xe5c9},
      {QStringLiteral("colorPalette"), 0xe40a},   {QStringLiteral("computer"), 0xe30a},
      {QStringLiteral("contentAdd"), 0xe145},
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
  // This runs once per process. A missing file or a failed load caches an empty family, so
  // themeIcon keeps returning null icons without retrying.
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

// The ink of a theme icon: the text colour, greyed when disabled, the
// highlighted-text colour when on.
QColor inkFor(QIcon::Mode mode, QIcon::State state) {
  const QPalette palette = QApplication::palette();
  // Disabled is checked before the state, so a disabled checked icon is greyed, not highlighted.
  if (mode == QIcon::Disabled) return palette.color(QPalette::Disabled, QPalette::WindowText);
  if (state == QIcon::On) return palette.color(QPalette::Active, QPalette::HighlightedText);
  return palette.color(QPalette::Active, QPalette::WindowText);
}

// An icon engine that draws its picture at any size: pixmaps come from paint().
class PaintedIconEngine : public QIconEngine {
 public:
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    // The transparent fill leaves everything but the drawn picture see-through.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }
};

class GlyphIconEngine : public PaintedIconEngine {
 public:
  GlyphIconEngine(QString family, char32_t glyph) : family_(std::move(family)), glyph_(glyph) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    QFont font(family_);
    // The glyph fills the shorter side: a 24×16 rect gives a 16-pixel font. The floor of 1 keeps
    // an empty rect from producing an invalid size.
    font.setPixelSize(qMax(1, qMin(rect.width(), rect.height())));
    const QColor color = inkFor(mode, state);
    // save and restore keep the caller's font and pen unchanged.
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&glyph_, 1));
    painter->restore();
  }

  QIconEngine *clone() const override { return new GlyphIconEngine(family_, glyph_); }

 private:
  QString family_;
  char32_t glyph_;
};

class SvgIconEngine : public PaintedIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    QSvgRenderer &renderer = rendererFor(inkFor(mode, state));
    if (!renderer.isValid()) return;
    QSizeF picture = renderer.defaultSize();
    // This fits the picture inside the rect: a 24×12 default size in a 32×32 rect becomes 32×16,
    // placed 8 pixels down so that it is centred.
    picture.scale(QSizeF(rect.size()), Qt::KeepAspectRatio);
    const QPointF origin(rect.left() + (rect.width() - picture.width()) / 2,
                         rect.top() + (rect.height() - picture.height()) / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, QRectF(origin, picture));
    painter->restore();
  }

  // The clone starts with an empty renderer cache and parses the SVG again on its first paint in
  // each ink.
  QIconEngine *clone() const override { return new SvgIconEngine(svg_); }

 private:
  // The picture parsed once per ink: an icon is drawn in a few colours only
  // (normal, disabled, on), so the cache stays small; a palette change adds more.
  QSvgRenderer &rendererFor(const QColor &ink) {
    // The key includes alpha, so inks that differ only in opacity get separate renderers.
    const QRgb key = ink.rgba();
    if (const auto found = renderers_.find(key); found != renderers_.end()) return *found->second;
    // At eight inks the whole cache is dropped rather than one entry, which keeps memory bounded.
    if (renderers_.size() >= kMaxInks) renderers_.clear();
    QByteArray svg = svg_;
    // SVG colours have no alpha digits: the alpha goes into fill-opacity.
    svg.replace("fill=\"currentColor\"", "fill=\"" + ink.name(QColor::HexRgb).toLatin1() + "\" fill-opacity=\"" +
                                            QByteArray::number(ink.alphaF(), 'g', 3) + '"');
    return *renderers_.emplace(key, std::make_unique<QSvgRenderer>(svg)).first->second;
  }

  static constexpr std::size_t kMaxInks = 8;
  QByteArray svg_;
  std::unordered_map<QRgb, std::unique_ptr<QSvgRenderer>> renderers_;
};

}  // namespace

QIcon svgThemeIcon(const QByteArray &svg) {
  // This throwaway renderer only validates the picture; the engine parses it again for each ink it
  // draws in.
  if (!QSvgRenderer(svg).isValid()) return {};
  return QIcon(new SvgIconEngine(svg));
}

bool hasThemeIcon(const QString &name) { return glyphs().contains(name); }

QIcon themeIcon(const QString &name) {
  const auto it = glyphs().constFind(name);
  if (it == glyphs().cend()) return {};
  const QString family = iconFamily();
  if (family.isEmpty()) return {};
  return QIcon(new GlyphIconEngine(family, it.value()));
}

}  // namespace tarvex::platform
