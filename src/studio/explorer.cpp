// The explorer's sections, filling them from a project, and following the
// editor area's tabs and window editors.
#include "studio/explorer.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/gui_editor.h"
#include "platform/dialogs.h"
#include "platform/theme_icons.h"
#include "studio/accordion.h"
#include "studio/editor_area.h"
#include "studio/explorer_tree.h"
#include "studio/workspace_host.h"

namespace tarvex::studio {

Explorer::Explorer(WorkspaceHost &host, EditorArea &tabs) : host_(host), tabs_(tabs) {}

Explorer::~Explorer() {
  // The trees outlive this object (the window deletes them): stop their
  // notifications first.
  if (files_) files_->disconnect(this);
  if (screens_) screens_->disconnect(this);
}

QWidget *Explorer::make() {
  widgetMenu_ = new QMenu(host_.mainWindow());
  widgetMenu_->setObjectName(QStringLiteral("widgetMenu"));
  QAction *remove = widgetMenu_->addAction(platform::themeIcon(QStringLiteral("delete")), QStringLiteral("Delete"));
  connect(remove, &QAction::triggered, this, &Explorer::deleteCurrentWidget);
  widgetMenuLayout_ = widgetMenu_->addAction(platform::themeIcon(QStringLiteral("grid")), QStringLiteral("Layout"));
  auto *layouts = new QMenu(widgetMenu_);
  for (const char *name : {"Border", "Center", "Form", "Grid", "GridWrap", "HBox", "Max", "Padded", "Stack", "VBox"}) {
    const QString layoutName = QString::fromLatin1(name);
    connect(layouts->addAction(layoutName), &QAction::triggered, this,
            [this, layoutName] { setCurrentWidgetLayout(layoutName); });
  }
  widgetMenuLayout_->setMenu(layouts);
  widgetMenuLayout_->setEnabled(false);  // a row holding a plain container enables it

  QWidget *fileBox = makeFileTree();
  QWidget *screenBox = makeScreenTree();

  accordion_ = new Accordion;
  accordion_->setObjectName(QStringLiteral("explorer"));
  accordion_->Append(QStringLiteral("Windows"), screenBox);
  accordion_->Append(QStringLiteral("Other Files"), fileBox);
  accordion_->Open(1);
  accordion_->setMultiOpen(true);
  return accordion_;
}

QWidget *Explorer::makeScreenTree() {
  auto *tree = new ExplorerTree(
      screenTree_, [this](const QString &id) { return screenTree_.ChildIDs(id); },
      [this](const QString &id, QTreeWidgetItem *row) {
        const std::optional<screenItem> item = screenTree_.Value(id);
        if (!item) return;
        row->setIcon(0, platform::themeIcon(screenRowIcon(*item)));
        row->setText(0, screenRowLabel(*item));
      });
  tree->setObjectName(QStringLiteral("screenTree"));
  screens_ = tree;
  connect(tree, &ExplorerTree::selected, this, &Explorer::onScreenSelected);
  // The hover tools of an object row stand right after its label: the
  // column keeps room for them beside the widest label.
  tree->setTrailingRoom(screenToolsWidth());
  tree->setMouseTracking(true);
  connect(tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *row, int) { showScreenTools(row); });
  connect(tree, &ExplorerTree::secondaryTapped, this, &Explorer::showScreenMenu);

  // Adds a window file to the project (window actions).
  auto *add = new QPushButton(platform::themeIcon(QStringLiteral("contentAdd")), QStringLiteral("Add Window"));
  add->setObjectName(QStringLiteral("addWindow"));
  connect(add, &QPushButton::clicked, this, &Explorer::showAddWindow);

  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tree);
  layout->addWidget(add);
  return box;
}

void Explorer::onScreenSelected(const QString &id) {
  if (screenSelectionFromEditor_) return;  // the editor selected it already
  if (!screenTree_.Contains(id)) {
    if (screens_) screens_->Unselect(id);
    return;
  }
  if (files_) files_->UnselectAll();
  // An object row's id is the window's id, "#" and the object's path; the
  // screen tree selects the object in the window's editor.
  const QString windowId = id.section(QLatin1Char('#'), 0, 0);
  const auto u = platform::Address::parse(windowId);
  platform::Error err;
  if (!u.ok()) {
    err = u.error();
  } else {
    auto opened = tabs_.openFile(u.value(), screens_);
    if (!opened.ok())
      err = opened.error();
    else if (id.contains(QLatin1Char('#')))
      selectScreenObject(id, opened.value().get());
  }
  if (err) {
    showError(err);
    if (screens_) screens_->Unselect(id);
  }
}

void Explorer::showProject(const platform::Address &folder) {
  fileTree_.Clear();
  const FillReport filled = addFilesToTree(folder, fileTree_, screenTree_, QString(), folder);
  if (fileNote_) {
    fileNote_->setText(filled.note());
    fileNote_->setVisible(!filled.complete());
  }

  const QStringList windows = screenTree_.ChildIDs(QString());
  if (windows.isEmpty()) return;
  if (accordion_) {
    accordion_->CloseAll();
    accordion_->Open(0);
  }
  if (screens_) screens_->Select(windows.first());
}

void Explorer::clear() {
  screenTree_.Clear();
  fileTree_.Clear();
}

void Explorer::selectTab(const QString &key) {
  if (key.contains(kWindowFileEnding)) {
    if (screens_) screens_->Select(key);
  } else if (files_) {
    files_->Select(key);
  }
}

void Explorer::followEditor(const platform::Address &file, editors::Editor *editor) {
  // A window editor's branch of the Windows tree follows its document.
  if (auto *guiEditor = dynamic_cast<editors::GuiEditor *>(editor)) installScreenBranch(file, guiEditor);
}

void Explorer::showError(const platform::Error &error) {
  if (platform::Dialogs *dialogs = host_.Dialogs()) dialogs->showError(error, host_.mainWindow());
}

}  // namespace tarvex::studio
