#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/address.h"
#include "platform/error.h"

class QWidget;

namespace tarvex::platform {

// One row of a form dialog.
struct FormEntry {
  enum class Kind { Text, Select };
  Kind kind = Kind::Text;
  QString label;
  QString text;         // initial text (Text) or initial choice (Select)
  QString placeholder;  // hint shown while empty / nothing chosen
  QStringList options;  // the choices of a Select
  QString pattern;      // Text: a regular expression the whole text must match for "confirm"
  QString invalidMessage;  // shown while the text doesn't match
  // Text: a further check run on every edit after the pattern matched; a
  // non-empty answer is shown and blocks "confirm" like a mismatch.
  std::function<QString(const QString &)> validate;
};

struct FormDialog {
  QString title;
  QString confirmText;
  QString dismissText;
  QList<FormEntry> entries;
  // The first entry takes the focus this many milliseconds after the dialog
  // shows (0: at once).
  int focusDelayMs = 0;
};

// A dialog that stays until hidden or dismissed.
class DialogHandle {
 public:
  virtual ~DialogHandle() = default;
  virtual void hide() = 0;
};

struct CustomDialog {
  QString title;
  QString dismissText;        // empty: no buttons
  QWidget *content = nullptr;  // the dialog takes ownership; its focus proxy, if any, has the first focus
  QSize size;                  // empty: the content's own size
  QString confirmText;         // not empty: a confirm button before the dismiss button
  std::function<void(bool)> answered;  // when set: whether the dialog was confirmed, once it closes
};

struct OpenDialog {
  QString title;
  Address startIn;           // empty: the user's home folder
  QStringList nameEndings;   // files only: endings shown, e.g. ".png" (empty: all files)
};

// A question answered by one of several buttons, e.g. "Save All", "Discard",
// "Cancel".
struct ChoiceDialog {
  QString title;
  QString message;
  QStringList choices;     // the buttons' texts, in order
  int defaultChoice = 0;   // the button Return presses
  int cancelChoice = -1;   // the button Escape presses (none: -1)
};

struct ColorDialog {
  QString title;
  QString message;
  QColor initial;
};

// The dialogs the studio shows. Every dialog is window-modal on `parent`;
// the result comes back through the callback, on the UI thread.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The error dialog, with the error's text.
  virtual void showError(const Error &error, QWidget *parent) = 0;
  // An information dialog: a title and a sentence of advice.
  virtual void showInformation(const QString &title, const QString &message, QWidget *parent) = 0;
  virtual void confirm(const QString &title, const QString &message, std::function<void(bool)> answered,
                       QWidget *parent) = 0;
  // `chosen` receives the index of the button pressed, or -1 when the dialog
  // closed without one.
  virtual void choose(const ChoiceDialog &dialog, std::function<void(int)> chosen, QWidget *parent) = 0;
  // `answered` receives whether the user confirmed and the entries' values in order.
  virtual void showForm(const FormDialog &form, std::function<void(bool, QStringList)> answered,
                        QWidget *parent) = 0;
  virtual std::shared_ptr<DialogHandle> showCustom(const CustomDialog &dialog, QWidget *parent) = 0;
  // The chosen address, none when cancelled, or an error.
  using OpenCallback = std::function<void(std::optional<Address>, Error)>;
  virtual void openFile(const OpenDialog &dialog, OpenCallback chosen, QWidget *parent) = 0;
  virtual void openFolder(const OpenDialog &dialog, OpenCallback chosen, QWidget *parent) = 0;
  // A colour picker with alpha; `picked` receives the colour, or none when cancelled.
  virtual void pickColor(const ColorDialog &dialog, std::function<void(std::optional<QColor>)> picked,
                         QWidget *parent) = 0;
};

// Dialogs made of Qt widgets.
class QtDialogs : public Dialogs {
 public:
  void showError(const Error &error, QWidget *parent) override;
  void showInformation(const QString &title, const QString &message, QWidget *parent) override;
  void confirm(const QString &title, const QString &message, std::function<void(bool)> answered,
               QWidget *parent) override;
  void choose(const ChoiceDialog &dialog, std::function<void(int)> chosen, QWidget *parent) override;
  void showForm(const FormDialog &form, std::function<void(bool, QStringList)> answered, QWidget *parent) override;
  std::shared_ptr<DialogHandle> showCustom(const CustomDialog &dialog, QWidget *parent) override;
  void openFile(const OpenDialog &dialog, OpenCallback chosen, QWidget *parent) override;
  void openFolder(const OpenDialog &dialog, OpenCallback chosen, QWidget *parent) override;
  void pickColor(const ColorDialog &dialog, std::function<void(std::optional<QColor>)> picked,
                 QWidget *parent) override;
};

}  // namespace tarvex::platform
