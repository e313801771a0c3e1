#include "app/deploy/wait_dialog.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace tarvex::app::deploy {

std::shared_ptr<platform::DialogHandle> newWaitDialog(platform::Dialogs &dialogs, const QString &title, QWidget *window,
                                                      std::function<void()> closed) {
  auto *content = new QWidget;
  content->setMinimumSize(64, 64);
  auto *layout = new QVBoxLayout(content);
  auto *spin = new QProgressBar(content);
  spin->setRange(0, 0);  // busy: runs until the dialog goes
  spin->setTextVisible(false);
  layout->addStretch();
  layout->addWidget(spin);
  layout->addStretch();

  platform::CustomDialog dialog;
  dialog.title = title;
  dialog.dismissText = QStringLiteral("Cancel");
  dialog.content = content;
  if (closed) dialog.answered = [closed](bool) { closed(); };
  return dialogs.showCustom(dialog, window);
}

}  // namespace tarvex::app::deploy
