#include "editors/code_entry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextDocument>

#include "platform/dialogs.h"

namespace tarvex::editors {

namespace {

// The primary modifier (Command on macOS, Control elsewhere) with S.
bool isSaveKey(const QKeyEvent *e) {
  return e->key() == Qt::Key_S && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

codeEntry::codeEntry(QWidget *win, platform::Dialogs *dialogs) : win_(win), dialogs_(dialogs) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Colouring changes formats only and reports no characters.
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (removed || added) emit edited();
  });
}

codeEntry *newCodeEntry(QWidget *win, platform::Dialogs *dialogs) { return new codeEntry(win, dialogs); }

namespace {

// Whether the font gives every character the same width.
bool isMonospace(const QFont &font) {
  const QFontMetricsF m(font);
  return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('W'));
}

QFont monospaceFont() {
  QFont generic(QStringLiteral("monospace"));
  generic.setStyleHint(QFont::Monospace);
  generic.setFixedPitch(true);
  for (const QFont &candidate : {QFontDatabase::systemFont(QFontDatabase::FixedFont), generic,
                                 QFont(QStringLiteral("DejaVu Sans Mono"))})
    if (isMonospace(candidate)) return candidate;
  return generic;
}

}  // namespace

void codeEntry::setMonospace() {
  const QFont font = monospaceFont();
  setFont(font);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
}

// Claims the save key before a window-wide shortcut (the menu's Save) takes it.
bool codeEntry::event(QEvent *e) {
  if (e->type() == QEvent::ShortcutOverride && isSaveKey(static_cast<QKeyEvent *>(e))) {
    e->accept();
    return true;
  }
  return QPlainTextEdit::event(e);
}

void codeEntry::keyPressEvent(QKeyEvent *e) {
  if (isSaveKey(e)) {
    e->accept();
    runSave();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void codeEntry::runSave() {
  if (!save) return;
  const platform::Error err = save();
  if (err && dialogs_) dialogs_->showError(err, win_);
}

}  // namespace tarvex::editors
