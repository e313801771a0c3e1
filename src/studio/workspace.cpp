// The workspace areas: explorer, editor area, palette area, tool panel slot,
// banner slot and the drag overlay, arranged in the two splits.
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/theme_icons.h"
#include "studio/app_palette.h"
#include "studio/gui.h"
#include "studio/tool_actions.h"

namespace tarvex::studio {

namespace {

QWidget *column(QWidget *child) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  return box;
}

}  // namespace

QWidget *Gui::MakeGUI() {
  QWidget *explorerArea = makeExplorer();
  palette = new QTabWidget;
  palette->setObjectName(QStringLiteral("palette"));
  // All the tabs show at once: the palette area is at least as wide as its
  // tab bar, which has no scroll arrows.
  palette->tabBar()->setUsesScrollButtons(false);
  palette->addTab(makeAppPalette(), QStringLiteral("App"));

  content = new QTabWidget;
  content->setObjectName(QStringLiteral("content"));
  content->setDocumentMode(true);
  content->setTabsClosable(true);
  connect(content, &QTabWidget::tabCloseRequested, this, [this](int index) {
    const QString key = keyForTab(content->widget(index));
    if (key.isEmpty())
      content->removeTab(index);
    else
      closeTab(key);
  });
  connect(content, &QTabWidget::currentChanged, this, &Gui::onTabChanged);

  // The tool panel (developer tools) under the editor area.
  DevTools *tools = devTools(*this);
  frame = arrangeWorkspace(*this, makeEditorStack(), explorerArea, palette,
                           tools ? tools->makeDevToolsContainer(nullptr) : nullptr);

  auto *overlay = new QWidget;
  overlay->setObjectName(QStringLiteral("dragOverlay"));
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setAttribute(Qt::WA_NoSystemBackground);
  dragOverlay = overlay;
  auto *stack = new QWidget;
  auto *grid = new QGridLayout(stack);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(frame.workspace, 0, 0);
  grid->addWidget(overlay, 0, 0);
  overlay->raise();
  return stack;
}

QWidget *Gui::makeExplorer() {
  widgetMenu = new QMenu(win);
  widgetMenu->setObjectName(QStringLiteral("widgetMenu"));
  QAction *remove = widgetMenu->addAction(platform::themeIcon(QStringLiteral("delete")), QStringLiteral("Delete"));
  connect(remove, &QAction::triggered, this, &Gui::deleteCurrentWidget);
  widgetMenuLayout = widgetMenu->addAction(platform::themeIcon(QStringLiteral("grid")), QStringLiteral("Layout"));
  auto *layouts = new QMenu(widgetMenu);
  for (const char *name : {"Border", "Center", "Form", "Grid", "GridWrap", "HBox", "Max", "Padded", "Stack", "VBox"}) {
    const QString layoutName = QString::fromLatin1(name);
    connect(layouts->addAction(layoutName), &QAction::triggered, this,
            [this, layoutName] { setCurrentWidgetLayout(layoutName); });
  }
  widgetMenuLayout->setMenu(layouts);
  widgetMenuLayout->setEnabled(false);  // a row holding a plain container enables it

  QWidget *fileBox = makeFileTree();
  QWidget *screenBox = makeScreenTree();

  explorer = new Accordion;
  explorer->setObjectName(QStringLiteral("explorer"));
  explorer->Append(QStringLiteral("Windows"), screenBox);
  explorer->Append(QStringLiteral("Other Files"), fileBox);
  explorer->Open(1);
  explorer->setMultiOpen(true);
  return explorer;
}

QWidget *Gui::makeScreenTree() {
  auto *tree = new ExplorerTree(
      screenTree, [this](const QString &id) { return screenTree.ChildIDs(id); },
      [this](const QString &id, QTreeWidgetItem *row) {
        const std::optional<screenItem> item = screenTree.Value(id);
        if (!item) return;
        row->setIcon(0, platform::themeIcon(screenRowIcon(*item)));
        row->setText(0, screenRowLabel(*item));
      });
  tree->setObjectName(QStringLiteral("screenTree"));
  screens = tree;
  connect(tree, &ExplorerTree::selected, this, &Gui::onScreenSelected);
  // The hover tools of object rows lie over the right end of the row.
  tree->setMouseTracking(true);
  connect(tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *row, int) { showScreenTools(row); });
  connect(tree, &ExplorerTree::secondaryTapped, this, &Gui::showScreenMenu);

  // Adds a window file to the project (window actions).
  auto *add = new QPushButton(platform::themeIcon(QStringLiteral("contentAdd")), QStringLiteral("Add Window"));
  add->setObjectName(QStringLiteral("addWindow"));
  connect(add, &QPushButton::clicked, this, &Gui::showAddWindow);

  auto *box = column(tree);
  box->layout()->addWidget(add);
  return box;
}

void Gui::onScreenSelected(const QString &id) {
  if (screenSelectionFromEditor) return;  // the editor selected it already
  if (!screenTree.Contains(id)) {
    if (screens) screens->Unselect(id);
    return;
  }
  if (files) files->UnselectAll();
  // An object row's id is the window's id, "#" and the object's path; the
  // screen tree selects the object in the window's editor.
  const QString windowId = id.section(QLatin1Char('#'), 0, 0);
  const auto u = platform::Address::parse(windowId);
  platform::Error err;
  if (!u.ok()) {
    err = u.error();
  } else {
    auto opened = openFile(u.value(), screens);
    if (!opened.ok())
      err = opened.error();
    else if (id.contains(QLatin1Char('#')))
      selectScreenObject(id, opened.value().get());
  }
  if (err) {
    showError(err);
    if (screens) screens->Unselect(id);
  }
}

// The "App" tab: the app metadata form in a padded container.
QWidget *Gui::makeAppPalette() {
  auto *padded = new QWidget;
  padded->setObjectName(QStringLiteral("appPalette"));
  auto *layout = new QVBoxLayout(padded);
  layout->addWidget(studio::makeAppPalette(project, services.dialogs, win, [this] { saveOffsets(); }));
  layout->addStretch(1);
  return padded;
}

QWidget *Gui::makeEditorStack() {
  auto *welcome = new QWidget;
  auto *layout = new QVBoxLayout(welcome);
  layout->addSpacing(30);
  auto *text = new QLabel;
  text->setObjectName(QStringLiteral("welcome"));
  text->setTextFormat(Qt::MarkdownText);
  text->setText(QStringLiteral("\n# Welcome to Tarvex\n\t\nPlease open a file from the tree on the left"));
  text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(text);
  layout->addStretch(1);

  editorStack = new QStackedWidget;
  editorStack->addWidget(welcome);
  editorStack->addWidget(content);
  connect(content, &QTabWidget::currentChanged, editorStack,
          [this] { editorStack->setCurrentIndex(content->count() > 0 ? 1 : 0); });
  return editorStack;
}

}  // namespace tarvex::studio
