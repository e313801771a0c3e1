/*
 * Builds the two Cancel-only dialogs used by the login and deploy, one with a progress indicator
 * and one with a read-only address, and shows them through Dialogs::showCustom, returning its
 * handle.
 */
#include "app/deploy/wait_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/progress_content.h"

namespace tarvex::app::deploy {

std::shared_ptr<platform::DialogHandle> newWaitDialog(platform::Dialogs &dialogs, const QString &title, QWidget *window,
                                                      std::function<void()> closed) {
  platform::CustomDialog dialog;
  dialog.title = title;
  dialog.dismissText = QStringLiteral("Cancel");
  dialog.content = platform::makeProgressContent(64);
  // Any answer, whichever button or bool, runs closed; without closed no answer handler is set.
  if (closed) dialog.answered = [closed](bool) { closed(); };
  return dialogs.showCustom(dialog, window);
}

std::shared_ptr<platform::DialogHandle> newAddressDialog(platform::Dialogs &dialogs, const QString &title,
                                                         const QString &text, const QString &address, QWidget *window,
                                                         std::function<void()> closed) {
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  auto *label = new QLabel(text, content);
  // Plain text keeps markup characters in the message as they are.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto *field = new QLineEdit(address, content);
  field->setObjectName(QStringLiteral("address"));
  field->setReadOnly(true);
  // The field shows the start of a long address rather than its end.
  field->setCursorPosition(0);
  field->setMinimumWidth(480);
  layout->addWidget(field);
  // Focus given to the content goes to the address field.
  content->setFocusProxy(field);
  platform::CustomDialog dialog;
  dialog.title = title;
  dialog.dismissText = QStringLiteral("Cancel");
  dialog.content = content;
  if (closed) dialog.answered = [closed](bool) { closed(); };
  return dialogs.showCustom(dialog, window);
}

}  // namespace tarvex::app::deploy
