#pragma once

// A property row of the designer's property panel: a label and the control
// that edits one property of a live object.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tarvex::guibuilder {

struct PropertyRow {
  QString label;
  // The control, not yet parented; the panel takes it over (release() into its
  // layout). Its handlers hold the live object and change it directly.
  std::unique_ptr<QWidget> control;
};

using PropertyRows = std::vector<PropertyRow>;

// Called by an editor with the complete new list of rows, to be shown in
// place of the previous list. Editors call it from inside a control's own
// signal handler: replaced controls must be deleted later (deleteLater), not
// at once.
using RefreshRows = std::function<void(PropertyRows)>;

// Called once after each change made through a row (never while rows are built).
using OnChanged = std::function<void()>;

}  // namespace tarvex::guibuilder
