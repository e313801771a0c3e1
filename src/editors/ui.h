#pragma once

#include "model/assistant.h"
#include "platform/address.h"
#include "platform/error.h"
#include "model/project_binding.h"

class QWidget;

namespace tarvex::platform {
class Dialogs;
class Preferences;
}

namespace tarvex::editors {

class Editor;

// What the workspace offers every editor, and the only way an editor reaches
// the workspace. The studio's workspace state is its one implementation.
class UI {
 public:
  virtual ~UI();

  // Shows `object` in the layer above the workspace (objects dragged over it).
  // The caller keeps ownership.
  virtual void AddOverlay(QWidget *object) = 0;
  // The assistant, or nullptr when the studio has none.
  virtual model::Assistant *Assistant() = 0;
  // The observable current project.
  virtual model::ProjectBinding &Project() = 0;
  // Takes `object` out of the overlay layer again.
  virtual void RemoveOverlay(QWidget *object) = 0;

  // The studio's dialogs (error and information dialogs of the editors), or
  // nullptr when there is none to show them on.
  virtual platform::Dialogs *Dialogs() = 0;
  // The main window, on which the editors' dialogs open.
  virtual QWidget *Window() = 0;
  // The studio's preference store, or nullptr when there is none.
  virtual platform::Preferences *Preferences() = 0;
  // The editor of the file's open tab, or nullptr when the file isn't open.
  virtual Editor *OpenEditor(const platform::Address &file) = 0;
};

// When err failed: shows it in the workspace's error dialog on its window, or
// writes it to the error log when the workspace has no dialogs. Gives whether
// err failed.
bool showFailure(UI &ui, const platform::Error &err);

}  // namespace tarvex::editors
