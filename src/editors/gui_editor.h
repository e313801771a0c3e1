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
#include "editors/design_document.h"
#include "editors/gui_save.h"
#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "editors/gui_editor_host.h"
#include "editors/ui.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "platform/address.h"
#include "vumo/metadata.h"

namespace tarvex::editors {

class GuiCodeView;
class WidgetPalette;
class ThemePalette;
class WindowPalette;
class ModeSelector;

class GuiEditor : public simpleEditor, public GuiEditorHost {
 public:
  using SelectCallback = std::function<void(const vumo::ObjectPtr &)>;

  // Use makeGuiEditor.
  GuiEditor(platform::Address file, UI &ui, model::WindowPtr window, model::ThemeFile theme);
  ~GuiEditor() override;

  // The design: every change goes through it, and the editor's views follow
  // its signals.
  DesignDocument &document() override { return *doc_; }
  const DesignDocument &document() const { return *doc_; }
  // The document's edited flag.
  platform::ObservableBool &Edited() override { return doc_->edited(); }

  // The edited screen's root and the property tables of its objects.
  const vumo::ObjectPtr &RootObject() const { return doc_->root(); }
  const vumo::ObjectMetadata &Metadata() const { return doc_->metadata(); }
  // Selects the object as a tap on it would.
  void SelectWidget(const vumo::ObjectPtr &obj) override;
  // The workspace's callback, run after each selection, drop and delete.
  void SetSelectCallback(SelectCallback cb) { refresh_ = std::move(cb); }

  // The object shown in the property form, or null.
  const vumo::ObjectPtr &current() const override { return current_; }
  // The object outlined, or null.
  vumo::ObjectPtr chosen() const override { return chosen_; }
  // Clears the selection, as a tap beside the device does.
  void clearSelection();

  // A drop: puts a new object into the container at the index through the
  // document, runs the workspace's callback with the previous selection and
  // selects the new object.
  platform::Error insertWidget(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index) override;

  // The struct name of the window's code ("gui" for main.gui.json).
  const QString &guiName() const override { return guiName_; }
  const platform::Address &file() const override { return file_; }
  const model::Window &window() const { return doc_->window(); }
  const model::EditableTheme &theme() const { return doc_->theme(); }
  canvas::DesignView *designView() const override { return view_; }
  WidgetPalette *widgetPalette() const;
  // The code view beside the design (its button, split and links).
  GuiCodeView *codeView() const;
  UI &ui() const override { return ui_; }

  // Outlines an object (a drop target) without selecting it; null clears it.
  void outline(const vumo::Object *obj) override;

  // The device mode: the theme's multiplier and mobile flag, the frame shown,
  // and the preference "editor.gui.mode" written.
  void setMode(const QString &mode);
  const QString &mode() const { return mode_; }
  // The desktop frame's title.
  void setDesktopTitle(const QString &title);

  ThemePalette *themePalette() const;
  WindowPalette *windowPalette() const;
  ModeSelector *modeSelector() const;

 private:
  void choose(const vumo::ObjectPtr &obj);
  void selected(const vumo::ObjectPtr &obj);
  void followDocument();
  void showWindowSettings();
  QWidget *makeThemePalette();
  QWidget *makeWindowPalette();
  vumo::ObjectPtr findLive(const vumo::Object *obj) const;
  QString appName() const;

  platform::Address file_;
  UI &ui_;
  std::unique_ptr<DesignDocument> doc_;
  QString guiName_;
  QPointer<canvas::DesignView> view_;
  QPointer<WidgetPalette> widgets_;
  QPointer<GuiCodeView> code_;
  QPointer<ThemePalette> themePalette_;
  QPointer<WindowPalette> windowPalette_;
  QPointer<ModeSelector> modes_;
  QString mode_;
  QString desktopTitle_;
  // Follows the app's name for a window titled "main"; 0: none.
  model::ProjectBinding::ListenerId titleListener_ = 0;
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
