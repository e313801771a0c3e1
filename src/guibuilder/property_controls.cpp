/*
 * Builds the Qt editor controls for the property panel: hex colour conversions, a dialog provider
 * that can be replaced, a colour control made of a swatch and a hex entry, a numeric control made
 * of an entry and a ValueSlider, and an icon menu button. Each factory returns an owning pointer
 * to its top widget; the inner widgets and the menu are parented to it. The changed callback is
 * moved into a shared_ptr that every lambda of the control shares, and an empty callback is
 * skipped. In the numeric control a shared flag stops the slider's own text write from coming back
 * through the entry handler.
 */
#include "guibuilder/property_controls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "gocompat/float_format.h"
#include "gocompat/go_syntax.h"
#include "gocompat/parse_number.h"
#include "guibuilder/icon_pictures.h"
#include "guibuilder/icon_registry.h"
#include "platform/dialogs.h"
#include "vumo/color_text.h"

namespace tarvex::guibuilder {

// ---- colour text --------------------------------------------------------------

std::string formatColor(const vumo::Color &c) {
  // A None colour is shown as black.
  if (c.isNone()) return "#000000";
  return vumo::hexForColor(c.toNrgba());
}

vumo::Color parseColor(std::string_view text) {
  // Empty text gives opaque black. Any other text is left to colorForHex.
  if (text.empty()) return vumo::Color::nrgba(0, 0, 0, 0xff);
  const vumo::Nrgba n = vumo::colorForHex(text);
  return vumo::Color::nrgba(n.r, n.g, n.b, n.a);
}

vumo::Color fromQColor(const QColor &c) {
  // Any colour spec is converted to RGB first. Its channels are 0 to 255, so each one fits the
  // 8-bit cast.
  const QColor rgb = c.toRgb();
  return vumo::Color::nrgba(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                            static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha()));
}

QColor toQColor(const vumo::Color &c) {
  const vumo::Nrgba n = c.toNrgba();
  return QColor(n.r, n.g, n.b, n.a);
}

// ---- dialogs ------------------------------------------------------------------

namespace {

// When null, controlDialogs falls back to the Qt dialogs.
platform::Dialogs *overrideDialogs = nullptr;

}  // namespace

platform::Dialogs &controlDialogs() {
  // Created on the first call and kept for the rest of the program.
  static platform::QtDialogs qtDialogs;
  return overrideDialogs ? *overrideDialogs : qtDialogs;
}

// The application's first window, over which the colour dialog opens.
QWidget *firstWindow() {
  // Returns null when no window is visible.
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (w->isWindow() && w->isVisible()) return w;
  }
  return nullptr;
}

// Passing nullptr restores the Qt dialogs.
void setControlDialogs(platform::Dialogs *dialogs) { overrideDialogs = dialogs; }

// ---- colour control -----------------------------------------------------------

ColorSwatch::ColorSwatch(const vumo::Color &color, QWidget *parent) : QWidget(parent), color_(color) {
  setObjectName(QStringLiteral("colorSwatch"));
  setMinimumSize(32, 32);
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(const vumo::Color &c) {
  color_ = c;
  update();
}

void ColorSwatch::tap() {
  if (tapped_) tapped_();
}

void ColorSwatch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(color_));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event) {
  // A press that is dragged out and released outside the swatch does not tap it.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) tap();
}

std::unique_ptr<QWidget> newColorButton(const vumo::Color &color, std::function<void(vumo::Color)> changed) {
  auto control = std::make_unique<QWidget>();
  auto *layout = new QHBoxLayout(control.get());
  layout->setContentsMargins(0, 0, 0, 0);
  auto *swatch = new ColorSwatch(color, control.get());
  auto *entry = new QLineEdit(QString::fromStdString(formatColor(color)), control.get());
  entry->setObjectName(QStringLiteral("colorEntry"));
  layout->addWidget(swatch);
  layout->addWidget(entry, 1);

  auto callback = std::make_shared<std::function<void(vumo::Color)>>(std::move(changed));
  // The entry is the connection context, so the handler is dropped together with the entry. Each
  // edit repaints the swatch and reports the parsed colour.
  QObject::connect(entry, &QLineEdit::textChanged, entry, [swatch, callback](const QString &text) {
    const vumo::Color c = parseColor(text.toStdString());
    swatch->setColor(c);
    if (*callback) (*callback)(c);
  });
  // The dialog's reply may come after the control is gone. The QPointer then reads null and the
  // reply is ignored.
  QPointer<QLineEdit> entryRef(entry);
  swatch->onTapped([entryRef, swatch, callback] {
    platform::ColorDialog request{QStringLiteral("Choose Color"), QStringLiteral("Pick a color"),
                                  toQColor(swatch->color())};
    controlDialogs().pickColor(
        request,
        [entryRef, callback](std::optional<QColor> picked) {
          if (!picked || !entryRef) return;
          const vumo::Color c = fromQColor(*picked);
          entryRef->setText(QString::fromStdString(formatColor(c)));
          if (*callback) (*callback)(c);
        },
        firstWindow());
  });
  return control;
}

// ---- numeric control ----------------------------------------------------------

namespace {

// Slider positions count thousandths of a value. For min 0 and max 10 the range is 0 to 10000.
constexpr double kSliderScale = 1000;

// A number typed into an entry; none for text that is not a finite number.
std::optional<double> readNumber(const QString &text) {
  // Parsed as a 64-bit float. Infinities and NaN are rejected as well as bad text.
  const gocompat::ParseResult<double> r = gocompat::parseFloat(text.toStdString(), 64);
  if (!r.ok() || !std::isfinite(r.value)) return std::nullopt;
  return r.value;
}

}  // namespace

ValueSlider::ValueSlider(double min, double max, double step, QWidget *parent)
    : QSlider(Qt::Horizontal, parent), min_(min), max_(std::max(min, max)), step_(step), value_(min) {
  setObjectName(QStringLiteral("numberSlider"));
  setRange(0, position(max_));
  // One step equals step times 1000 positions, and at least one. For example, a step of 0.0004
  // rounds to 0 and is raised to 1.
  const int stepPositions = std::max(1, static_cast<int>(std::lround(step_ * kSliderScale)));
  setSingleStep(stepPositions);
  setPageStep(stepPositions);
  connect(this, &QSlider::valueChanged, this, [this](int pos) {
    if (settingValue_) return;
    // Moves made by setCurrentValue are ignored, so only user moves are snapped and reported.
    userMoveTo(min_ + pos / kSliderScale);
  });
}

int ValueSlider::position(double v) const {
  // For min -5, a value of 2.5 gives lround(7.5 * 1000) = 7500. Values outside the range are
  // clamped first.
  return static_cast<int>(std::lround((std::clamp(v, min_, max_) - min_) * kSliderScale));
}

double ValueSlider::snapped(double v) const {
  // For min 0.5, step 1 and v 3.2: round(2.7) = 3, which gives 3.5. A step of zero or less only
  // clamps.
  if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
  return std::clamp(v, min_, max_);
}

void ValueSlider::setCurrentValue(double v) {
  if (!std::isfinite(v)) return;
  value_ = std::clamp(v, min_, max_);
  // The flag makes the valueChanged handler skip this programmatic move, so moved_ is not called.
  settingValue_ = true;
  QSlider::setValue(position(value_));
  settingValue_ = false;
}

void ValueSlider::userMoveTo(double v) {
  if (!std::isfinite(v)) return;
  // Reports the snapped, clamped value, not the raw position.
  setCurrentValue(snapped(v));
  if (moved_) moved_(value_);
}

std::unique_ptr<QWidget> newSliderButton(double value, double min, double max, std::function<void(double)> changed) {
  auto control = std::make_unique<QWidget>();
  auto *layout = new QHBoxLayout(control.get());
  layout->setContentsMargins(0, 0, 0, 0);
  // The entry starts with the value truncated to an integer, so 3.9 shows as "3".
  auto *entry = new QLineEdit(QString::fromStdString(gocompat::formatD(gocompat::truncateToInt64(value))), control.get());
  entry->setObjectName(QStringLiteral("numberEntry"));
  auto *slider = new ValueSlider(min, max, 1, control.get());
  // Set before any handler is connected, so the start value is not reported.
  slider->setCurrentValue(value);
  layout->addWidget(entry);
  layout->addWidget(slider, 1);

  auto callback = std::make_shared<std::function<void(double)>>(std::move(changed));
  auto fromSlider = std::make_shared<bool>(false);
  QObject::connect(entry, &QLineEdit::textChanged, entry, [slider, callback, fromSlider](const QString &text) {
    if (*fromSlider) return;
    const std::optional<double> v = readNumber(text);
    if (!v) return;
    // The slider clamps its own position, but the callback gets the number as typed, neither
    // clamped nor snapped.
    slider->setCurrentValue(*v);
    if (*callback) (*callback)(*v);
  });
  slider->onMoved([entry, callback, fromSlider](double v) {
    *fromSlider = true;
    // Written with no decimals. The flag stops the entry handler from reporting the value a second
    // time.
    entry->setText(QString::fromStdString(gocompat::formatF(v, 0)));
    *fromSlider = false;
    if (*callback) (*callback)(v);
  });
  return control;
}

// ---- icon selector ------------------------------------------------------------

QColor iconForeground() {
  // Falls back to black when no QApplication exists.
  return qApp ? QApplication::palette().color(QPalette::ButtonText) : QColor(Qt::black);
}

std::unique_ptr<QPushButton> newIconSelectorButton(const std::optional<vumo::IconResource> &current,
                                                   std::function<void(std::optional<vumo::IconResource>)> changed,
                                                   bool showName) {
  auto button = std::make_unique<QPushButton>(QStringLiteral("(No Icon)"));
  // Parented to the button, so the menu is destroyed with it.
  auto *menu = new QMenu(button.get());
  menu->setObjectName(QStringLiteral("iconMenu"));
  QPushButton *b = button.get();
  auto callback = std::make_shared<std::function<void(std::optional<vumo::IconResource>)>>(std::move(changed));
  const QColor fg = iconForeground();

  QObject::connect(menu->addAction(QStringLiteral("(No Icon)")), &QAction::triggered, b, [b, callback] {
    b->setText(QStringLiteral("(No Icon)"));
    b->setIcon(QIcon());
    if (*callback) (*callback)(std::nullopt);
  });
  for (const std::string &name : IconNames()) {
    const QString label = QString::fromStdString(name);
    QAction *action = menu->addAction(iconFor(name, fg), label);
    // The name and label are captured by value, so each action keeps its own icon after the loop
    // ends.
    QObject::connect(action, &QAction::triggered, b, [b, callback, name, label, showName, fg] {
      b->setText(showName ? label : QString());
      b->setIcon(iconFor(name, fg));
      if (*callback) (*callback)(iconResource(name));
    });
  }
  // Opens the menu just below the button.
  QObject::connect(b, &QPushButton::clicked, menu, [b, menu] { menu->popup(b->mapToGlobal(QPoint(0, b->height()))); });

  if (current) {
    const std::string name = IconName(*current);
    const auto &names = IconNames();
    // A current icon whose name is not in the registry leaves the button showing "(No Icon)". When
    // showName is false, only the icon is shown.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      b->setText(showName ? QString::fromStdString(name) : QString());
      b->setIcon(iconFor(name, fg));
    }
  }
  return button;
}

}  // namespace tarvex::guibuilder
