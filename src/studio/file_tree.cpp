// The "Other Files" tree: opening a file, "Add File", "Rename" and "Delete".
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/storage.h"
#include "platform/theme_icons.h"
#include "studio/editor_area.h"
#include "studio/explorer.h"
#include "studio/explorer_tree.h"
#include "studio/workspace_host.h"

namespace tarvex::studio {

// The file context menu, the tree bound to `fileTree_`, the note and the "Add File" button,
// stacked in one box where the tree takes the spare height.
QWidget *Explorer::makeFileTree() {
  fileMenu_ = new QMenu(host_.mainWindow());
  connect(fileMenu_->addAction(platform::themeIcon(QStringLiteral("documentCreate")), QStringLiteral("Rename")),
          &QAction::triggered, this, &Explorer::showRenameFile);
  connect(fileMenu_->addAction(platform::themeIcon(QStringLiteral("delete")), QStringLiteral("Delete")),
          &QAction::triggered, this, &Explorer::showDeleteFile);

  auto *tree = new ExplorerTree(
      fileTree_, [this](const QString &id) { return fileTree_.ChildIDs(id); },
      [this](const QString &id, QTreeWidgetItem *row) {
        const std::optional<platform::Address> u = fileTree_.Value(id);
        // A row whose id has no address in `fileTree_` stays blank.
        if (!u) return;
        row->setIcon(0, editors::FileIcon(*u));
        row->setText(0, u->name());
      });
  tree->setObjectName(QStringLiteral("fileTree"));
  files_ = tree;
  connect(tree, &ExplorerTree::selected, this, &Explorer::onFileSelected);
  // The menu's address is recorded before it pops up; "Rename" and "Delete" read it later, and a
  // row with no address shows no menu.
  connect(tree, &ExplorerTree::secondaryTapped, this, [this](const QString &id, const QPoint &at) {
    const std::optional<platform::Address> u = fileTree_.Value(id);
    if (!u) return;
    fileMenuCurrentURI_ = *u;
    fileMenu_->popup(at);
  });

  auto *add = new QPushButton(platform::themeIcon(QStringLiteral("contentAdd")), QStringLiteral("Add File"));
  connect(add, &QPushButton::clicked, this, &Explorer::showAddFile);

  auto *note = new QLabel;
  note->setObjectName(QStringLiteral("fileTreeNote"));
  note->setWordWrap(true);
  note->setVisible(false);
  fileNote_ = note;

  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree, 1);
  layout->addWidget(note);
  layout->addWidget(add);
  return box;
}

void Explorer::onFileSelected(const QString &id) {
  const std::optional<platform::Address> u = fileTree_.Value(id);
  if (!u) {
    if (files_) files_->Unselect(id);
    return;
  }
  // Clearing the Windows tree quietly leaves one selection across both trees.
  if (screens_) screens_->UnselectAll();
  // A listable address is a folder: its row is unselected so a later tap selects it again.
  if (platform::storage::canList(*u)) {  // folders are not opened
    if (files_) files_->Unselect(id);
    return;
  }
  auto opened = tabs_.openFile(*u, nullptr);
  if (!opened.ok()) {
    showError(opened.error());
    // Unselecting the failed row lets the next tap on it change the selection and try again.
    if (files_) files_->Unselect(id);
  }
}

void Explorer::fileCreated(const platform::Address &file) {
  const model::ProjectPtr p = host_.Project().GetProject();
  // Without an open project nothing is added, and skipped names never get a row.
  if (!p || isSkippedProjectFile(file.name())) return;
  const auto folder = platform::storage::parent(file);
  // Only files right inside the project folder are listed; a nested file is left alone.
  if (!folder.ok() || folder.value().toString() != p->Dir.toString()) return;
  const QString id = file.toString();
  if (fileTree_.Contains(id)) return;
  // The listing's order: by name.
  const QStringList siblings = fileTree_.ChildIDs(QString());
  int index = 0;
  // Stops at the first sibling whose name sorts after the new one: with a.txt and c.txt, b.txt
  // gets index 1.
  while (index < siblings.size()) {
    const std::optional<platform::Address> there = fileTree_.Value(siblings.at(index));
    if (there && there->name().compare(file.name()) > 0) break;
    ++index;
  }
  (void)fileTree_.Insert(QString(), id, index, file);
}

// Remove's error is dropped, so an address with no row changes nothing.
void Explorer::fileDeleted(const platform::Address &file) { (void)fileTree_.Remove(file.toString()); }

void Explorer::showAddFile() {
  if (!host_.Dialogs()) return;
  platform::FormDialog form{QStringLiteral("Add new file"), QStringLiteral("Add"), QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("Name")}}};
  host_.Dialogs()->showForm(
      form,
      [this](bool ok, const QStringList &values) {
        if (!ok) return;
        // An empty answer list gives an empty name, which checkName judges.
        if (const platform::Error err = addFile(values.value(0))) showError(err);
      },
      host_.mainWindow());
}

platform::Error Explorer::addFile(const QString &name) {
  const model::ProjectPtr p = host_.Project().GetProject();
  if (!p) return platform::Error(QStringLiteral("no project is open"));
  if (const platform::Error err = platform::storage::checkName(name)) return err;
  const auto u = platform::storage::child(p->Dir, name);
  if (!u.ok()) return u.error();
  // Created exclusively: an existing file is never emptied.
  if (const platform::Error err = platform::storage::createFile(u.value(), QByteArray())) return err;
  // Fails only when a row of that address is there already (its file was
  // deleted outside the studio): that row stays.
  (void)fileTree_.Append(QString(), u.value().toString(), u.value());
  (void)tabs_.openFile(u.value(), files_);  // a failure shows when the row is tapped
  return {};
}

void Explorer::showRenameFile() {
  const platform::Address from = fileMenuCurrentURI_;
  // `from` is taken when the dialog opens, so a later menu on another row can't change what gets
  // renamed; the answer, either way, clears the menu's address.
  if (from.isEmpty() || !host_.Dialogs()) return;
  platform::FormDialog form{QStringLiteral("Rename file: ") + from.name(), QStringLiteral("Rename"),
                            QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("New file name")}}};
  host_.Dialogs()->showForm(
      form,
      [this, from](bool ok, const QStringList &values) {
        if (ok)
          if (const platform::Error err = renameFile(from, values.value(0))) showError(err);
        fileMenuCurrentURI_ = {};
      },
      host_.mainWindow());
}

platform::Error Explorer::renameFile(const platform::Address &from, const QString &newName) {
  if (const platform::Error err = platform::storage::checkName(newName)) return err;
  const auto folder = platform::storage::parent(from);
  if (!folder.ok()) return folder.error();
  const auto to = platform::storage::child(folder.value(), newName);
  if (!to.ok()) return to.error();
  // Renaming to the same address is refused before anything is saved or moved.
  if (to.value() == from) return platform::Error(QStringLiteral("the file is named ") + newName + QStringLiteral(" already"));

  // Open tabs keep their edits: saved under the old name first, then shown
  // under the new one. A tab is never left to write the old file back.
  if (const platform::Error err = tabs_.saveTabsUnder(from))
    return err.wrap(QStringLiteral("cannot rename ") + from.name() + QStringLiteral(": unsaved changes"));
  if (const platform::Error err = platform::storage::rename(from, to.value())) return err;
  // Whether a tab was open is read before its tabs are forgotten, since forgetting them would hide
  // it.
  const bool reopen = tabs_.OpenEditor(from) != nullptr;
  for (const QString &key : tabs_.tabsUnder(from)) tabs_.forgetTab(key);

  const QString oldId = from.toString();
  // The renamed row goes back under the same parent, or at the top level when there is none.
  const QString parentId = fileTree_.ParentID(oldId).value_or(QString());
  if (const platform::Error err = fileTree_.Remove(oldId)) return err;
  if (const platform::Error err = fileTree_.Append(parentId, to.value().toString(), to.value())) return err;
  if (platform::storage::canList(to.value())) {
    // A folder: its windows move with it (each id is a row: Remove can't fail).
    const QString oldInside = oldId + QLatin1Char('/');
    // Window ids are window file addresses, so those under the old folder path plus "/" leave the
    // Windows tree; the walk of the new folder gets both trees.
    for (const QString &window : screenTree_.ChildIDs(QString()))
      if (window.startsWith(oldInside)) (void)screenTree_.Remove(window);
    // The walk's report isn't shown: the note keeps the opened project's.
    const model::ProjectPtr p = host_.Project().GetProject();
    addFilesToTree(to.value(), fileTree_, screenTree_, to.value().toString(), p ? p->Dir : platform::Address());
  }
  // The rename is done; a tab that can't open again under the new name says why it closed.
  if (reopen)
    if (const auto opened = tabs_.openFile(to.value(), files_); !opened.ok()) showError(opened.error());
  return {};
}

void Explorer::showDeleteFile() {
  // As in rename, the target is fixed when the dialog opens and the menu's address is cleared on
  // either answer.
  const platform::Address target = fileMenuCurrentURI_;
  if (target.isEmpty() || !host_.Dialogs()) return;
  host_.Dialogs()->confirm(
      QStringLiteral("Delete file: ") + target.name(), QStringLiteral("Confirm to delete file"),
      [this, target](bool ok) {
        if (ok)
          if (const platform::Error err = deleteFile(target)) showError(err);
        fileMenuCurrentURI_ = {};
      },
      host_.mainWindow());
}

platform::Error Explorer::deleteFile(const platform::Address &address) {
  // When removal fails, the tabs and the row stay as they were.
  if (const platform::Error err = platform::storage::remove(address)) return err;
  // Its tab closes without writing the file back.
  for (const QString &key : tabs_.tabsUnder(address)) tabs_.forgetTab(key);
  return fileTree_.Remove(address.toString());
}

}  // namespace tarvex::studio
