#pragma once

// Property controls that several catalogue entries share: a colour control
// (swatch, hexadecimal entry and colour dialog), a numeric control (entry and
// slider) and an icon selector (a button with a menu of the stock icons).
//
// Object names of the parts, for the panel's styling and for tests:
// colour control "colorSwatch" (ColorSwatch) and "colorEntry" (QLineEdit);
// numeric control "numberEntry" (QLineEdit) and "numberSlider" (ValueSlider);
// icon selector: the QPushButton itself, its QMenu "iconMenu".

#include <QColor>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vumo/values.h"

namespace tarvex::platform {
class Dialogs;
}

class QMenu;

namespace tarvex::guibuilder {

// Colour to text: "#rrggbb" when opaque, else "#rrggbbaa" (straight alpha);
// "#000000" for no colour.
std::string formatColor(const vumo::Color &c);

// Text to colour: "#" and a hexadecimal number ("#rrggbb", or "#rrggbbaa"
// when the text is 8 or more characters long); empty gives opaque black, an
// unreadable text transparent.
vumo::Color parseColor(std::string_view text);

vumo::Color fromQColor(const QColor &c);
QColor toQColor(const vumo::Color &c);

// The dialog service the colour control opens its picker with; null restores
// the Qt dialogs. Not owned: it must outlive the controls.
void setControlDialogs(platform::Dialogs *dialogs);
// The dialog service the controls and the form item editor open their dialogs
// with: the one set above, else the Qt dialogs.
platform::Dialogs &controlDialogs();
// The application's first window, over which those dialogs open.
QWidget *firstWindow();

// The swatch of the colour control: draws its colour, a tap opens the picker.
class ColorSwatch : public QWidget {
 public:
  explicit ColorSwatch(const vumo::Color &color, QWidget *parent = nullptr);
  vumo::Color color() const { return color_; }
  void onTapped(std::function<void()> tapped) { tapped_ = std::move(tapped); }
  // Runs the tap handler, as a click does.
  void tap();
  void setColor(const vumo::Color &c);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  vumo::Color color_;
  std::function<void()> tapped_;
};

// A horizontal slider over floating values with a step: holds any value of
// its range, and snaps to the step when the user moves it.
class ValueSlider : public QSlider {
 public:
  ValueSlider(double min, double max, double step, QWidget *parent = nullptr);
  double currentValue() const { return value_; }
  // Sets the value (kept within the range) without calling the move handler.
  void setCurrentValue(double v);
  // Runs on each move made by the user, with the snapped value.
  void onMoved(std::function<void(double)> moved) { moved_ = std::move(moved); }
  // Moves as a user would (snapped, handler called); for keyboard and tests.
  void userMoveTo(double v);

 private:
  int position(double v) const;
  double snapped(double v) const;

  double min_, max_, step_;
  double value_;
  bool settingValue_ = false;
  std::function<void(double)> moved_;
};

std::unique_ptr<QWidget> newColorButton(const vumo::Color &color, std::function<void(vumo::Color)> changed);

std::unique_ptr<QWidget> newSliderButton(double value, double min, double max, std::function<void(double)> changed);

// The icon selector. With `showName` the button shows the chosen icon's name,
// else no text; "(No Icon)" shows in both.
std::unique_ptr<QPushButton> newIconSelectorButton(const std::optional<vumo::IconResource> &current,
                                                   std::function<void(std::optional<vumo::IconResource>)> changed,
                                                   bool showName);

// The text colour that stock icons are drawn in on the property panel.
QColor iconForeground();

}  // namespace tarvex::guibuilder
