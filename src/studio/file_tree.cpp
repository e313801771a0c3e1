// The "Other Files" tree: opening a file, "Add File", "Rename" and "Delete".
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/storage.h"
#include "platform/theme_icons.h"
#include "studio/gui.h"

namespace tarvex::studio {

QWidget *Gui::makeFileTree() {
  fileMenu = new QMenu(win);
  connect(fileMenu->addAction(platform::themeIcon(QStringLiteral("documentCreate")), QStringLiteral("Rename")),
          &QAction::triggered, this, &Gui::showRenameFile);
  connect(fileMenu->addAction(platform::themeIcon(QStringLiteral("delete")), QStringLiteral("Delete")),
          &QAction::triggered, this, &Gui::showDeleteFile);

  auto *tree = new ExplorerTree(
      fileTree, [this](const QString &id) { return fileTree.ChildIDs(id); },
      [this](const QString &id, QTreeWidgetItem *row) {
        const std::optional<platform::Address> u = fileTree.Value(id);
        if (!u) return;
        row->setIcon(0, editors::FileIcon(*u));
        row->setText(0, u->name());
      });
  tree->setObjectName(QStringLiteral("fileTree"));
  files = tree;
  connect(tree, &ExplorerTree::selected, this, &Gui::onFileSelected);
  connect(tree, &ExplorerTree::secondaryTapped, this, [this](const QString &id, const QPoint &at) {
    const std::optional<platform::Address> u = fileTree.Value(id);
    if (!u) return;
    fileMenuCurrentURI = *u;
    fileMenu->popup(at);
  });

  auto *add = new QPushButton(platform::themeIcon(QStringLiteral("contentAdd")), QStringLiteral("Add File"));
  connect(add, &QPushButton::clicked, this, &Gui::showAddFile);

  auto *note = new QLabel;
  note->setObjectName(QStringLiteral("fileTreeNote"));
  note->setWordWrap(true);
  note->setVisible(false);
  fileNote = note;

  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree, 1);
  layout->addWidget(note);
  layout->addWidget(add);
  return box;
}

void Gui::onFileSelected(const QString &id) {
  const std::optional<platform::Address> u = fileTree.Value(id);
  if (!u) {
    if (files) files->Unselect(id);
    return;
  }
  if (screens) screens->UnselectAll();
  if (platform::storage::canList(*u)) {  // folders are not opened
    if (files) files->Unselect(id);
    return;
  }
  auto opened = openFile(*u, nullptr);
  if (!opened.ok()) {
    showError(opened.error());
    if (files) files->Unselect(id);
  }
}

void Gui::showAddFile() {
  if (!services.dialogs) return;
  platform::FormDialog form{QStringLiteral("Add new file"), QStringLiteral("Add"), QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("Name")}}};
  services.dialogs->showForm(
      form,
      [this](bool ok, const QStringList &values) {
        if (!ok) return;
        if (const platform::Error err = addFile(values.value(0))) showError(err);
      },
      win);
}

platform::Error Gui::addFile(const QString &name) {
  const model::ProjectPtr p = project.GetProject();
  if (!p) return platform::Error(QStringLiteral("no project is open"));
  if (const platform::Error err = platform::storage::checkName(name)) return err;
  const auto u = platform::storage::child(p->Dir, name);
  if (!u.ok()) return u.error();
  // Created exclusively: an existing file is never emptied.
  if (const platform::Error err = platform::storage::createFile(u.value(), QByteArray())) return err;
  (void)fileTree.Append(QString(), u.value().toString(), u.value());
  (void)openFile(u.value(), files);  // a failure shows when the row is tapped
  return {};
}

void Gui::showRenameFile() {
  const platform::Address from = fileMenuCurrentURI;
  if (from.isEmpty() || !services.dialogs) return;
  platform::FormDialog form{QStringLiteral("Rename file: ") + from.name(), QStringLiteral("Rename"),
                            QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("New file name")}}};
  services.dialogs->showForm(
      form,
      [this, from](bool ok, const QStringList &values) {
        if (ok)
          if (const platform::Error err = renameFile(from, values.value(0))) showError(err);
        fileMenuCurrentURI = {};
      },
      win);
}

// The keys of the open tabs on the address or on files inside it.
QStringList Gui::tabsUnder(const platform::Address &address) const {
  QStringList keys;
  const QString inside = address.path() + QLatin1Char('/');
  for (auto it = openTabs.cbegin(); it != openTabs.cend(); ++it)
    if (it->address == address || it->address.path().startsWith(inside)) keys << it.key();
  return keys;
}

platform::Error Gui::renameFile(const platform::Address &from, const QString &newName) {
  if (const platform::Error err = platform::storage::checkName(newName)) return err;
  const auto folder = platform::storage::parent(from);
  if (!folder.ok()) return folder.error();
  const auto to = platform::storage::child(folder.value(), newName);
  if (!to.ok()) return to.error();
  if (to.value() == from) return platform::Error(QStringLiteral("the file is named ") + newName + QStringLiteral(" already"));

  // Open tabs keep their edits: saved under the old name first, then shown
  // under the new one. A tab is never left to write the old file back.
  const QStringList affected = tabsUnder(from);
  for (const QString &key : affected) {
    const editors::EditorPtr editor = openTabs.value(key).editor;
    if (editor && editor->Edited().get())
      if (const platform::Error err = editor->Save())
        return err.wrap(QStringLiteral("cannot rename ") + from.name() + QStringLiteral(": unsaved changes"));
  }
  if (const platform::Error err = platform::storage::rename(from, to.value())) return err;
  const bool reopen = openTabs.contains(from.toString());
  for (const QString &key : affected) forgetTab(key);

  const QString oldId = from.toString();
  const QString parentId = fileTree.ParentID(oldId).value_or(QString());
  if (const platform::Error err = fileTree.Remove(oldId)) return err;
  if (const platform::Error err = fileTree.Append(parentId, to.value().toString(), to.value())) return err;
  if (platform::storage::canList(to.value())) {
    // A folder: its windows move with it.
    const QString oldInside = oldId + QLatin1Char('/');
    for (const QString &window : screenTree.ChildIDs(QString()))
      if (window.startsWith(oldInside)) (void)screenTree.Remove(window);
    const model::ProjectPtr p = project.GetProject();
    (void)addFilesToTree(to.value(), fileTree, screenTree, to.value().toString(), p ? p->Dir : platform::Address());
  }
  if (reopen) (void)openFile(to.value(), files);
  return {};
}

void Gui::showDeleteFile() {
  const platform::Address target = fileMenuCurrentURI;
  if (target.isEmpty() || !services.dialogs) return;
  services.dialogs->confirm(
      QStringLiteral("Delete file: ") + target.name(), QStringLiteral("Confirm to delete file"),
      [this, target](bool ok) {
        if (ok)
          if (const platform::Error err = deleteFile(target)) showError(err);
        fileMenuCurrentURI = {};
      },
      win);
}

platform::Error Gui::deleteFile(const platform::Address &address) {
  if (const platform::Error err = platform::storage::remove(address)) return err;
  // Its tab closes without writing the file back.
  for (const QString &key : tabsUnder(address)) forgetTab(key);
  return fileTree.Remove(address.toString());
}

}  // namespace tarvex::studio
