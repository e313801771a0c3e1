#pragma once

#include <QWidget>
#include <memory>

#include "model/project.h"
#include "platform/address.h"
#include "studio/gui.h"

class QMainWindow;

namespace tarvex::studio {

// The studio widget that the shell places in its main window. It owns the
// workspace state; the workspace itself is built the first time the widget is
// placed in a window, polished or shown.
class TarvexGUI : public QWidget {
  Q_OBJECT
 public:
  TarvexGUI(QMainWindow *window, const StudioServices &services);
  ~TarvexGUI() override;

  void OpenProject(const platform::Address &folder);
  // The current project, or nullptr before the first one opens.
  model::ProjectPtr Project() const { return g->Project().GetProject(); }
  void SaveCurrentEditor() { g->SaveCurrentEditor(); }

  // Called by the shell before the workspace is built.
  void SetActions(ActionsHook actions) { g->SetActions(std::move(actions)); }
  void SetAssistant(std::shared_ptr<model::Assistant> assistant) { g->SetAssistant(std::move(assistant)); }
  void SetHomeActions(QList<GuiAction> actions) { g->SetHomeActions(std::move(actions)); }

  Gui &gui() { return *g; }
  QMainWindow *window() const { return w; }

 protected:
  bool event(QEvent *e) override;

 private:
  void CreateRenderer();

  std::unique_ptr<Gui> g;
  QMainWindow *w;
  bool rendered_ = false;
};

// Creates the workspace state for the window (which the shell has titled
// "Tarvex") and puts the main menu on it.
std::unique_ptr<TarvexGUI> NewTarvexGUI(QMainWindow *window, const StudioServices &services);

}  // namespace tarvex::studio
