/*
 * Implements QtDialogs with Qt widgets. Each dialog is created on the heap, deletes itself when
 * closed, is window-modal over a parent or application-modal without one, and is shown without
 * blocking. Its answer reaches the caller through a callback connected to the dialog's finished
 * signal. showForm and showCustom build their own vertical layouts and pass them to fitTitle so
 * the title has room. pickColor embeds a QColorDialog whose own ending is routed to the dialog
 * around it.
 */
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/select_box.h"

namespace tarvex::platform {

namespace {

void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *parent) {
  auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);  // texts from files and services are never markup
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  box->show();
}

// Room the window manager's title bar takes besides the title: its icon,
// buttons and margins. The frame isn't ours to measure, so this is a guess on
// the generous side.
constexpr int kTitleBarRoom = 150;

// Keeps the dialog wide enough for its whole title in the title bar, which
// draws it bold in most window managers. The room is a strut in the dialog's
// layout, not a minimum width of the dialog: a minimum set on the dialog would
// stop its layout from widening it for a message that shows up later.
void fitTitle(QDialog *dialog) {
  QFont font = dialog->font();
  font.setBold(true);
  // Example: a bold title 200 px wide needs 350 px; with 11 px margins on each side the strut is
  // 328 px wide, and qMax keeps it from going negative.
  const int needed = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + kTitleBarRoom;
  auto *layout = qobject_cast<QBoxLayout *>(dialog->layout());
  // A dialog whose layout isn't a box layout gets no strut.
  if (!layout) return;
  const QMargins margins = layout->contentsMargins();
  layout->addSpacerItem(new QSpacerItem(qMax(0, needed - margins.left() - margins.right()), 0, QSizePolicy::Fixed,
                                        QSizePolicy::Fixed));
}

// The colour picker inside the picker dialog. Escape reaches it first, and its
// own reject() would hide it and leave the dialog blank under a live OK button:
// whatever ends the picker ends the dialog around it instead.
class EmbeddedColorPicker : public QColorDialog {
 public:
  EmbeddedColorPicker(const QColor &initial, QDialog *owner) : QColorDialog(initial, owner), owner_(owner) {}
  // QColorDialog::done is not called, so the picker stays shown; the owner's done() ends both, and
  // nothing happens once the owner is gone.
  void done(int result) override {
    if (owner_) owner_->done(result);
  }

 private:
  QPointer<QDialog> owner_;
};

class QtDialogHandle : public DialogHandle {
 public:
  explicit QtDialogHandle(QDialog *d) : dialog_(d) {}
  // The QPointer makes hide() do nothing after the dialog has deleted itself.
  void hide() override {
    if (dialog_) dialog_->close();
  }

 private:
  QPointer<QDialog> dialog_;
};

// An empty start folder means the user's home folder.
QString startFolder(const OpenDialog &d) { return d.startIn.isEmpty() ? QDir::homePath() : d.startIn.path(); }

}  // namespace

void QtDialogs::showError(const Error &error, QWidget *parent) {
  showMessage(QMessageBox::Critical, QStringLiteral("Error"), error.message(), parent);
}

void QtDialogs::showInformation(const QString &title, const QString &message, QWidget *parent) {
  showMessage(QMessageBox::Information, title, message, parent);
}

void QtDialogs::confirm(const QString &title, const QString &message, std::function<void(bool)> answered,
                        QWidget *parent) {
  auto *box = new QMessageBox(QMessageBox::Question, title, message, QMessageBox::Yes | QMessageBox::No, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  // answered gets true only when Yes was the clicked button; No, Escape or closing the window give
  // false.
  QObject::connect(box, &QMessageBox::finished, box,
                   [box, answered](int) { answered(box->clickedButton() == box->button(QMessageBox::Yes)); });
  box->show();
}

void QtDialogs::choose(const ChoiceDialog &request, std::function<void(int)> chosen, QWidget *parent) {
  // Buttons are added in order, so a button's place in `buttons` equals its index in
  // request.choices, and that index is what `chosen` receives. With choices Save, Discard, Cancel,
  // defaultChoice 0 and cancelChoice 2, Save gets the accept role and is the default, Discard gets
  // the destructive role, and Cancel gets the reject role and Escape.
  auto *box = new QMessageBox(QMessageBox::Question, request.title, request.message, QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  auto buttons = std::make_shared<QList<QAbstractButton *>>();
  for (int i = 0; i < request.choices.size(); ++i) {
    // When cancelChoice and defaultChoice are the same index, that button gets the reject role,
    // because reject is tested first.
    const QMessageBox::ButtonRole role = i == request.cancelChoice    ? QMessageBox::RejectRole
                                         : i == request.defaultChoice ? QMessageBox::AcceptRole
                                                                      : QMessageBox::DestructiveRole;
    QPushButton *button = box->addButton(request.choices[i], role);
    buttons->append(button);
    if (i == request.defaultChoice) box->setDefaultButton(button);
    if (i == request.cancelChoice) box->setEscapeButton(button);
  }
  QObject::connect(box, &QMessageBox::finished, box,
                   [box, buttons, chosen](int) { chosen(static_cast<int>(buttons->indexOf(box->clickedButton()))); });
  box->show();
}

void QtDialogs::showForm(const FormDialog &form, std::function<void(bool, QStringList)> answered, QWidget *parent) {
  auto *dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(form.title);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  auto *layout = new QVBoxLayout(dialog);
  auto *rows = new QFormLayout;
  layout->addLayout(rows);
  auto *buttons = new QDialogButtonBox(dialog);
  QPushButton *ok = buttons->addButton(form.confirmText, QDialogButtonBox::AcceptRole);
  buttons->addButton(form.dismissText, QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  // Readers of each row's value, and a check run on every edit that enables
  // the confirm button only while every validated row matches.
  auto readers = std::make_shared<QList<std::function<QString()>>>();
  auto checks = std::make_shared<QList<std::function<bool()>>>();
  auto revalidate = [checks, ok] {
    bool valid = true;
    // c() is called before && so that every check runs and updates its hint, even after one has
    // failed.
    for (const auto &c : *checks) valid = c() && valid;
    ok->setEnabled(valid);
  };
  QWidget *firstField = nullptr;
  for (const FormEntry &e : form.entries) {
    if (e.kind == FormEntry::Kind::Select) {
      auto *combo = new SelectBox(dialog);
      combo->addItems(e.options);
      combo->setPlaceholderText(e.placeholder);
      // A text that isn't among the options gives index -1, which shows the placeholder with
      // nothing chosen; the reader then returns an empty string.
      combo->setCurrentIndex(e.options.indexOf(e.text));
      rows->addRow(e.label, combo);
      readers->append([combo] { return combo->currentIndex() < 0 ? QString() : combo->currentText(); });
      if (!firstField) firstField = combo;
      continue;
    }
    auto *edit = new QLineEdit(e.text, dialog);
    edit->setPlaceholderText(e.placeholder);
    rows->addRow(e.label, edit);
    readers->append([edit] { return edit->text(); });
    if (!firstField) firstField = edit;
    // A hint row and a check are added only for an edit with a pattern or a validate function;
    // select rows are never checked.
    if (!e.pattern.isEmpty() || e.validate) {
      auto *hint = new QLabel(e.invalidMessage, dialog);
      hint->setObjectName(QStringLiteral("formHint"));
      rows->addRow(QString(), hint);
      // anchoredPattern makes the expression match the whole text, so the pattern [a-z]+ rejects
      // ab1. The pattern is tested first; validate runs only when the pattern passes, and its
      // non-empty return is the message shown.
      const QRegularExpression re(e.pattern.isEmpty() ? QString()
                                                      : QRegularExpression::anchoredPattern(e.pattern));
      checks->append([edit, hint, re, message = e.invalidMessage, validate = e.validate] {
        QString problem;
        if (!re.pattern().isEmpty() && !re.match(edit->text()).hasMatch())
          problem = message;
        else if (validate)
          problem = validate(edit->text());
        hint->setText(problem);
        hint->setVisible(!problem.isEmpty());
        return problem.isEmpty();
      });
      QObject::connect(edit, &QLineEdit::textChanged, dialog, revalidate);
    }
  }
  // Running every check once before showing sets the hints and the confirm button for the starting
  // texts, so a form that starts invalid can't be confirmed.
  revalidate();
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Values are read when the dialog ends, one per entry in form.entries order, and are passed on
  // dismissal too.
  QObject::connect(dialog, &QDialog::finished, dialog, [readers, answered](int result) {
    QStringList values;
    for (const auto &r : *readers) values << r();
    answered(result == QDialog::Accepted, values);
  });
  fitTitle(dialog);
  dialog->show();
  if (firstField) {
    // The delayed focus uses a timer tied to the field, so it doesn't fire after the field is
    // gone.
    if (form.focusDelayMs > 0)
      QTimer::singleShot(form.focusDelayMs, firstField, [firstField] { firstField->setFocus(); });
    else
      firstField->setFocus();
  }
}

std::shared_ptr<DialogHandle> QtDialogs::showCustom(const CustomDialog &request, QWidget *parent) {
  auto *dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(request.title);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  auto *layout = new QVBoxLayout(dialog);
  // The content widget is reparented into the dialog and is deleted with it.
  if (request.content) {
    layout->addWidget(request.content);
    // A button made default before it was in a dialog isn't the dialog's
    // default yet (the dialog would pick its first button): register it now.
    for (QPushButton *button : request.content->findChildren<QPushButton *>())
      if (button->isDefault()) {
        button->setDefault(false);
        button->setDefault(true);
        break;
      }
  }
  // The button box appears only when at least one text is given. accept is wired only when there
  // is a confirm button; reject is wired in either case.
  if (!request.dismissText.isEmpty() || !request.confirmText.isEmpty()) {
    auto *buttons = new QDialogButtonBox(dialog);
    if (!request.confirmText.isEmpty()) {
      buttons->addButton(request.confirmText, QDialogButtonBox::AcceptRole)->setDefault(true);
      QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    }
    if (!request.dismissText.isEmpty()) buttons->addButton(request.dismissText, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
  }
  if (request.answered) {
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered = request.answered](int result) { answered(result == QDialog::Accepted); });
  }
  fitTitle(dialog);
  // Without a requested size the dialog takes its content's size, as far as
  // the screen allows (not the two thirds of the screen a window takes by
  // default); the user may resize it.
  QSize size = request.size;
  // Example: a size hint of 900x1200 on a screen with 1920x1040 available is bounded to 900x960,
  // since the bound is 1880x960.
  if (size.isEmpty()) {
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    size = dialog->sizeHint();
    if (screen) size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
  }
  dialog->resize(size);
  dialog->show();
  // A content with a focus proxy starts there, not on its first button.
  if (request.content && request.content->focusProxy()) request.content->setFocus(Qt::OtherFocusReason);
  // The handle holds only a guarded pointer, so it can outlive the dialog without keeping it
  // alive.
  return std::make_shared<QtDialogHandle>(dialog);
}

void QtDialogs::openFile(const OpenDialog &request, OpenCallback chosen, QWidget *parent) {
  auto *dialog = new QFileDialog(parent, request.title, startFolder(request));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  if (!request.nameEndings.isEmpty()) {
    QStringList globs;
    // Each ending becomes a glob: the endings .go and .mod give the filter *.go *.mod.
    for (const QString &e : request.nameEndings) globs << QLatin1Char('*') + e;
    dialog->setNameFilter(globs.join(QLatin1Char(' ')));
  }
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
    const QStringList files = dialog->selectedFiles();
    // A cancelled dialog or an empty selection reports no address; otherwise the first selected
    // file is reported.
    if (result != QDialog::Accepted || files.isEmpty()) return chosen(std::nullopt, {});
    chosen(Address::fromPath(files.first()), {});
  });
  // open() shows the dialog window-modal and returns at once.
  dialog->open();
}

void QtDialogs::openFolder(const OpenDialog &request, OpenCallback chosen, QWidget *parent) {
  auto *dialog = new QFileDialog(parent, request.title, startFolder(request));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::Directory);
  // Directory mode with ShowDirsOnly lists only folders, and the selection is the chosen folder.
  dialog->setOption(QFileDialog::ShowDirsOnly);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
    const QStringList files = dialog->selectedFiles();
    if (result != QDialog::Accepted || files.isEmpty()) return chosen(std::nullopt, {});
    chosen(Address::fromPath(files.first()), {});
  });
  dialog->open();
}

void QtDialogs::pickColor(const ColorDialog &request, std::function<void(std::optional<QColor>)> picked,
                          QWidget *parent) {
  auto *dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(request.title);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  auto *layout = new QVBoxLayout(dialog);
  if (!request.message.isEmpty()) layout->addWidget(new QLabel(request.message, dialog));
  auto *picker = new EmbeddedColorPicker(request.initial, dialog);
  // The Qt::Widget flag makes the colour dialog a child widget in the layout instead of a window
  // of its own. NoButtons drops its own OK and Cancel in favour of the box below.
  picker->setWindowFlags(Qt::Widget);
  picker->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
  layout->addWidget(picker);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Accepting reports the picker's current colour. Cancel, closing the dialog, or Escape inside
  // the picker (through EmbeddedColorPicker::done) report no colour.
  QObject::connect(dialog, &QDialog::finished, dialog, [picker, picked](int result) {
    if (result == QDialog::Accepted) {
      picked(picker->currentColor());
    } else {
      picked(std::nullopt);
    }
  });
  dialog->show();
}

}  // namespace tarvex::platform
