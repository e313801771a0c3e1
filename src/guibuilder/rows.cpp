/*
 * Builds the property panel's standard rows, each a label with an unparented Qt control whose
 * change signal forwards the new value to apply and then to onchanged. Initial values are set
 * before the signal is connected, so building a row reports nothing. Each connection uses the
 * control itself as context and ends when the control is deleted. The line helpers split and join
 * multi-line text.
 */
#include "guibuilder/rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <cmath>

#include "gocompat/float_format.h"
#include "gocompat/parse_number.h"
#include "platform/select_box.h"

namespace tarvex::guibuilder {

namespace {

QString qs(const std::string &s) { return QString::fromStdString(s); }

}  // namespace

PropertyRow entryRow(const QString &label, const std::string &text, std::function<void(const std::string &)> apply,
                     OnChanged onchanged) {
  auto edit = std::make_unique<QLineEdit>(qs(text));
  // A text longer than the entry shows from its start (an address, say).
  edit->setCursorPosition(0);
  // textChanged also fires for a programmatic setText, so any later change of the text from code
  // is reported like a user edit.
  QObject::connect(edit.get(), &QLineEdit::textChanged, edit.get(),
                   [apply = std::move(apply), onchanged = std::move(onchanged)](const QString &t) {
                     apply(t.toStdString());
                     if (onchanged) onchanged();
                   });
  return {label, std::move(edit)};
}

PropertyRow multiLineEntryRow(const QString &label, const std::string &text,
                              std::function<void(const std::string &)> apply, OnChanged onchanged) {
  auto edit = std::make_unique<QPlainTextEdit>(qs(text));
  QPlainTextEdit *e = edit.get();
  // The signal carries no text, so the lambda reads it back from the captured editor.
  QObject::connect(e, &QPlainTextEdit::textChanged, e,
                   [e, apply = std::move(apply), onchanged = std::move(onchanged)] {
                     apply(e->toPlainText().toStdString());
                     if (onchanged) onchanged();
                   });
  return {label, std::move(edit)};
}

PropertyRow checkRow(const QString &label, bool checked, std::function<void(bool)> apply, OnChanged onchanged) {
  auto box = std::make_unique<QCheckBox>();
  box->setChecked(checked);
  QObject::connect(box.get(), &QCheckBox::toggled, box.get(),
                   [apply = std::move(apply), onchanged = std::move(onchanged)](bool on) {
                     apply(on);
                     if (onchanged) onchanged();
                   });
  return {label, std::move(box)};
}

void setComboChoices(QComboBox *combo, const std::vector<std::string> &choices, const std::string &current) {
  // Blocking keeps clear, addItem and setCurrentIndex from firing currentIndexChanged, so
  // refilling a select never applies a value.
  const QSignalBlocker block(combo);
  combo->clear();
  int index = -1;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    combo->addItem(qs(choices[i]));
    // Only the first matching choice is taken; a current text that is no choice leaves index -1,
    // which shows the placeholder.
    if (index < 0 && choices[i] == current) index = static_cast<int>(i);
  }
  combo->setCurrentIndex(index);
}

PropertyRow selectRow(const QString &label, const std::vector<std::string> &choices, const std::string &current,
                      const QString &placeholder, std::function<void(const std::string &)> apply,
                      OnChanged onchanged) {
  auto combo = std::make_unique<platform::SelectBox>();
  combo->setPlaceholderText(placeholder);
  setComboChoices(combo.get(), choices, current);
  QComboBox *c = combo.get();
  QObject::connect(c, qOverload<int>(&QComboBox::currentIndexChanged), c,
                   [c, apply = std::move(apply), onchanged = std::move(onchanged)](int index) {
                     // Index -1 means no item is chosen, so there is nothing to apply or report.
                     if (index < 0) return;
                     apply(c->itemText(index).toStdString());
                     if (onchanged) onchanged();
                   });
  return {label, std::move(combo)};
}

PropertyRow numberRow(const QString &label, double value, std::function<void(double)> apply, OnChanged onchanged) {
  auto edit = std::make_unique<QLineEdit>(qs(gocompat::formatF(value)));
  QObject::connect(edit.get(), &QLineEdit::textChanged, edit.get(),
                   [apply = std::move(apply), onchanged = std::move(onchanged)](const QString &t) {
                     const gocompat::ParseResult<double> r = gocompat::parseFloat(t.toStdString(), 64);
                     // An unparsable or non-finite text such as "1.2.3" leaves the object
                     // unchanged, but onchanged still runs.
                     if (r.ok() && std::isfinite(r.value)) apply(r.value);
                     if (onchanged) onchanged();
                   });
  return {label, std::move(edit)};
}

// Example: "a\nb\n" gives {"a", "b", ""}, and joinLines turns that back into "a\nb\n", so the two
// are inverses.
std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    // The piece after the last line break, or the whole text, is always pushed, so the result is
    // never empty.
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

std::string joinLines(const std::vector<std::string> &lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace tarvex::guibuilder
