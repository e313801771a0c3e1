#pragma once

// A window file for the GUI editor tests, and the workspace stand-in they
// open it with.

#include "fake_ui.h"

namespace tarvex::editors::test {

using tarvex::test::FakeUI;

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
