#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "editors/editor.h"

namespace tarvex::editors {

// The basic editor record: a content widget, an edited flag made on first use,
// palettes and an optional save function. Owns its content and palette widgets.
class simpleEditor : public Editor {
 public:
  using SaveFunc = std::function<platform::Error()>;

  simpleEditor(QWidget *content, SaveFunc save = {}, QList<PaletteTab> palettes = {});
  ~simpleEditor() override;

  QWidget *Content() override { return content; }
  platform::ObservableBool &Edited() override;
  QList<PaletteTab> Palettes() override { return palettes; }
  // Without a save function: success, the flag untouched. Otherwise its error
  // comes back unchanged (the flag keeps its value), or the flag clears.
  platform::Error Save() override;
  std::optional<QString> Text() override;
  bool AppendText(const QString &text) override;

  // Replaces the content widget. The old one is deleted unless it now lies
  // inside the new one (an editor that wraps its entry in a larger widget).
  void setContent(QWidget *widget);

 protected:
  QPointer<QWidget> content;
  std::unique_ptr<platform::ObservableBool> edited;
  QList<PaletteTab> palettes;
  SaveFunc save;

 public:
  // Editors of text set both: read the shown text, and add to its end.
  std::function<QString()> text;
  std::function<void(const QString &)> append;
};

}  // namespace tarvex::editors
