// The Windows tree's object rows: the branch of each open window editor,
// selecting objects from their rows, and the hover tools that move objects.
#include <QHBoxLayout>
#include <QMoveEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "editors/gui_editor.h"
#include "guibuilder/layouts.h"
#include "platform/error_log.h"
#include "platform/theme_icons.h"
#include "studio/editor_area.h"
#include "studio/explorer.h"
#include "studio/explorer_tree.h"
#include "studio/screen_branch.h"
#include "studio/workspace_host.h"

namespace tarvex::studio {

namespace {

constexpr int kToolsGap = 4;  // between a label and its tools

// A row's tools: the buttons right after the row's label, never over it.
// The tree places a row's widget where the label's text begins (after the
// row's icon), so the buttons are placed from the label's end as the tree
// has it, in the coordinates the widget is placed in.
// Only the buttons take the pointer; the rest of the row stays the tree's.
// A right-click on them opens the row's menu, as anywhere on the row.
class RowTools : public QWidget {
 public:
  explicit RowTools(std::function<int()> labelEnd) : labelEnd_(std::move(labelEnd)) {
    buttons = new QWidget(this);
    buttons->setAutoFillBackground(true);
    buttons->setBackgroundRole(QPalette::Base);
  }
  QWidget *buttons;
  std::function<void(const QPoint &globalPos)> openMenu;

  // Lets a button's right-click open the row's menu.
  void passMenuOn(QToolButton *button) {
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint &pos) {
      if (openMenu) openMenu(button->mapToGlobal(pos));
    });
  }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    place();
  }
  void moveEvent(QMoveEvent *event) override {
    QWidget::moveEvent(event);
    place();
  }
  // A right press on a button is the menu's, not the tree's.
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() == Qt::RightButton)
      event->accept();
    else
      QWidget::mousePressEvent(event);
  }

 private:
  void place() {
    const int x = std::max(0, labelEnd_() - geometry().left() + kToolsGap);
    buttons->setGeometry(x, 0, buttons->sizeHint().width(), height());
    setMask(buttons->geometry());
  }

  std::function<int()> labelEnd_;  // the row's label end in the parent's coordinates
};

// A tool is a small square, an icon and a little room around it, so that
// the four fit beside a label in a narrow explorer.
int toolSide(const QWidget *widget) {
  return widget->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, widget) + 4;
}

QToolButton *toolButton(const QString &icon, const QString &tip, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setIcon(platform::themeIcon(icon));
  b->setToolTip(tip);
  b->setAutoRaise(true);
  const int side = toolSide(b);
  b->setFixedSize(side, side);
  b->setIconSize(QSize(side - 4, side - 4));
  return b;
}

}  // namespace

int Explorer::screenToolsWidth() {
  QToolButton probe;
  return kToolsGap + 4 * toolSide(&probe);
}

WindowBranch *Explorer::installScreenBranch(const platform::Address &u, editors::GuiEditor *editor) {
  // The branch and its connections live as long as the editor's document.
  auto *branch = new WindowBranch(screenTree_, u.toString(), u.name(), editor->document());
  connect(branch, &WindowBranch::synced, branch, [this, branch, editor] {
    // Rows of the change's objects may have gone and come back: the tools of
    // a hovered row with them, and the selected row.
    dropScreenTools();
    showScreenSelection(branch, editor->current());
  });
  connect(branch, &WindowBranch::rowAdded, branch, [this](const QString &id) {
    if (screens_)
      for (const QString &parent : parentBranchIds(id)) screens_->OpenBranch(parent);
  });
  branches_.insert(branch->windowId(), branch);
  QPointer<WindowBranch> guard(branch);
  editor->SetSelectCallback([this, guard](const vumo::ObjectPtr &selected) {
    if (guard) showScreenSelection(guard, selected);
    tabs_.showObjectPalette(selected != nullptr);
  });
  return branch;
}

QString Explorer::objectRow(const QString &windowId, const vumo::Object &obj) const {
  const WindowBranch *branch = branches_.value(windowId);
  return branch ? branch->nodeOf(obj) : QString();
}

void Explorer::showScreenSelection(WindowBranch *branch, const vumo::ObjectPtr &selected) {
  if (!screens_ || !branch || !selected) return;
  const QString id = branch->nodeOf(*selected);
  if (id.isEmpty()) return;
  for (const QString &parent : parentBranchIds(id)) screens_->OpenBranch(parent);
  screenSelectionFromEditor_ = true;
  screens_->Select(id);
  screenSelectionFromEditor_ = false;
}

void Explorer::selectScreenObject(const QString &id, editors::Editor *editor) {
  const ScreenNodeRef ref = parseScreenNodeId(id);
  auto *gui = dynamic_cast<editors::GuiEditor *>(editor);
  if (ref.identity.isEmpty() || !gui) return;
  if (screens_)
    for (const QString &branch : parentBranchIds(id)) screens_->OpenBranch(branch);
  if (vumo::ObjectPtr obj = findObject(gui->RootObject(), ref.identity)) gui->SelectWidget(obj);
}

editors::GuiEditor *Explorer::windowEditorOf(const QString &nodeId) const {
  const QHash<QString, tabItem> &open = tabs_.openTabs();
  const auto tab = open.constFind(parseScreenNodeId(nodeId).windowId);
  if (tab == open.cend()) return nullptr;
  return dynamic_cast<editors::GuiEditor *>(tab->editor.get());
}

void Explorer::moveScreenObject(const QString &id, editors::Move move) {
  const std::optional<screenItem> node = screenTree_.Value(id);
  if (!node || !node->item) return;
  // The tools are enabled only for the moves that apply; one refused all the
  // same (the design changed since the row's tools were set) says why.
  if (editors::GuiEditor *editor = windowEditorOf(id))
    if (const platform::Error err = editor->document().move(node->item, move)) showError(err);
}

void Explorer::showScreenMenu(const QString &id, const QPoint &globalPos) {
  const std::optional<screenItem> node = screenTree_.Value(id);
  if (!node || !node->item || !id.contains(QLatin1Char('#')) || !screens_) return;
  currentWidgetID_ = id;
  screens_->Select(id);
  if (widgetMenuLayout_) widgetMenuLayout_->setEnabled(vumo::objectCast<vumo::Container>(node->item.get()) != nullptr);
  if (widgetMenu_) widgetMenu_->popup(globalPos);
}

void Explorer::deleteCurrentWidget() {
  const std::optional<screenItem> node = screenTree_.Value(currentWidgetID_);
  if (!node || !node->item) return;
  editors::GuiEditor *editor = windowEditorOf(currentWidgetID_);
  if (!editor) return;
  // Only an object of a plain container leaves: Delete does nothing for the
  // root and the content of a tab, scroll or split container. Its row, the
  // canvas and the tab's " *" follow the removal; any other refusal is shown.
  if (editor->document().placeOf(*node->item).index < 0) return;
  if (const platform::Error err = editor->document().remove(node->item)) showError(err);
}

void Explorer::setCurrentWidgetLayout(const QString &layoutName) {
  const std::optional<screenItem> node = screenTree_.Value(currentWidgetID_);
  if (!node || !vumo::objectCast<vumo::Container>(node->item.get())) {
    platform::logError(QStringLiteral("current widget needs to be a container"));
    return;
  }
  if (!guibuilder::findLayout(layoutName.toStdString())) {
    platform::logError(QStringLiteral("missing support for container type: ") + layoutName);
    return;
  }
  editors::GuiEditor *editor = windowEditorOf(currentWidgetID_);
  if (!editor) return;
  if (const platform::Error err = editor->document().setLayout(node->item, layoutName.toStdString())) {
    platform::logError(QStringLiteral("Failed to set the layout"), err);
    return;
  }
  editor->SelectWidget(node->item);
}

void Explorer::dropScreenTools() {
  if (!hoveredTools_) return;
  // Taken out of the tree, which would show its row widgets again when it
  // lays them out.
  hoveredTools_->hide();
  if (QTreeWidgetItem *row = screens_ ? screens_->row(hoveredToolsRow_) : nullptr;
      row && screens_->itemWidget(row, 0) == hoveredTools_)
    screens_->removeItemWidget(row, 0);
  else
    hoveredTools_->deleteLater();
  hoveredTools_ = nullptr;
}

void Explorer::showScreenTools(QTreeWidgetItem *row) {
  if (!screens_ || !row) return;
  const QString id = ExplorerTree::idOf(row);
  const std::optional<screenItem> node = screenTree_.Value(id);
  if (!node || !node->item || !id.contains(QLatin1Char('#'))) return;  // window rows have no tools
  if (hoveredTools_ && screens_->itemWidget(row, 0) == hoveredTools_) return;
  dropScreenTools();
  vumo::ObjectPtr grandparent;
  if (const std::optional<QString> parentId = screenTree_.ParentID(id))
    if (const std::optional<screenItem> parentNode = screenTree_.Value(*parentId)) grandparent = parentNode->parent;
  const MoveTools states = moveToolStates(*node->item, node->parent, grandparent);

  auto *tools = new RowTools([tree = QPointer<ExplorerTree>(screens_), id] {
    QTreeWidgetItem *shown = tree ? tree->row(id) : nullptr;
    return shown ? tree->labelEnd(shown) : 0;
  });
  tools->setObjectName(QStringLiteral("screenTools"));
  tools->openMenu = [this, id](const QPoint &globalPos) { showScreenMenu(id, globalPos); };
  auto *layout = new QHBoxLayout(tools->buttons);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const struct {
    const char *icon, *tip, *name;
    editors::Move move;
    bool enabled;
  } buttons[] = {{"arrowUp", "Move up", "moveUp", editors::Move::Up, states.up},
                 {"arrowDown", "Move down", "moveDown", editors::Move::Down, states.down},
                 {"arrowBack", "Move out of the container", "moveOut", editors::Move::Out, states.out},
                 {"arrowForward", "Move into the next container", "moveIn", editors::Move::In, states.in}};
  for (const auto &b : buttons) {
    QToolButton *button = toolButton(QString::fromLatin1(b.icon), QString::fromLatin1(b.tip), tools->buttons);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setEnabled(b.enabled);
    tools->passMenuOn(button);
    const editors::Move move = b.move;
    // Queued: the move rebuilds the rows, this button's among them.
    connect(button, &QToolButton::clicked, this, [this, id, move] { moveScreenObject(id, move); },
            Qt::QueuedConnection);
    layout->addWidget(button);
  }
  screens_->setItemWidget(row, 0, tools);
  hoveredTools_ = tools;
  hoveredToolsRow_ = id;
}

}  // namespace tarvex::studio
