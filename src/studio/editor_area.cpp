// The editor tabs: one tab per open file, titles with the edited marker, the
// palettes of the selected editor, and saving when a tab is left or closed.
#include "studio/editor_area.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/registry.h"
#include "platform/dialogs.h"
#include "platform/storage.h"
#include "studio/project_files.h"

namespace tarvex::studio {

namespace {

// The name of the folder that holds the file.
QString folderName(const platform::Address &u) {
  // If the parent can't be found, the name is empty and the title becomes "/" followed by the file
  // name.
  const auto parent = platform::storage::parent(u);
  return parent.ok() ? parent.value().name() : QString();
}

}  // namespace

QString filterName(const QString &name) {
  // A matching name loses its last five characters; any other name comes back unchanged.
  if (name.endsWith(kWindowFileEnding)) return name.left(name.size() - 5);
  return name;
}

QString tabTitle(const QString &baseTitle, bool edited) {
  // "main.gui" while edited reads "main.gui *".
  return edited ? baseTitle + QStringLiteral(" *") : baseTitle;
}

EditorArea::EditorArea(editors::UI &ui, platform::Dialogs *dialogs, QWidget *window)
    : ui_(ui), dialogs_(dialogs), window_(window) {}

EditorArea::~EditorArea() {
  // The tabs outlive this object (the window deletes them): stop their
  // notifications before the editors go.
  if (content_) content_->disconnect(this);
  // Drops this object's references to the open editors.
  openTabs_.clear();
}

void EditorArea::make(QWidget *appPalette) {
  palette_ = new QTabWidget;
  palette_->setObjectName(QStringLiteral("palette"));
  // All the tabs show at once: the palette area is at least as wide as its
  // tab bar, which has no scroll arrows.
  palette_->tabBar()->setUsesScrollButtons(false);
  palette_->addTab(appPalette, QStringLiteral("App"));

  content_ = new QTabWidget;
  content_->setObjectName(QStringLiteral("content"));
  content_->setDocumentMode(true);
  content_->setTabsClosable(true);
  // A page with no entry is simply removed; for a file's tab, closeTab may refuse when saving
  // fails.
  connect(content_, &QTabWidget::tabCloseRequested, this, [this](int index) {
    const QString key = keyForTab(content_->widget(index));
    if (key.isEmpty())
      content_->removeTab(index);
    else
      closeTab(key);
  });
  connect(content_, &QTabWidget::currentChanged, this, &EditorArea::onTabChanged);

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

  editorStack_ = new QStackedWidget;
  editorStack_->addWidget(welcome);
  editorStack_->addWidget(content_);
  // currentChanged reports -1 when the last tab goes, and the stack falls back to the welcome page
  // at index 0.
  connect(content_, &QTabWidget::currentChanged, editorStack_,
          [stack = editorStack_, tabs = content_] { stack->setCurrentIndex(tabs && tabs->count() > 0 ? 1 : 0); });
}

platform::Result<editors::EditorPtr> EditorArea::openFile(const platform::Address &u, ExplorerTree *tree) {
  Q_UNUSED(tree);  // window editors select their objects in `screens`
  const QString key = u.toString();
  // An open file gets its tab selected and its existing editor returned; no second editor is made.
  if (const auto it = openTabs_.constFind(key); it != openTabs_.cend()) {
    if (content_ && it->tab) content_->setCurrentWidget(it->tab);
    return it->editor;
  }
  // Before make has run there is nowhere to show a tab.
  if (!content_) return platform::Error(QStringLiteral("the workspace is not built"));

  auto made = editors::ForURI(u, ui_);
  if (!made.ok()) return made.error();
  showEditor(u, made.value());
  return made.value();
}

void EditorArea::showEditor(const platform::Address &u, const editors::EditorPtr &editor) {
  if (!content_ || !editor) return;
  const QString key = u.toString();
  // Adding the first tab selects it, and onTabSelected sets the same palette again.
  setPalette(editor.get());
  // The explorer's branch of a window follows its editor from here.
  emit editorOpened(u, editor.get());

  QWidget *page = editor->Content();
  // Inserted before addTab, because addTab can emit currentChanged, and keyForTab must already
  // find the page.
  openTabs_.insert(key, tabItem{editor, page, u, filterName(u.name())});
  // Each change of the edited flag rebuilds the title from baseTitle.
  editor->Edited().listen(page, [this, key](bool) { refreshTabTitle(key); });

  // A tab showing the same title gets its folder in front, and so does the new one.
  tabItem &item = openTabs_[key];
  // Only the first clash is handled. Opening b/main.go beside main.go in a/ gives "a/main.go" and
  // "b/main.go"; a third main.go in c/ then matches neither and stays plain.
  for (int i = 0; i < content_->count(); ++i) {
    if (content_->tabText(i) != item.baseTitle) continue;
    const QString otherKey = keyForTab(content_->widget(i));
    if (otherKey.isEmpty()) continue;
    tabItem &other = openTabs_[otherKey];
    const QString otherFolder = folderName(other.address) + QLatin1Char('/');
    other.baseTitle = otherFolder + other.baseTitle;
    // The folder goes in front of the shown text, so an existing " *" is kept.
    content_->setTabText(i, otherFolder + content_->tabText(i));
    item.baseTitle = folderName(u) + QLatin1Char('/') + item.baseTitle;
    break;
  }

  const int index = content_->addTab(page, editors::FileIcon(u), tabTitle(item.baseTitle, editor->Edited().get()));
  content_->setCurrentIndex(index);
}

editors::Editor *EditorArea::OpenEditor(const platform::Address &file) const {
  const auto it = openTabs_.constFind(file.toString());
  return it == openTabs_.constEnd() ? nullptr : it->editor.get();
}

// A linear search; a page without an entry gives an empty key.
QString EditorArea::keyForTab(QWidget *page) const {
  if (!page) return {};
  for (auto it = openTabs_.cbegin(); it != openTabs_.cend(); ++it)
    if (it->tab == page) return it.key();
  return {};
}

void EditorArea::refreshTabTitle(const QString &key) {
  const auto it = openTabs_.constFind(key);
  if (it == openTabs_.cend() || !content_ || !it->tab) return;
  const int index = content_->indexOf(it->tab);
  // The index is looked up each time because tabs move.
  if (index >= 0) content_->setTabText(index, tabTitle(it->baseTitle, it->editor->Edited().get()));
}

void EditorArea::setPalette(editors::Editor *editor) {
  if (!palette_) return;
  // Index 0 is "App", which always stays; every later tab is taken out.
  while (palette_->count() > 1) {
    QWidget *page = palette_->widget(1);
    palette_->removeTab(1);
    // The editor owns its palettes; they leave the area until shown again.
    page->hide();
    page->setParent(nullptr);
  }
  if (editor)
    for (const editors::PaletteTab &tab : editor->Palettes())
      if (tab.content) palette_->addTab(tab.content, tab.title);
  // The editor's first palette is selected; "App" stays selected only when the editor has none.
  if (palette_->count() > 1) palette_->setCurrentIndex(1);
}

editors::Editor *EditorArea::getCurrentEditor() const {
  if (!content_) return nullptr;
  const QString key = keyForTab(content_->currentWidget());
  return key.isEmpty() ? nullptr : openTabs_.value(key).editor.get();
}

void EditorArea::showObjectPalette(bool objectSelected) {
  // Index 2 is the editor's second palette, so this needs at least two.
  if (palette_ && palette_->count() > 2) palette_->setCurrentIndex(objectSelected ? 2 : 1);
}

void EditorArea::onTabChanged(int index) {
  // Leaving a tab saves its edits, quietly; a failed save keeps the marker.
  QWidget *previous = lastTab_;
  // Index -1 gives no current page, and lastTab_ then becomes null.
  QWidget *current = content_ ? content_->widget(index) : nullptr;
  lastTab_ = current;
  if (previous && previous != current) {
    const QString key = keyForTab(previous);
    if (!key.isEmpty()) {
      const editors::EditorPtr editor = openTabs_.value(key).editor;
      // The save result is dropped, so a failed save leaves the tab marked edited.
      if (editor && editor->Edited().get()) (void)editor->Save();  // unreported: the " *" stays
    }
  }
  if (current) onTabSelected(current);
}

void EditorArea::onTabSelected(QWidget *page) {
  const QString key = keyForTab(page);
  if (key.isEmpty()) return;
  setPalette(openTabs_.value(key).editor.get());
  emit tabSelected(key);
}

bool EditorArea::closeTab(const QString &key) {
  const auto it = openTabs_.constFind(key);
  // An unknown key counts as closed.
  if (it == openTabs_.cend()) return true;
  const editors::EditorPtr editor = it->editor;
  if (editor && editor->Edited().get()) {
    if (const platform::Error err = editor->Save()) {
      // Closing would lose the edits: the tab stays and says why.
      if (dialogs_) dialogs_->showError(err, window_);
      return false;
    }
  }
  // The removed page no longer has an entry, so the currentChanged that follows saves nothing
  // again.
  forgetTab(key);
  return true;
}

QStringList EditorArea::tabsUnder(const platform::Address &address) const {
  QStringList keys;
  // The trailing slash keeps "/a/bc" from counting as inside "/a/b".
  const QString inside = address.path() + QLatin1Char('/');
  for (auto it = openTabs_.cbegin(); it != openTabs_.cend(); ++it)
    if (it->address == address || it->address.path().startsWith(inside)) keys << it.key();
  return keys;
}

platform::Error EditorArea::saveTabsUnder(const platform::Address &address) {
  // Hash order is unspecified; saves made before a failure stay done.
  for (const QString &key : tabsUnder(address)) {
    const editors::EditorPtr editor = openTabs_.value(key).editor;
    if (editor && editor->Edited().get())
      if (const platform::Error err = editor->Save()) return err;
  }
  return {};
}

QStringList EditorArea::editedTabs() const {
  QStringList keys;
  if (!content_) return keys;
  // Walks the tabs rather than the hash, which is what gives tab order.
  for (int i = 0; i < content_->count(); ++i) {
    const QString key = keyForTab(content_->widget(i));
    const editors::EditorPtr editor = openTabs_.value(key).editor;
    if (editor && editor->Edited().get()) keys << key;
  }
  return keys;
}

void EditorArea::forgetTab(const QString &key) {
  // removeTab does not delete the page, and the editor's last reference here ends with `item`.
  const tabItem item = openTabs_.take(key);
  if (content_ && item.tab) {
    const int index = content_->indexOf(item.tab);
    if (index >= 0) content_->removeTab(index);
  }
}

void EditorArea::closeProjectTabs() {
  if (!content_) return;
  QStringList keys;
  for (auto it = openTabs_.cbegin(); it != openTabs_.cend(); ++it) {
    const int index = content_->indexOf(it->tab);
    // Only tabs titled exactly "Home" stay; an entry with no tab index is closed too.
    if (index < 0 || content_->tabText(index) != QLatin1String("Home")) keys << it.key();
  }
  // Keys are gathered first, because closeTab removes entries from openTabs_; a tab whose save
  // fails stays open.
  for (const QString &key : keys) closeTab(key);
}

}  // namespace tarvex::studio
