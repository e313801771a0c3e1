#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/error.h"
#include "platform/observable.h"

namespace tarvex::editors {

// One panel an editor offers for the side palette area.
struct PaletteTab {
  QString title;
  QPointer<QWidget> content;  // owned by the editor
};

// What every file editor offers the workspace. An editor lives as long as its
// tab; the workspace owns it.
class Editor {
 public:
  virtual ~Editor();

  // The widget that fills the editor's tab. The editor owns it: the workspace
  // puts it into a tab, and Qt may delete it with the window before the editor
  // goes, so hold it through a QPointer and delete it in the destructor.
  virtual QWidget *Content() = 0;
  // True while the editor holds changes that are not saved. The same object on
  // every call; the workspace listens to it.
  virtual platform::ObservableBool &Edited() = 0;
  // Panels for the side palette area, in order; empty for the simple editors.
  virtual QList<PaletteTab> Palettes() = 0;
  // Writes the editor's state to its file(s). On success the edited flag
  // clears; on failure it keeps its value and the error is returned.
  virtual platform::Error Save() = 0;

  // The text of an editor of text as it shows it, unsaved changes included;
  // none for the other editors.
  virtual std::optional<QString> Text();
  // Adds the text at the end of an editor of text and marks it edited (used
  // to add code to a file that is open in a tab). False for the other editors.
  virtual bool AppendText(const QString &text);
};

}  // namespace tarvex::editors
