/*
 * Keeps an ordered list of tool widgets and mirrors it into the lower pane of a vertical splitter.
 * A stacked widget there switches between an empty placeholder, a single-tool page with a close
 * button laid over it, and closable tabs. ShowDevTool and HideDevTool change the list, rebuild the
 * panel through refresh and then emit toolsChanged. Until makeDevToolsContainer has run, refresh
 * returns at once and only the list changes. The terminal tool removes itself when its shell ends.
 */
#include "studio/dev_tools.h"

#include <QGridLayout>
#include <QProcessEnvironment>
#include <QStyle>
#include <QVBoxLayout>
#include <qtermwidget.h>

#include "platform/process_runner.h"

namespace tarvex::studio {

DevTools::DevTools(model::ProjectBinding &project, QObject *parent) : QObject(parent), project_(project) {}

// Widgets the panel holds have a Qt parent and die with it. Entries already deleted read as null
// through QPointer and are skipped.
DevTools::~DevTools() {
  // Tools not (or no longer) inside the panel belong to this object.
  for (const devTool &t : tools_)
    if (t.obj && !t.obj->parent()) delete t.obj.data();
}

void DevTools::ShowDevTool(const QString &name, QWidget *obj) {
  tools_.append(devTool{name, obj});
  refresh();
  emit toolsChanged();
}

// Only the first matching entry goes, and a widget listed twice survives until its last entry is
// removed. An unknown pointer changes nothing and emits nothing.
void DevTools::HideDevTool(QWidget *obj) {
  for (int i = 0; i < tools_.size(); ++i) {
    if (tools_.at(i).obj != obj) continue;
    tools_.removeAt(i);
    bool held = false;
    for (const devTool &t : tools_) held = held || t.obj == obj;
    if (obj && !held) {
      obj->hide();
      // Deferred, so a call made from the widget's own signal, such as the terminal's finished,
      // returns before the widget is deleted.
      obj->deleteLater();
    }
    refresh();
    emit toolsChanged();
    return;
  }
}

// Null while the panel is unbuilt or hidden; the single page counts only when exactly one tool is
// listed.
QWidget *DevTools::shownTool() const {
  if (!devSpace_ || !toolArea_ || toolArea_->isHidden()) return nullptr;
  if (devSpace_->currentWidget() == tabs_) return tabs_->currentWidget();
  if (devSpace_->currentWidget() == single_ && tools_.size() == 1) return tools_.first().obj;
  return nullptr;
}

QSplitter *DevTools::makeDevToolsContainer(QWidget *parent) {
  auto *split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("devToolsSplit"));
  split->setChildrenCollapsible(false);
  // `parent` is the editor area placed as the first pane, not this splitter's Qt parent.
  if (parent) split->addWidget(parent);

  auto *area = new QWidget;
  area->setObjectName(QStringLiteral("devTools"));
  area->setAutoFillBackground(true);  // the window's background colour, following the theme
  auto *grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  auto *space = new QStackedWidget(area);
  auto *placeholder = new QWidget(space);
  auto *single = new QWidget(space);
  auto *singleLayout = new QVBoxLayout(single);
  singleLayout->setContentsMargins(0, 0, 0, 0);
  auto *tabs = new QTabWidget(space);
  tabs->setDocumentMode(true);
  tabs->setTabsClosable(true);
  space->addWidget(placeholder);
  space->addWidget(single);
  space->addWidget(tabs);
  auto *close = new QToolButton(area);
  close->setObjectName(QStringLiteral("closeTool"));
  close->setAutoRaise(true);
  close->setIcon(area->style()->standardIcon(QStyle::SP_DialogCancelButton));
  grid->addWidget(space, 0, 0);
  // Shares the grid cell with the tools, pinned top-right and raised so it draws over the tool.
  grid->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignRight);
  close->raise();
  split->addWidget(area);
  if (parent) {
    // A 4:1 stretch only when the editor pane exists.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
  }

  connect(close, &QToolButton::clicked, this, [this] {
    // The button shows only with one tool, so the first entry is that tool.
    if (!tools_.isEmpty()) HideDevTool(tools_.first().obj);
  });
  connect(tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
    if (tabs_) HideDevTool(tabs_->widget(index));
  });

  split_ = split;
  toolArea_ = area;
  devSpace_ = space;
  devPlaceholder_ = placeholder;
  single_ = single;
  tabs_ = tabs;
  closeBtn_ = close;
  refresh();
  return split;
}

void DevTools::refresh() {
  if (!devSpace_) return;
  // Take every tool out of its current place first.
  tabs_->clear();
  while (QLayoutItem *item = single_->layout()->takeAt(0)) delete item;

  if (tools_.isEmpty()) {
    devSpace_->setCurrentWidget(devPlaceholder_);
    closeBtn_->hide();
    toolArea_->hide();
  } else if (tools_.size() == 1) {
    QWidget *obj = tools_.first().obj;
    if (obj) {
      single_->layout()->addWidget(obj);
      obj->show();
    }
    devSpace_->setCurrentWidget(single_);
    closeBtn_->show();
    closeBtn_->raise();
    toolArea_->show();
  } else {
    for (const devTool &t : tools_)
      if (t.obj) tabs_->addTab(t.obj, t.name);
    // Each rebuild selects the last tool listed, which is the newest one.
    tabs_->setCurrentIndex(tabs_->count() - 1);
    devSpace_->setCurrentWidget(tabs_);
    closeBtn_->hide();
    toolArea_->show();
  }
  // Sized once, and only after the splitter has a height. A 503-pixel split gives 402 above and
  // 101 below.
  if (!tools_.isEmpty() && !sized_ && split_ && split_->height() > 0) {
    // The tools take the bottom fifth until the user drags the divider.
    const int h = split_->height();
    split_->setSizes({h * 4 / 5, h - h * 4 / 5});
    sized_ = true;
  }
  devSpace_->update();
  // The editor area above the panel (the split's first part once it is placed).
  if (split_ && split_->count() > 1 && split_->widget(0) != toolArea_) split_->widget(0)->update();
}

void DevTools::showDevTerminal() {
  const model::ProjectPtr p = project_.GetProject();
  if (!p) return;
  // Built without starting its shell, so the shell, folder and environment can be set first.
  auto *term = new QTermWidget(0);
  term->setShellProgram(platform::loginShell());
  term->setWorkingDirectory(p->Dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
  term->setEnvironment(env.toStringList());
  // The guard covers a finished signal arriving after the widget was already removed and deleted.
  QPointer<QTermWidget> guard(term);
  // The terminal's shell runs on its own; when it ends the tool goes.
  connect(term, &QTermWidget::finished, this, [this, guard] {
    if (guard) HideDevTool(guard);
  });
  ShowDevTool(QStringLiteral("Terminal"), term);
  // Started only after the widget has been placed in the panel.
  term->startShellProgram();
}

}  // namespace tarvex::studio
