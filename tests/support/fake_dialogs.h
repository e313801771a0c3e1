#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

#include "platform/dialogs.h"

namespace tarvex::test {

// Records every dialog instead of showing it. The test answers a dialog by
// calling the recorded callback, or queues answers before the dialog opens.
class FakeDialogs : public platform::Dialogs {
 public:
  enum class Kind { Error, Information, Confirm, Choice, Form, Custom, OpenFile, OpenFolder, PickColor };
  struct Call {
    Kind kind;
    QString title;    // the error text for Error
    QString message;
    platform::FormDialog form;
    std::function<void(bool)> confirmed;
    std::function<void(bool, QStringList)> formAnswered;
    OpenCallback chosen;
    platform::ColorDialog color;                          // PickColor: the request
    std::function<void(std::optional<QColor>)> picked;    // PickColor: answer by calling it
    std::shared_ptr<bool> hidden = std::make_shared<bool>(false);  // Custom: hide() was called
    QStringList texts;  // Custom: the texts of the content's labels and text fields, in order
    QString confirmText;  // Custom: the confirm button's text (answer through `confirmed`)
    platform::OpenDialog open;  // OpenFile, OpenFolder: the request
    platform::ChoiceDialog choice;          // Choice: the request
    std::function<void(int)> choiceMade;    // Choice: answer by calling it with a button's index
  };

  QList<Call> calls;
  // Answers for the next open-folder / open-file dialogs; when none is queued
  // the call is only recorded.
  QList<std::optional<platform::Address>> folderAnswers, fileAnswers;
  // Answers for the next colour pickers (none: cancelled).
  QList<std::optional<QColor>> colorAnswers;

  int count(Kind kind) const {
    int n = 0;
    for (const Call &c : calls) n += c.kind == kind;
    return n;
  }

  void showError(const platform::Error &error, QWidget *) override {
    calls.append(Call{Kind::Error, error.message(), {}, {}, {}, {}, {}});
  }
  void showInformation(const QString &title, const QString &message, QWidget *) override {
    calls.append(Call{Kind::Information, title, message, {}, {}, {}, {}});
  }
  void confirm(const QString &title, const QString &message, std::function<void(bool)> answered,
               QWidget *) override {
    calls.append(Call{Kind::Confirm, title, message, {}, std::move(answered), {}, {}});
  }
  void choose(const platform::ChoiceDialog &dialog, std::function<void(int)> chosen, QWidget *) override {
    Call c{Kind::Choice, dialog.title, dialog.message, {}, {}, {}, {}};
    c.choice = dialog;
    c.choiceMade = std::move(chosen);
    calls.append(c);
  }
  void showForm(const platform::FormDialog &form, std::function<void(bool, QStringList)> answered,
                QWidget *) override {
    calls.append(Call{Kind::Form, form.title, {}, form, {}, std::move(answered), {}});
  }
  std::shared_ptr<platform::DialogHandle> showCustom(const platform::CustomDialog &dialog, QWidget *) override {
    Call c{Kind::Custom, dialog.title, dialog.dismissText, {}, dialog.answered, {}, {}};
    c.confirmText = dialog.confirmText;
    if (dialog.content) {
      for (QObject *o : dialog.content->findChildren<QObject *>()) {
        if (auto *l = qobject_cast<QLabel *>(o)) c.texts << l->text();
        if (auto *t = qobject_cast<QPlainTextEdit *>(o)) c.texts << t->toPlainText();
        if (auto *e = qobject_cast<QLineEdit *>(o)) c.texts << e->text();
      }
    }
    delete dialog.content;
    calls.append(c);
    struct Handle : platform::DialogHandle {
      std::shared_ptr<bool> hidden;
      void hide() override { *hidden = true; }
    };
    auto h = std::make_shared<Handle>();
    h->hidden = c.hidden;
    return h;
  }
  void openFile(const platform::OpenDialog &dialog, OpenCallback chosen, QWidget *) override {
    calls.append(Call{Kind::OpenFile, dialog.title, {}, {}, {}, {}, chosen});
    calls.last().open = dialog;
    if (!fileAnswers.isEmpty()) chosen(fileAnswers.takeFirst(), {});
  }
  void openFolder(const platform::OpenDialog &dialog, OpenCallback chosen, QWidget *) override {
    calls.append(Call{Kind::OpenFolder, dialog.title, {}, {}, {}, {}, chosen});
    calls.last().open = dialog;
    if (!folderAnswers.isEmpty()) chosen(folderAnswers.takeFirst(), {});
  }
  void pickColor(const platform::ColorDialog &dialog, std::function<void(std::optional<QColor>)> picked,
                 QWidget *) override {
    Call c{Kind::PickColor, dialog.title, dialog.message, {}, {}, {}, {}};
    c.color = dialog;
    c.picked = picked;
    calls.append(c);
    if (!colorAnswers.isEmpty()) picked(colorAnswers.takeFirst());
  }
};

}  // namespace tarvex::test
