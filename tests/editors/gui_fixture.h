#pragma once

// A project folder with a window file, and a workspace stand-in for the GUI
// editor: a drag overlay widget and recorded dialogs.

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "../support/fake_dialogs.h"
#include "editors/ui.h"
#include "model/project_binding.h"

namespace tarvex::editors::test {

class FakeUI : public UI {
 public:
  FakeUI() { overlay.resize(1200, 900); }
  void AddOverlay(QWidget *object) override {
    object->setParent(&overlay);
    object->show();
    ++added;
  }
  model::Assistant *Assistant() override { return assistant; }
  model::ProjectBinding &Project() override { return binding; }
  void RemoveOverlay(QWidget *object) override {
    if (object->parentWidget() == &overlay) object->setParent(nullptr);
    ++removed;
  }
  platform::Dialogs *Dialogs() override { return &dialogs; }
  QWidget *Window() override { return &overlay; }

  QWidget overlay;
  model::ProjectBinding binding;
  tarvex::test::FakeDialogs dialogs;
  model::Assistant *assistant = nullptr;  // none: the studio found no key
  int added = 0, removed = 0;
};

// A window holding a vertical box with a label named "title", a button and
// an inner box with a label, 400 x 300, titled "Notes".
inline const char *kNotesWindow = R"({
  "Metadata": {
    "height": "300",
    "title": "Notes",
    "width": "400"
  },
  "Screens": [
    {
      "Object": {
        "Type": "*vumo.Container",
        "Layout": "VBox",
        "Name": "",
        "Objects": [
          {"Type": "*widget.Label", "Name": "title", "Struct": {"Text": "Hello"}},
          {"Type": "*widget.Button", "Struct": {"Text": "Press"}},
          {"Type": "*vumo.Container", "Layout": "HBox", "Objects": [
            {"Type": "*widget.Label", "Struct": {"Text": "Inner"}}
          ]}
        ]
      }
    }
  ],
  "Tarvex": {"Version": "1"}
}
)";

}  // namespace tarvex::editors::test
