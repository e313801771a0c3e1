/*
 * Implements the Editor record for the simple editors, which wire text, append and save to their
 * widgets after construction.
 */
#include "editors/simple_editor.h"

namespace tarvex::editors {

simpleEditor::simpleEditor(QWidget *c, SaveFunc s, QList<PaletteTab> p)
    : content(c), palettes(std::move(p)), save(std::move(s)) {}

// QPointer gives null for a widget already destroyed elsewhere, and deleting null does nothing.
simpleEditor::~simpleEditor() {
  for (const PaletteTab &tab : palettes) delete tab.content.data();
  delete content.data();
}

platform::ObservableBool &simpleEditor::Edited() {
  if (!edited) edited = std::make_unique<platform::ObservableBool>(false);
  return *edited;
}

platform::Error simpleEditor::Save() {
  if (!save) return {};
  if (platform::Error err = save()) return err;
  Edited().set(false);
  return {};
}

std::optional<QString> simpleEditor::Text() {
  if (!text) return std::nullopt;
  return text();
}

bool simpleEditor::AppendText(const QString &added) {
  if (!append) return false;
  append(added);
  return true;
}

void simpleEditor::setContent(QWidget *widget) {
  QWidget *old = content;
  content = widget;
  // The old widget is kept when it now sits inside the new one, where the new widget's parent
  // chain owns it.
  if (old && old != widget && !widget->isAncestorOf(old)) delete old;
}

}  // namespace tarvex::editors
