#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "platform/error.h"

namespace tarvex::platform {
class Dialogs;
}

namespace tarvex::editors {

// The multi-line text entry of the text, Go and Markdown editors: no line
// wrapping, and the primary modifier with S runs `save`, whose error opens in
// the error dialog on `win`. Every other shortcut is the entry's own.
class codeEntry : public QPlainTextEdit {
  Q_OBJECT
 public:
  codeEntry(QWidget *win, platform::Dialogs *dialogs);

  std::function<platform::Error()> save;

 signals:
  // The text changed (typing, pasting, undo); unlike textChanged() not sent
  // for colouring.
  void edited();

 public:

  // Monospace text (Go and Markdown sources).
  void setMonospace();

 protected:
  bool event(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  void runSave();

  QPointer<QWidget> win_;
  platform::Dialogs *dialogs_;
};

// Creates the entry for the editors.
codeEntry *newCodeEntry(QWidget *win, platform::Dialogs *dialogs);

}  // namespace tarvex::editors
