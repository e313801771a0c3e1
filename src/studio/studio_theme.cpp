#include "studio/studio_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <iterator>
#include <memory>

#include "platform/app_fonts.h"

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
      const int id = platform::addResourceFont(fontFile(style));
      if (id < 0) return QString();
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) name = families.first();
    }
    return name;
  }();
  return family;
}

namespace {

// A standard icon of the platform style, looked up when it is first drawn or
// measured. The style reads its pictures from image files, and the first
// such read loads every image-format plugin, which the window's first
// picture doesn't need (the menu bar's overflow button, the App tab's delete
// button and the tool panel's close button are out of sight at start-up).
class DeferredStandardIconEngine : public QIconEngine {
 public:
  DeferredStandardIconEngine(QPointer<QStyle> style, QStyle::StandardPixmap which, QPointer<QWidget> widget)
      : style_(std::move(style)), which_(which), widget_(std::move(widget)) {}

  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QIconEngine *clone() const override { return new DeferredStandardIconEngine(*this); }

  void virtual_hook(int id, void *data) override {
    switch (id) {
      case AvailableSizesHook: {
        auto &arg = *static_cast<AvailableSizesArgument *>(data);
        arg.sizes = icon().availableSizes(arg.mode, arg.state);
        return;
      }
      case IconNameHook:
        *static_cast<QString *>(data) = icon().name();
        return;
      case IsNullHook:
        // Only pictures the style always has are deferred (see standardIcon).
        *static_cast<bool *>(data) = false;
        return;
      default:
        QIconEngine::virtual_hook(id, data);
    }
  }

 private:
  const QIcon &icon() {
    if (!looked_up_) {
      looked_up_ = true;
      QStyle *style = style_ ? style_.data() : QApplication::style();
      icon_ = style->standardIcon(which_, nullptr, widget_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  bool looked_up_ = false;
  QIcon icon_;
};

// Sizes the platform style takes from the theme.
class StudioStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override {
    switch (which) {
      // Pictures the platform style always has (a theme's, else its own).
      case SP_ToolBarHorizontalExtensionButton:
      case SP_ToolBarVerticalExtensionButton:
      case SP_TrashIcon:
      case SP_DialogCancelButton:
        if (!option)
          return QIcon(new DeferredStandardIconEngine(baseStyle(), which, const_cast<QWidget *>(widget)));
        break;
      default:
        break;
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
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

namespace {

// The picture with its "currentColor" fills in `ink` (none: as drawn).
QByteArray inked(QByteArray svg, const QColor &ink) {
  if (ink.isValid()) {
    // SVG colours have no alpha digits: the alpha goes into fill-opacity.
    const QByteArray fill = "fill=\"" + ink.name(QColor::HexRgb).toLatin1() + "\" fill-opacity=\"" +
                            QByteArray::number(ink.alphaF(), 'g', 3) + '"';
    svg.replace("fill=\"currentColor\"", fill);
  }
  return svg;
}

QPixmap renderContained(QSvgRenderer &renderer, const QSize &size, qreal devicePixelRatio) {
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QSizeF picture = renderer.defaultSize();
  picture.scale(QSizeF(size), Qt::KeepAspectRatio);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF origin((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2);
  renderer.render(&painter, QRectF(origin, picture));
  painter.end();  // a pixmap still painted on is deep-copied when returned
  return pixmap;
}

}  // namespace

QPixmap renderContained(const QString &resource, const QSize &size, qreal devicePixelRatio, const QColor &ink) {
  initStudioAssets();
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly) || size.isEmpty()) return {};
  QSvgRenderer renderer(inked(file.readAll(), ink));
  if (!renderer.isValid()) return {};
  return renderContained(renderer, size, devicePixelRatio);
}

namespace {

// A built-in icon as a set of pictures at fixed sizes, each in the normal and
// the disabled ink, of which the one nearest above a wanted size is scaled
// to it. A picture is drawn when a size first needs it: a button shows one
// or two of the sizes, and drawing all of them up front was a large part of
// building the window.
class ThemedIconEngine : public QIconEngine {
 public:
  ThemedIconEngine(QByteArray normalSvg, QByteArray disabledSvg)
      : normalSvg_(std::move(normalSvg)), disabledSvg_(std::move(disabledSvg)), normal_(normalSvg_) {}

  bool isValid() const { return normal_.isValid(); }

  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    drawFor(size);
    return drawn_.actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    drawFor(size);
    return drawn_.pixmap(size, mode, state);
  }
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    drawFor(rect.size());
    drawFor(rect.size() * painter->device()->devicePixelRatioF());
    drawn_.paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QIconEngine *clone() const override { return new ThemedIconEngine(normalSvg_, disabledSvg_); }

  void virtual_hook(int id, void *data) override {
    if (id == AvailableSizesHook) {
      // Every size of the set, as if all were drawn (the normal and disabled
      // pictures are the set's own; other modes and the "on" state borrow them).
      auto &arg = *static_cast<AvailableSizesArgument *>(data);
      arg.sizes.clear();
      if ((arg.mode == QIcon::Normal || arg.mode == QIcon::Disabled) && arg.state == QIcon::Off)
        for (const int side : kSides) arg.sizes << QSize(side, side);
      return;
    }
    QIconEngine::virtual_hook(id, data);
  }

 private:
  static constexpr int kSides[] = {16, 18, 24, 32, 48, 72, 96, 144};

  // Draws the set's picture that a pixmap of `size` is taken from: the
  // smallest at least as large (by area), else the largest. The drawn
  // pictures then hold that one, so the choice among them is the same.
  void drawFor(const QSize &size) {
    const int area = size.width() * size.height();
    int side = kSides[std::size(kSides) - 1];
    for (const int s : kSides)
      if (s * s >= area) {
        side = s;
        break;
      }
    if (drawnSides_.contains(side)) return;
    drawnSides_.insert(side);
    if (!disabled_) disabled_ = std::make_unique<QSvgRenderer>(disabledSvg_);
    drawn_.addPixmap(renderContained(normal_, QSize(side, side), 1.0), QIcon::Normal);
    drawn_.addPixmap(renderContained(*disabled_, QSize(side, side), 1.0), QIcon::Disabled);
  }

  QByteArray normalSvg_, disabledSvg_;
  QSvgRenderer normal_;
  std::unique_ptr<QSvgRenderer> disabled_;
  QSet<int> drawnSides_;
  QIcon drawn_;
};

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
  initStudioAssets();
  QFile file(QStringLiteral(":/studio/icons/%1.svg").arg(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray svg = file.readAll();
  const QColor normal = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor disabled = *studio_theme::color(QStringLiteral("disabled"), studio_theme::variantOf(palette));
  auto engine = std::make_unique<ThemedIconEngine>(inked(svg, normal), inked(svg, disabled));
  if (!engine->isValid()) return {};
  return QIcon(engine.release());
}

}  // namespace tarvex::studio
