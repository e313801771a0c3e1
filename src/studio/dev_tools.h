#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "model/project_binding.h"

namespace tarvex::studio {

// One entry of the tool panel: its tab title and its widget.
struct devTool {
  QString name;
  QPointer<QWidget> obj;
};

// The bottom tool panel and its tools (the terminal). The panel shows exactly
// the tool list: nothing while it is empty, the one tool with a close button,
// or closable tabs for two or more.
class DevTools : public QObject {
  Q_OBJECT
 public:
  explicit DevTools(model::ProjectBinding &project, QObject *parent = nullptr);
  ~DevTools() override;

  // Appends a tool; the panel takes the widget.
  void ShowDevTool(const QString &name, QWidget *obj);
  // Removes the first entry holding this very widget; the widget is deleted
  // once no entry holds it.
  void HideDevTool(QWidget *obj);
  const QList<devTool> &tools() const { return tools_; }

  // Builds the panel once: a vertical split with the editor area `parent` on
  // top and the tools below it (divider at 0.8 of the height). With no
  // `parent` the split holds only the tools and the caller inserts the editor
  // area at index 0. The caller puts the split where the editor area would
  // go. The tool part is hidden while there is no tool, so the editor then
  // takes the whole area.
  QSplitter *makeDevToolsContainer(QWidget *parent);

  // Opens another terminal running $SHELL (else bash) in the project folder;
  // it goes away when its shell ends. Nothing happens with no project open.
  void showDevTerminal();

  // The panel's parts, for the workspace and tests.
  QWidget *toolArea() const { return toolArea_; }
  QToolButton *closeButton() const { return closeBtn_; }
  QTabWidget *tabs() const { return tabs_; }
  QWidget *shownTool() const;

 signals:
  void toolsChanged();

 private:
  void refresh();

  model::ProjectBinding &project_;
  QList<devTool> tools_;
  QPointer<QSplitter> split_;
  QPointer<QWidget> toolArea_;
  QPointer<QStackedWidget> devSpace_;
  QPointer<QWidget> devPlaceholder_;
  QPointer<QWidget> single_;
  QPointer<QTabWidget> tabs_;
  QPointer<QToolButton> closeBtn_;
  bool sized_ = false;
};

}  // namespace tarvex::studio
