#pragma once

// The visual editor of one window definition file (<name>.gui.json): the
// first screen drawn in a device frame under the project's theme, selection
// by tapping, the "Theme", "Widgets" and "Window" palettes, and the save of
// the code, definition and theme files.

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "canvas/design_view.h"
#include "editors/gui_save.h"
#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "editors/ui.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "platform/address.h"
#include "vumo/metadata.h"

namespace tarvex::editors {

class WidgetPalette;

class GuiEditor : public simpleEditor {
 public:
  using SelectCallback = std::function<void(const vumo::ObjectPtr &)>;

  // Use makeGuiEditor.
  GuiEditor(platform::Address file, UI &ui, model::WindowPtr window, model::ThemeFile theme);
  ~GuiEditor() override;

  // The edited screen's root and the property tables of its objects.
  const vumo::ObjectPtr &RootObject() const { return root_; }
  vumo::ObjectMetadata &Metadata() { return window_->Metadata; }
  // Selects the object as a tap on it would.
  void SelectWidget(const vumo::ObjectPtr &obj);
  // The workspace's callback, run after each selection, drop and delete.
  void SetSelectCallback(SelectCallback cb) { refresh_ = std::move(cb); }

  // The object shown in the property form, or null.
  const vumo::ObjectPtr &current() const { return current_; }
  // The object outlined, or null.
  vumo::ObjectPtr chosen() const { return chosen_; }
  // Clears the selection, as a tap beside the device does.
  void clearSelection();

  // Puts a new object into the container at the index, marks the design
  // edited, runs the workspace's callback with the previous selection and
  // selects the new object.
  platform::Error insertWidget(const vumo::ObjectPtr &obj, vumo::Container &parent, int index);
  // Marks the design edited and draws it again.
  void markEdited();
  // Draws the design again after its objects changed.
  void refreshDesign();

  // The struct name of the window's code ("gui" for main.gui.json).
  const QString &guiName() const { return guiName_; }
  const platform::Address &file() const { return file_; }
  model::Window &window() { return *window_; }
  model::EditableTheme &theme() { return theme_.theme(); }
  canvas::DesignView *designView() const { return view_; }
  WidgetPalette *widgetPalette() const;
  UI &ui() const { return ui_; }

  // Outlines an object (a drop target) without selecting it; null clears it.
  void outline(const vumo::Object *obj);

 private:
  void choose(const vumo::ObjectPtr &obj);
  void selected(const vumo::ObjectPtr &obj);
  QWidget *makeThemePalette();
  QWidget *makeWindowPalette();
  vumo::ObjectPtr findLive(const vumo::Object *obj) const;

  platform::Address file_;
  UI &ui_;
  model::WindowPtr window_;
  vumo::ObjectPtr root_;
  model::ThemeFile theme_;
  QString guiName_;
  QPointer<canvas::DesignView> view_;
  QPointer<WidgetPalette> widgets_;
  vumo::ObjectPtr current_;
  vumo::ObjectPtr chosen_;
  SelectCallback refresh_;
};

// Opens the definition file: decodes it, loads app.theme.json beside it (a
// failure is logged as "Failed to unmarshall theme JSON" and the default
// theme stays) and builds the editor. Fails when the file can't be read or
// decoded, or holds no screen with an object.
platform::Result<std::shared_ptr<GuiEditor>> makeGuiEditor(const platform::Address &u, UI &ui);

// The registry constructor for ".gui.json" files.
platform::Result<EditorPtr> makeGUIEditor(const platform::Address &u, UI &ui);

// Registers makeGUIEditor with the editor registry.
void registerGuiEditor();

}  // namespace tarvex::editors
