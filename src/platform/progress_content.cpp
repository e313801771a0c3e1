/*
 * Builds a busy indicator drawn over a fixed-size empty square, for use as a progress dialog's
 * content.
 */
#include "platform/progress_content.h"

#include <QProgressBar>
#include <QStackedLayout>
#include <QWidget>

namespace tarvex::platform {

QWidget *makeProgressContent(int size) {
  auto *content = new QWidget;
  auto *stack = new QStackedLayout(content);
  // StackAll shows every child at once: the spacer sets the size and the indicator stays visible
  // over it.
  stack->setStackingMode(QStackedLayout::StackAll);
  auto *space = new QWidget(content);
  space->setMinimumSize(size, size);
  auto *indicator = new QProgressBar(content);
  indicator->setRange(0, 0);  // runs until the dialog goes
  indicator->setTextVisible(false);
  stack->addWidget(space);
  stack->addWidget(indicator);
  stack->setCurrentWidget(indicator);
  return content;
}

}  // namespace tarvex::platform
