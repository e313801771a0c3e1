// The editor tabs: one tab per open file, titles with the edited marker, the
// palettes of the selected editor, and saving when a tab is left or closed.
#include <QMainWindow>
#include <QStackedWidget>

#include "editors/gui_editor.h"
#include "platform/dialogs.h"
#include "platform/storage.h"
#include "studio/gui.h"

namespace tarvex::studio {

namespace {

const QString kWindowEnding = QStringLiteral(".gui.json");

// The name of the folder that holds the file.
QString folderName(const platform::Address &u) {
  const auto parent = platform::storage::parent(u);
  return parent.ok() ? parent.value().name() : QString();
}

}  // namespace

QString filterName(const QString &name) {
  if (name.endsWith(kWindowEnding)) return name.left(name.size() - 5);
  return name;
}

QString tabTitle(const QString &baseTitle, bool edited) {
  return edited ? baseTitle + QStringLiteral(" *") : baseTitle;
}

platform::Result<editors::EditorPtr> Gui::openFile(const platform::Address &u, ExplorerTree *tree) {
  Q_UNUSED(tree);  // window editors select their objects in `screens`
  const QString key = u.toString();
  if (const auto it = openTabs.constFind(key); it != openTabs.cend()) {
    if (content && it->tab) content->setCurrentWidget(it->tab);
    return it->editor;
  }
  if (!content) return platform::Error(QStringLiteral("the workspace is not built"));

  auto made = editors::ForURI(u, *this);
  if (!made.ok()) return made.error();
  const editors::EditorPtr editor = made.value();
  setPalette(editor.get());
  // A window editor's branch of the Windows tree follows its document.
  auto *guiEditor = dynamic_cast<editors::GuiEditor *>(editor.get());
  WindowBranch *branch = guiEditor ? installScreenBranch(u, guiEditor) : nullptr;

  QWidget *page = editor->Content();
  openTabs.insert(key, tabItem{editor, page, u, filterName(u.name()), branch});
  editor->Edited().listen(page, [this, key](bool) { refreshTabTitle(key); });

  // A tab showing the same title gets its folder in front, and so does the new one.
  tabItem &item = openTabs[key];
  for (int i = 0; i < content->count(); ++i) {
    if (content->tabText(i) != item.baseTitle) continue;
    const QString otherKey = keyForTab(content->widget(i));
    if (otherKey.isEmpty()) continue;
    tabItem &other = openTabs[otherKey];
    const QString otherFolder = folderName(other.address) + QLatin1Char('/');
    other.baseTitle = otherFolder + other.baseTitle;
    content->setTabText(i, otherFolder + content->tabText(i));
    item.baseTitle = folderName(u) + QLatin1Char('/') + item.baseTitle;
    break;
  }

  const int index = content->addTab(page, editors::FileIcon(u), tabTitle(item.baseTitle, editor->Edited().get()));
  content->setCurrentIndex(index);
  if (branch) showScreenSelection(branch, nullptr);
  return editor;
}

editors::Editor *Gui::OpenEditor(const platform::Address &file) {
  const auto it = openTabs.constFind(file.toString());
  return it == openTabs.constEnd() ? nullptr : it->editor.get();
}

QString Gui::keyForTab(QWidget *page) const {
  if (!page) return {};
  for (auto it = openTabs.cbegin(); it != openTabs.cend(); ++it)
    if (it->tab == page) return it.key();
  return {};
}

void Gui::refreshTabTitle(const QString &key) {
  const auto it = openTabs.constFind(key);
  if (it == openTabs.cend() || !content || !it->tab) return;
  const int index = content->indexOf(it->tab);
  if (index >= 0) content->setTabText(index, tabTitle(it->baseTitle, it->editor->Edited().get()));
}

void Gui::setPalette(editors::Editor *editor) {
  if (!palette) return;
  while (palette->count() > 1) {
    QWidget *page = palette->widget(1);
    palette->removeTab(1);
    // The editor owns its palettes; they leave the area until shown again.
    page->hide();
    page->setParent(nullptr);
  }
  if (editor)
    for (const editors::PaletteTab &tab : editor->Palettes())
      if (tab.content) palette->addTab(tab.content, tab.title);
  if (palette->count() > 1) palette->setCurrentIndex(1);
}

editors::Editor *Gui::getCurrentEditor() const {
  if (!content) return nullptr;
  const QString key = keyForTab(content->currentWidget());
  return key.isEmpty() ? nullptr : openTabs.value(key).editor.get();
}

void Gui::onTabChanged(int index) {
  // Leaving a tab saves its edits, quietly; a failed save keeps the marker.
  QWidget *previous = lastTab_;
  QWidget *current = content ? content->widget(index) : nullptr;
  lastTab_ = current;
  if (previous && previous != current) {
    const QString key = keyForTab(previous);
    if (!key.isEmpty()) {
      const editors::EditorPtr editor = openTabs.value(key).editor;
      if (editor && editor->Edited().get()) (void)editor->Save();
    }
  }
  if (current) onTabSelected(current);
}

void Gui::onTabSelected(QWidget *page) {
  const QString key = keyForTab(page);
  if (key.isEmpty()) return;
  setPalette(openTabs.value(key).editor.get());
  if (key.contains(kWindowEnding)) {
    if (screens) screens->Select(key);
  } else if (files) {
    files->Select(key);
  }
}

bool Gui::closeTab(const QString &key) {
  const auto it = openTabs.constFind(key);
  if (it == openTabs.cend()) return true;
  const editors::EditorPtr editor = it->editor;
  if (editor && editor->Edited().get()) {
    if (const platform::Error err = editor->Save()) {
      // Closing would lose the edits: the tab stays and says why.
      showError(err);
      return false;
    }
  }
  forgetTab(key);
  return true;
}

void Gui::forgetTab(const QString &key) {
  const tabItem item = openTabs.take(key);
  if (content && item.tab) {
    const int index = content->indexOf(item.tab);
    if (index >= 0) content->removeTab(index);
  }
}

void Gui::closeProjectTabs() {
  if (!content) return;
  QStringList keys;
  for (auto it = openTabs.cbegin(); it != openTabs.cend(); ++it) {
    const int index = content->indexOf(it->tab);
    if (index < 0 || content->tabText(index) != QLatin1String("Home")) keys << it.key();
  }
  for (const QString &key : keys) closeTab(key);
}

void Gui::showError(const platform::Error &error) {
  if (services.dialogs) services.dialogs->showError(error, win);
}

}  // namespace tarvex::studio
