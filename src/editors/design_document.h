#pragma once

// The design document of one GUI editor: the decoded window (the first
// screen's object tree, ObjectMetadata, window settings) and the editable
// theme, and the only way to change them. Views (canvas, property form,
// Windows tree, tab title, code view) never change the design themselves:
// they call a change operation here and follow the signals.
//
// Every change operation validates its arguments, applies the change, sets the
// edited flag, records it as a Change value (what, old, new) and announces it:
// `changed` with the value first, then the specific signal (objectInserted,
// objectRemoved, objectMoved, objectChanged, windowSettingChanged,
// themeChanged). Objects are announced by identity (the ObjectPtr; the tree
// keys rows by its id). A refused change returns an error and announces
// nothing.
//
// Adding a change kind:
//   1. add a value to Change::What (and its name in changeName);
//   2. add one public operation that checks its arguments against the
//      document, applies the change to window_/theme_, and ends with
//      `commit(change)`, filling `before` and `after` so the change could be
//      undone from the value alone;
//   3. if no existing signal says what views must redraw, add one and emit
//      it from commit() for the new kind;
//   4. add a case to the headless tests in tests/editors/design_document_test.cpp.
// Views don't need touching when an existing signal fits.

#include <QObject>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/gui_tree.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "platform/error.h"
#include "platform/observable.h"
#include "vumo/fields.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::editors {

// The window settings of the definition file's "Metadata".
enum class WindowSetting { Title, Width, Height, FixedSize, FullScreen };

// One applied change, enough to undo or redo it.
struct Change {
  enum class What {
    Insert,            // object put at `to`
    Remove,            // object taken from `from`; `removedMetadata` holds its subtree's tables
    Move,              // object taken from `from` and put at `to`
    SetField,          // field `key` of object: before -> after (vumo::Value)
    SetProperty,       // property `key` of object: before -> after (string; Null when absent)
    Rename,            // the object's "name" property: before -> after (string; Null when absent)
    SetLayout,         // the container's "layout" property: before -> after (string; Null when absent)
    SetWindowSetting,  // `setting`: before -> after (string title, double size, bool flag)
    SetThemeColor,     // colour `key` of `variant`: before -> after (stored colour text; Null when not set)
    SetThemeSize,      // size `key`: before -> after (double; Null when not set)
  };

  What what = What::SetField;
  vumo::ObjectPtr object;  // null for window settings and the theme
  Place from, to;
  std::string key;
  WindowSetting setting = WindowSetting::Title;
  vumo::theme::Variant variant = vumo::theme::Variant::Light;
  vumo::Value before, after;
  std::shared_ptr<const vumo::ObjectMetadata> removedMetadata;
};

// "insert", "remove", ... for logs and test messages.
std::string_view changeName(Change::What what);

class DesignDocument : public QObject {
  Q_OBJECT

 public:
  // Edits the window's first screen, which must hold an object.
  DesignDocument(model::WindowPtr window, model::ThemeFile theme, QObject *parent = nullptr);
  ~DesignDocument() override;

  // Reading. The references stay valid for the document's life.
  const vumo::ObjectPtr &root() const { return root_; }
  const vumo::ObjectMetadata &metadata() const { return window_->Metadata; }
  const model::Window &window() const { return *window_; }
  const model::EditableTheme &theme() const { return theme_.theme(); }
  // Whether obj is the root or lies in the root's design tree.
  bool contains(const vumo::Object &obj) const;
  // Where obj sits, or an empty place for the root and objects outside.
  Place placeOf(const vumo::Object &obj) const;

  // The edited flag: set by every change, cleared by a successful save.
  platform::ObservableBool &edited() { return edited_; }

  // The save reaches the records it writes; saving changes nothing shown.
  model::Window &windowForSave() { return *window_; }
  model::ThemeFile &themeFileForSave() { return theme_; }
  // How the theme is shown (variant, size multiplier, mobile): view state that
  // is not saved and not a change of the design.
  model::EditableTheme &themeForDisplay() { return theme_.theme(); }

  // --- changes -----------------------------------------------------------
  // Tree changes (insert, remove, move) keep a container's Border edges
  // ("top", "bottom", "left", "right": child positions) naming the same
  // objects: each edge is rewritten to its object's new position, or emptied
  // when its object left the container, and announced as a property change of
  // the container after the tree change.
  //
  // Puts a new object (not yet in the design) into a plain container of the
  // design at the index, as InsertIntoContainer places it.
  platform::Error insert(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index);
  // Takes an object (not the root) out of its plain container; its subtree's
  // property tables go with it.
  platform::Error remove(const vumo::ObjectPtr &obj);
  // One of the hover tools' moves; an error when it doesn't apply.
  platform::Error move(const vumo::ObjectPtr &obj, Move move);
  // Whether `move` applies to obj (its tool is enabled).
  bool canMove(const vumo::ObjectPtr &obj, Move move) const;
  // Writes a field of the object through its kind's field table.
  platform::Error setField(const vumo::ObjectPtr &obj, std::string_view name, const vumo::Value &value);
  // Sets a design-time property; none removes it. "name" and "layout" go
  // through rename and setLayout.
  platform::Error setProperty(const vumo::ObjectPtr &obj, std::string_view key, std::optional<std::string> value);
  // A button's action, its "OnTapped" ("" or "g." and a method's name): a
  // property change like any other. The action the button has already (no
  // action: the property absent or empty) changes nothing.
  platform::Error setAction(const vumo::ObjectPtr &obj, const std::string &onTapped);
  // The object's ID ("name"). Any text is stored, a rejected one too: the
  // form marks it, the code generator skips it.
  platform::Error rename(const vumo::ObjectPtr &obj, const QString &name);
  // Gives a plain container a layout of the layout table, built from the
  // layout settings its properties keep; other keys stay. A box layout also
  // writes "dir", announced as a property change before the layout change.
  platform::Error setLayout(const vumo::ObjectPtr &obj, const std::string &layoutName);
  // Title (string), Width and Height (number, not negative), FixedSize and
  // FullScreen (bool).
  platform::Error setWindowSetting(WindowSetting setting, const vumo::Value &value);
  // A theme colour of one variant, and a theme size (unscaled, not negative).
  platform::Error setThemeColor(const std::string &name, vumo::theme::Variant variant, vumo::Nrgba color);
  platform::Error setThemeSize(const std::string &name, float size);

  // The catalogue's property rows write the shown object and its table
  // themselves. Before showing them the form calls `watchRows` with the
  // object; each time a row reports a change the form calls `rowsEdited`,
  // which records every field and property that differs from the last
  // snapshot as a change and announces them. The edited flag is set even when
  // nothing differs (a number row reports text it couldn't read).
  // watchRows gives the table the rows may write (made empty when the object
  // had none).
  vumo::ObjectProperties &watchRows(const vumo::ObjectPtr &obj);
  void rowsEdited(const vumo::ObjectPtr &obj);

 signals:
  // Every change, before its specific signal.
  void changed(const tarvex::editors::Change &change);
  void objectInserted(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index);
  void objectRemoved(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index);
  void objectMoved(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &fromParent, int fromIndex,
                   const vumo::ObjectPtr &toParent, int toIndex);
  // A field, property, ID or layout of the object changed; with a field of
  // child objects, its children may have changed too.
  void objectChanged(const vumo::ObjectPtr &obj);
  void windowSettingChanged(tarvex::editors::WindowSetting setting);
  void themeChanged();

 private:
  struct Snapshot {
    vumo::ObjectPtr object;
    std::vector<vumo::Value> fields;
    vumo::ObjectProperties props;
  };

  // The objects a container's Border edges name, taken before a tree change.
  struct EdgeNames {
    vumo::ObjectPtr container;
    std::vector<vumo::Object *> named;  // one per edge key, null for none
  };

  platform::Error checkObject(const vumo::ObjectPtr &obj) const;
  platform::Error moveTo(const vumo::ObjectPtr &obj, const Place &to);
  // The edges of those containers (plain ones holding edge settings).
  std::vector<EdgeNames> edgesOf(std::initializer_list<vumo::ObjectPtr> containers) const;
  // After a tree change: points the edges at their objects' new positions and
  // gives the property changes made, to commit after the tree change.
  std::vector<Change> keepEdges(const std::vector<EdgeNames> &edges);
  void commit(Change change);
  void commitTreeChange(Change change, std::vector<Change> edgeChanges);
  void announce(const Change &change);
  Snapshot snapshot(const vumo::ObjectPtr &obj) const;

  model::WindowPtr window_;
  vumo::ObjectPtr root_;
  model::ThemeFile theme_;
  platform::ObservableBool edited_;
  Snapshot rows_;
};

}  // namespace tarvex::editors
