#include "app/deploy/wait_dialog.h"

#include "platform/progress_content.h"

namespace tarvex::app::deploy {

std::shared_ptr<platform::DialogHandle> newWaitDialog(platform::Dialogs &dialogs, const QString &title, QWidget *window,
                                                      std::function<void()> closed) {
  platform::CustomDialog dialog;
  dialog.title = title;
  dialog.dismissText = QStringLiteral("Cancel");
  dialog.content = platform::makeProgressContent(64);
  if (closed) dialog.answered = [closed](bool) { closed(); };
  return dialogs.showCustom(dialog, window);
}

}  // namespace tarvex::app::deploy
