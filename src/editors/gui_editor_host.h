#pragma once

// What the GUI editor's panels (the Widgets palette, the code view) ask of
// their editor: the file, the design, the selection it shares with the
// canvas, the outline, and the workspace. GuiEditor implements it; the panels
// include this instead of the editor.

#include <QString>

#include "canvas/design_view.h"
#include "editors/design_document.h"
#include "editors/ui.h"
#include "platform/address.h"
#include "platform/error.h"
#include "vumo/object.h"

namespace tarvex::editors {

class GuiEditorHost {
 public:
  virtual ~GuiEditorHost();
  // The window definition file being edited.
  virtual const platform::Address &file() const = 0;
  // The struct name of the generated code, from the file's name.
  virtual const QString &guiName() const = 0;
  virtual DesignDocument &document() = 0;
  // The object shown in the form, and the one outlined (null for none).
  virtual const vumo::ObjectPtr &current() const = 0;
  virtual vumo::ObjectPtr chosen() const = 0;
  virtual void SelectWidget(const vumo::ObjectPtr &obj) = 0;
  // A drop: insert, then select the new object.
  virtual platform::Error insertWidget(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index) = 0;
  virtual void outline(const vumo::Object *obj) = 0;
  virtual canvas::DesignView *designView() const = 0;
  virtual UI &ui() const = 0;
};

}  // namespace tarvex::editors
