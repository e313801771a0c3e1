#pragma once

// The GUI editor's "Theme" palette: Light and Dark buttons that choose which
// variant of the editable theme is shown and edited, and a form of 31 rows
// (7 headings, 23 colour rows, the body text size) that edit it.

#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/editable_theme.h"

class QFormLayout;
class QPushButton;

namespace tarvex::platform {
class Dialogs;
}

namespace tarvex::editors {

// How the palette changes the theme and the preview; the GUI editor gives
// its design document's calls.
struct ThemePaletteHooks {
  // Stores a colour for a variant, or an unscaled size, marks the editor
  // edited and shows the change in the preview.
  std::function<void(const std::string &name, vumo::theme::Variant, vumo::Nrgba)> setColor;
  std::function<void(const std::string &name, float)> setSize;
  // Shows and edits the other variant (not an edit of the theme file).
  std::function<void(vumo::theme::Variant)> setVariant;
  // The colour picker and the window it opens on.
  platform::Dialogs *dialogs = nullptr;
  std::function<QWidget *()> dialogParent;
};

// A palette row that can read the theme again.
class updatable {
 public:
  virtual ~updatable() = default;
  virtual void update() = 0;
};

// The filled rectangle of a colour row; a tap opens the colour picker.
class swatch : public QWidget {
  Q_OBJECT
 public:
  swatch(vumo::Nrgba color, std::string name, std::function<void(vumo::Nrgba)> picked, int radius);
  void setColor(vumo::Nrgba c);
  vumo::Nrgba color() const { return color_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The picker's title, "Choose <name> Color".
  QString pickerTitle() const;
  // What a tap does: the picker; a picked colour is taken and passed on.
  void tapped(platform::Dialogs *dialogs, QWidget *parent);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 private:
  vumo::Nrgba color_;
  std::string name_;
  std::function<void(vumo::Nrgba)> picked_;
  int radius_;
  int side_ = 24;
  friend class colorButton;
};

// One colour row: the swatch and a text entry with the written form.
class colorButton : public QWidget, public updatable {
  Q_OBJECT
 public:
  colorButton(std::string name, model::EditableTheme &theme, const ThemePaletteHooks &hooks);
  void update() override;
  const std::string &name() const { return name_; }
  QLineEdit *entry() const { return entry_; }
  swatch *colorSwatch() const { return swatch_; }

 private:
  void typed(const QString &text);
  void picked(vumo::Nrgba c);
  void attach();

  std::string name_;
  model::EditableTheme &theme_;
  const ThemePaletteHooks &hooks_;
  swatch *swatch_ = nullptr;
  QLineEdit *entry_ = nullptr;
  QMetaObject::Connection typing_;
};

// The size row: a slider from 5 to 45 in whole steps and an entry.
class sizeSlider : public QWidget {
  Q_OBJECT
 public:
  sizeSlider(std::string name, model::EditableTheme &theme, const ThemePaletteHooks &hooks);
  QSlider *slider() const { return slider_; }
  QLineEdit *entry() const { return entry_; }

 private:
  void valueChanged(int value);
  void typed(const QString &text);

  std::string name_;
  const ThemePaletteHooks &hooks_;
  QSlider *slider_ = nullptr;
  QLineEdit *entry_ = nullptr;
  bool typing_ = false;  // the entry is the source of the change: leave its text alone
};

class ThemePalette : public QWidget {
  Q_OBJECT
 public:
  ThemePalette(model::EditableTheme &theme, ThemePaletteHooks hooks);

  QPushButton *lightButton() const { return light_; }
  QPushButton *darkButton() const { return dark_; }
  // The form's rows: headings have an empty `label`.
  struct Row {
    QString heading;  // the Markdown of a heading row
    QString label;
    QWidget *control = nullptr;
  };
  const std::vector<Row> &rows() const { return rows_; }
  const std::vector<colorButton *> &colorRows() const { return colors_; }
  sizeSlider *sizeRow() const { return size_; }

  // The Light and Dark buttons.
  void chooseVariant(vumo::theme::Variant v);
  // Every colour row reads the theme again.
  void updateInputs();

 private:
  void addHeading(QFormLayout *form, const QString &markdown);
  void addColor(QFormLayout *form, const QString &label, std::string_view name);
  void addSize(QFormLayout *form, const QString &label, std::string_view name);
  void setImportances();

  model::EditableTheme &theme_;
  ThemePaletteHooks hooks_;
  QPushButton *light_ = nullptr;
  QPushButton *dark_ = nullptr;
  std::vector<Row> rows_;
  std::vector<colorButton *> colors_;
  sizeSlider *size_ = nullptr;
};

}  // namespace tarvex::editors
