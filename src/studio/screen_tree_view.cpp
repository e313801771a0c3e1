// The Windows tree's object rows: the branch of each open window editor,
// selecting objects from their rows, and the hover tools that move objects.
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "editors/gui_editor.h"
#include "platform/theme_icons.h"
#include "studio/gui.h"

namespace tarvex::studio {

namespace {

constexpr int kIdRole = Qt::UserRole + 1;  // as ExplorerTree stores row ids

QToolButton *toolButton(const QString &icon, const QString &tip, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setIcon(platform::themeIcon(icon));
  b->setToolTip(tip);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

void Gui::installScreenBranch(const platform::Address &u, editors::GuiEditor *editor) {
  // The callback lives in the editor, so the editor outlives every call.
  editor->SetSelectCallback([this, u, editor](const vumo::ObjectPtr &selected) {
    refreshScreenBranch(u, editor, selected);
  });
}

void Gui::refreshScreenBranch(const platform::Address &u, editors::GuiEditor *editor, const vumo::ObjectPtr &selected) {
  const QString windowId = u.toString();
  if (hoveredTools) hoveredTools->hide();
  const QString selectedId =
      refreshWindowBranch(screenTree, windowId, u.name(), editor->RootObject(), editor->Metadata(), selected.get());
  if (screens && !selectedId.isEmpty()) {
    for (const QString &branch : parentBranchIds(selectedId)) screens->OpenBranch(branch);
    screenSelectionFromEditor = true;
    screens->Select(selectedId);
    screenSelectionFromEditor = false;
  }
  if (palette && palette->count() > 2) palette->setCurrentIndex(selected ? 2 : 1);
}

void Gui::selectScreenObject(const QString &id, editors::Editor *editor) {
  const ScreenNodeRef ref = parseScreenNodeId(id);
  auto *gui = dynamic_cast<editors::GuiEditor *>(editor);
  if (ref.identity.isEmpty() || !gui) return;
  if (screens)
    for (const QString &branch : parentBranchIds(id)) screens->OpenBranch(branch);
  if (vumo::ObjectPtr obj = findObject(gui->RootObject(), ref.identity)) gui->SelectWidget(obj);
}

void Gui::moveScreenObject(const QString &id, Move move) {
  const std::optional<screenItem> node = screenTree.Value(id);
  if (!node || !node->item) return;
  // Only the window's open editor changes its objects: the rows of a closed
  // tab hold objects no editor shows any more.
  const ScreenNodeRef ref = parseScreenNodeId(id);
  const auto tab = openTabs.constFind(ref.windowId);
  if (tab == openTabs.cend()) return;
  auto *editor = dynamic_cast<editors::GuiEditor *>(tab->editor.get());
  if (!editor || !moveObject(move, node->item, editor->RootObject())) return;
  editor->markEdited();
  refreshScreenBranch(tab->address, editor, node->item);
}

void Gui::showScreenMenu(const QString &id, const QPoint &globalPos) {
  const std::optional<screenItem> node = screenTree.Value(id);
  if (!node || !node->item || !id.contains(QLatin1Char('#')) || !screens) return;
  screens->Select(id);
  if (widgetMenuLayout) widgetMenuLayout->setEnabled(vumo::objectCast<vumo::Container>(node->item.get()) != nullptr);
  if (widgetMenu) widgetMenu->popup(globalPos);
}

void Gui::showScreenTools(QTreeWidgetItem *row) {
  if (!screens || !row) return;
  const QString id = row->data(0, kIdRole).toString();
  const std::optional<screenItem> node = screenTree.Value(id);
  if (!node || !node->item || !id.contains(QLatin1Char('#'))) return;  // window rows have no tools
  if (hoveredTools) {
    if (screens->itemWidget(row, 1) == hoveredTools) return;
    hoveredTools->hide();
  }
  vumo::ObjectPtr grandparent;
  if (const std::optional<QString> parentId = screenTree.ParentID(id))
    if (const std::optional<screenItem> parentNode = screenTree.Value(*parentId)) grandparent = parentNode->parent;
  const MoveTools states = moveToolStates(*node->item, node->parent, grandparent);

  auto *tools = new QWidget;
  tools->setObjectName(QStringLiteral("screenTools"));
  auto *layout = new QHBoxLayout(tools);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const struct {
    const char *icon, *tip, *name;
    Move move;
    bool enabled;
  } buttons[] = {{"arrowUp", "Move up", "moveUp", Move::Up, states.up},
                 {"arrowDown", "Move down", "moveDown", Move::Down, states.down},
                 {"arrowBack", "Move out of the container", "moveOut", Move::Out, states.out},
                 {"arrowForward", "Move into the next container", "moveIn", Move::In, states.in}};
  for (const auto &b : buttons) {
    QToolButton *button = toolButton(QString::fromLatin1(b.icon), QString::fromLatin1(b.tip), tools);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setEnabled(b.enabled);
    const Move move = b.move;
    // Queued: the move rebuilds the rows, this button's among them.
    connect(button, &QToolButton::clicked, this, [this, id, move] { moveScreenObject(id, move); },
            Qt::QueuedConnection);
    layout->addWidget(button);
  }
  screens->setItemWidget(row, 1, tools);
  hoveredTools = tools;
}

}  // namespace tarvex::studio
