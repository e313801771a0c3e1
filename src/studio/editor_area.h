#pragma once

// The editor area: one document tab per open file with its edited marker, the
// palette area beside it ("App" first, then the selected editor's palettes),
// and the welcome text shown while no tab is open. It owns the open editors;
// the explorer follows it through its signals and asks it to open, look up,
// save and drop tabs.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <memory>

#include "editors/editor.h"
#include "editors/registry.h"
#include "platform/address.h"
#include "platform/error.h"

class QWidget;

namespace tarvex::editors {
class UI;
}
namespace tarvex::platform {
class Dialogs;
}

namespace tarvex::studio {

class ExplorerTree;

// One open editor and its tab.
struct tabItem {
  std::shared_ptr<editors::Editor> editor;
  QPointer<QWidget> tab;      // the page in `content` (the editor's content)
  platform::Address address;  // the file
  QString baseTitle;          // the title without the edited marker
};

// The tab title for a file name: a window file "main.gui.json" reads "main.gui".
QString filterName(const QString &name);
// The shown tab title: the base title, with " *" while edited.
QString tabTitle(const QString &baseTitle, bool edited);

class EditorArea : public QObject {
  Q_OBJECT
 public:
  // Editors are made for `ui`; failures to save a closing tab are shown
  // through `dialogs` on `window`.
  EditorArea(editors::UI &ui, platform::Dialogs *dialogs, QWidget *window);
  ~EditorArea() override;

  // Builds the tabs, the palette area with `appPalette` as its "App" tab, and
  // the editor stack. Called once.
  void make(QWidget *appPalette);
  // The welcome text, and the tabs over it once one is open.
  QStackedWidget *editorStack() const { return editorStack_; }
  QTabWidget *content() const { return content_; }
  QTabWidget *palette() const { return palette_; }
  // The open editors, keyed by the address's text form.
  const QHash<QString, tabItem> &openTabs() const { return openTabs_; }

  // Opens the file in a tab, or selects its tab when it is open already.
  // `tree` is the explorer tree that window editors select their objects in.
  platform::Result<editors::EditorPtr> openFile(const platform::Address &u, ExplorerTree *tree);
  // Shows an editor made for the file in a new tab and selects it (the file
  // has no tab yet).
  void showEditor(const platform::Address &u, const editors::EditorPtr &editor);
  // The editor open on the file, or nullptr.
  editors::Editor *OpenEditor(const platform::Address &file) const;
  // The editor of the selected tab, or nullptr.
  editors::Editor *getCurrentEditor() const;
  // Shows the editor's palettes after the "App" tab.
  void setPalette(editors::Editor *editor);
  // Shows the selected editor's object palette when an object is selected,
  // else its first palette.
  void showObjectPalette(bool objectSelected);

  // Closes the tab of the file: an edited editor is saved first; when that
  // save fails the error is shown and the tab stays. Returns whether it closed.
  bool closeTab(const QString &key);
  // Closes every tab but the "Home" tab, as closeTab does.
  void closeProjectTabs();
  // The keys of the open tabs on the address or on files inside it.
  QStringList tabsUnder(const platform::Address &address) const;
  // Saves the edited editors of those tabs; the first failure stops it.
  platform::Error saveTabsUnder(const platform::Address &address);
  // Takes the tab away without saving (its file was renamed or deleted).
  void forgetTab(const QString &key);
  // The keys of the tabs marked " *", in tab order, and a tab's title
  // without the marker.
  QStringList editedTabs() const;
  QString baseTitle(const QString &key) const { return openTabs_.value(key).baseTitle; }

 signals:
  // A new editor was made for the file, before its tab shows.
  void editorOpened(const tarvex::platform::Address &file, tarvex::editors::Editor *editor);
  // A tab became the selected one; `key` is its file's address text.
  void tabSelected(const QString &key);

 private:
  QString keyForTab(QWidget *page) const;
  void refreshTabTitle(const QString &key);
  void onTabChanged(int index);
  void onTabSelected(QWidget *page);

  editors::UI &ui_;
  platform::Dialogs *dialogs_;
  QPointer<QWidget> window_;
  QPointer<QTabWidget> content_;
  QPointer<QTabWidget> palette_;
  QPointer<QStackedWidget> editorStack_;
  QHash<QString, tabItem> openTabs_;
  QPointer<QWidget> lastTab_;
};

}  // namespace tarvex::studio
