#include "studio/studio_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSvgRenderer>

// Resources of a static library are registered by name, outside any namespace.
static void initStudioAssets() { Q_INIT_RESOURCE(studio_assets); }

namespace tarvex::studio {

namespace studio_theme {

QString fontFile(const TextStyle &style) {
  if (style.monospace || style.symbol) return {};
  if (style.bold && style.italic) return QStringLiteral(":/studio/fonts/Poppins-BoldItalic.ttf");
  if (style.bold) return QStringLiteral(":/studio/fonts/Poppins-Bold.ttf");
  if (style.italic) return QStringLiteral(":/studio/fonts/Poppins-Italic.ttf");
  return QStringLiteral(":/studio/fonts/Poppins-Regular.ttf");
}

std::optional<int> size(const QString &name) {
  if (name == QLatin1String("text")) return kTextSize;
  if (name == QLatin1String("iconInline")) return kIconInlineSize;
  if (name == QLatin1String("innerPadding")) return kInnerPadding;
  return std::nullopt;
}

std::optional<QColor> color(const QString &name, ThemeVariant variant) {
  if (name != QLatin1String("disabled")) return std::nullopt;
  return variant == ThemeVariant::Dark ? QColor(170, 170, 170, 200) : QColor(100, 100, 100, 200);
}

ThemeVariant variantOf(const QPalette &palette) {
  return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? ThemeVariant::Dark
                                                                             : ThemeVariant::Light;
}

QString loadFonts() {
  static const QString family = [] {
    initStudioAssets();
    QString name;
    for (const TextStyle style : {TextStyle{}, TextStyle{true}, TextStyle{false, true}, TextStyle{true, true}}) {
      const int id = QFontDatabase::addApplicationFont(fontFile(style));
      if (id < 0) return QString();
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) name = families.first();
    }
    return name;
  }();
  return family;
}

namespace {

// Sizes the platform style takes from the theme.
class StudioStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
    switch (metric) {
      case PM_SmallIconSize:
      case PM_ButtonIconSize:
      case PM_TabBarIconSize:
      case PM_ListViewIconSize:
        return kIconInlineSize;
      case PM_ButtonMargin:
        return kInnerPadding;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// The disabled colour drawn over the window colour (it is not opaque).
QColor disabledInk(const QPalette &palette) {
  const QColor c = *color(QStringLiteral("disabled"), variantOf(palette));
  const QColor under = palette.color(QPalette::Active, QPalette::Window);
  const qreal a = c.alphaF();
  return QColor::fromRgbF(c.redF() * a + under.redF() * (1 - a), c.greenF() * a + under.greenF() * (1 - a),
                          c.blueF() * a + under.blueF() * (1 - a));
}

// Keeps the disabled colour of the application's palette in step with its variant.
class PaletteFollower : public QObject {
 public:
  using QObject::QObject;
  void apply() {
    QPalette p = QGuiApplication::palette();
    const QColor ink = disabledInk(p);
    bool same = true;
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      same = same && p.color(QPalette::Disabled, role) == ink;
    if (same) return;
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(QPalette::Disabled, role, ink);
    QApplication::setPalette(p);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) apply();
    return false;
  }
};

}  // namespace

void install(QApplication &app) {
  if (app.property("tarvex.studioTheme").toBool()) return;
  app.setProperty("tarvex.studioTheme", true);
  QFont font = app.font();
  const QString family = loadFonts();
  if (!family.isEmpty()) font.setFamily(family);
  font.setPixelSize(kTextSize);
  app.setFont(font);
  app.setStyle(new StudioStyle(QStyleFactory::create(app.style()->objectName())));
  auto *follower = new PaletteFollower(&app);
  app.installEventFilter(follower);
  follower->apply();
}

}  // namespace studio_theme

QString logoResource(ThemeVariant variant) {
  return variant == ThemeVariant::Light ? QStringLiteral(":/studio/logo-dark.svg")
                                        : QStringLiteral(":/studio/logo-light.svg");
}

QPixmap renderContained(const QString &resource, const QSize &size, qreal devicePixelRatio, const QColor &ink) {
  initStudioAssets();
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly) || size.isEmpty()) return {};
  QByteArray svg = file.readAll();
  if (ink.isValid()) {
    // SVG colours have no alpha digits: the alpha goes into fill-opacity.
    const QByteArray fill = "fill=\"" + ink.name(QColor::HexRgb).toLatin1() + "\" fill-opacity=\"" +
                            QByteArray::number(ink.alphaF(), 'g', 3) + '"';
    svg.replace("fill=\"currentColor\"", fill);
  }
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QSizeF picture = renderer.defaultSize();
  picture.scale(QSizeF(size), Qt::KeepAspectRatio);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF origin((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2);
  renderer.render(&painter, QRectF(origin, picture));
  return pixmap;
}

namespace {

// Redraws a button's built-in icon on palette changes.
class IconFollower : public QObject {
 public:
  IconFollower(QAbstractButton *button, QString name) : QObject(button), button_(button), name_(std::move(name)) {
    button->installEventFilter(this);
    apply();
  }
  void apply() { button_->setIcon(themedIcon(name_, button_->palette())); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == button_ && event->type() == QEvent::PaletteChange) apply();
    return false;
  }

 private:
  QAbstractButton *button_;
  QString name_;
};

}  // namespace

void setThemedIcon(QAbstractButton *button, const QString &name) {
  if (button) new IconFollower(button, name);
}

QIcon themedIcon(const QString &name, const QPalette &palette) {
  const QString resource = QStringLiteral(":/studio/icons/%1.svg").arg(name);
  const QColor normal = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor disabled = *studio_theme::color(QStringLiteral("disabled"), studio_theme::variantOf(palette));
  QIcon icon;
  for (const int side : {16, 18, 24, 32, 48, 72, 96, 144}) {
    icon.addPixmap(renderContained(resource, QSize(side, side), 1.0, normal), QIcon::Normal);
    icon.addPixmap(renderContained(resource, QSize(side, side), 1.0, disabled), QIcon::Disabled);
  }
  return icon;
}

}  // namespace tarvex::studio
