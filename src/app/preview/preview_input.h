#pragma once

// What the user's taps and keys do to the previewed screen: a tap toggles a
// check, picks a radio option or focuses an entry; typing edits the focused
// entry's text. The preview owns its decoded tree, so these change it in
// place.

#include <QPointF>
#include <memory>
#include <string_view>

#include "canvas/geometry.h"
#include "vumo/object.h"

namespace tarvex::app::preview {

struct TapResult {
  const vumo::Object *changed = nullptr;  // the object the tap changed, or null
  std::shared_ptr<vumo::Entry> focus;     // the entry tapped, or null
};

// The tap at `p` (relative to the root of the laid-out tree `scene` of
// `root`). A partly checked box becomes checked. Choosing the chosen radio
// option again clears the choice unless the group requires one.
TapResult tapPreview(const vumo::ObjectPtr &root, const canvas::SceneLayout &scene, QPointF p);

enum class EntryKey { Text, Backspace, Return };

// Applies a key to the entry: Text appends `text` without its control
// characters, Backspace removes the last character, Return starts a new line
// in a multi-line entry. Whether the text changed.
bool typeInto(vumo::Entry &entry, EntryKey key, std::string_view text = {});

}  // namespace tarvex::app::preview
