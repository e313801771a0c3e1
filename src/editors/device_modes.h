#pragma once

// The GUI editor's device modes: the row of phone, tablet and desktop
// buttons above the design, and the preference that remembers the last
// mode across editors.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace tarvex::platform {
class Preferences;
}

namespace tarvex::editors {

// The preference holding the last mode chosen in any GUI editor.
inline constexpr const char *kGuiModePreference = "editor.gui.mode";

// The stored mode, "Smartphone" when none is stored (or there is no store).
QString storedGuiMode(const platform::Preferences *preferences);

// The pictures of the phone and tablet buttons (SVG, filled in the icon's ink).
extern const char *const kPhoneSvg;
extern const char *const kTabletSvg;

// Three icon buttons for "Smartphone", "Tablet" and "Desktop" on a
// background in the theme's overlay colour. The button of the current mode
// has high importance (shown checked), the others low; a mode text that is
// none of the three highlights none.
class ModeSelector : public QWidget {
  Q_OBJECT

 public:
  using Update = std::function<void(const QString &mode)>;

  // Sets the importances from `current` and runs `update` once with it.
  ModeSelector(const QString &current, Update update, QWidget *parent = nullptr);

  // The buttons' importances follow the mode, then `update` runs with it.
  void choose(const QString &mode);

  static const std::array<QString, 3> &modes();
  QToolButton *button(int index) const { return buttons_[static_cast<size_t>(index)]; }
  // Whether the button of the mode has high importance.
  bool highlighted(const QString &mode) const;

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  void setImportance(const QString &mode);

  std::array<QToolButton *, 3> buttons_{};
  Update update_;
};

}  // namespace tarvex::editors
