#pragma once

// The GUI editor's "Window" palette: the designed window's title, whether it
// is of fixed size and whether it opens full screen.

#include <QString>
#include <QWidget>
#include <functional>

#include "model/gui_definition.h"

class QCheckBox;
class QLineEdit;

namespace tarvex::editors {

// How the palette changes the window; the GUI editor gives its design
// document's calls, which mark the editor edited and retitle the desktop
// frame.
struct WindowPaletteHooks {
  std::function<void(const QString &)> setTitle;
  std::function<void(bool)> setFixedSize;
  std::function<void(bool)> setFullScreen;
};

class WindowPalette : public QWidget {
  Q_OBJECT
 public:
  // The rows start from the window's settings; the title's placeholder is
  // `emptyTitle`, the title the window's code gets while the entry is empty.
  WindowPalette(const model::Window &window, const QString &emptyTitle, WindowPaletteHooks hooks);

  QLineEdit *titleEntry() const { return title_; }
  QCheckBox *fixedSizeCheck() const { return fixed_; }
  QCheckBox *fullScreenCheck() const { return full_; }

 private:
  WindowPaletteHooks hooks_;
  QLineEdit *title_ = nullptr;
  QCheckBox *fixed_ = nullptr;
  QCheckBox *full_ = nullptr;
};

}  // namespace tarvex::editors
