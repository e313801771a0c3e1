/*
 * Applies preview taps and keys directly to the decoded object tree and reports whether anything
 * changed. tapPreview finds the laid-out object under a point and mutates the tree's own object
 * with that id. typeInto edits an entry's text byte by byte as UTF-8.
 */
#include "app/preview/preview_input.h"

#include <algorithm>

#include "vumo/tree.h"

namespace tarvex::app::preview {

TapResult tapPreview(const vumo::ObjectPtr &root, const canvas::SceneLayout &scene, QPointF p) {
  TapResult out;
  const vumo::Object *hit = scene.objectAt(p);
  if (!hit) return out;
  // The scene yields a const object, so the mutable one is looked up by its id in `root`.
  const vumo::ObjectPtr object = vumo::findById(root, hit->id());
  if (auto check = vumo::objectCast<vumo::Check>(object)) {
    // A partly checked box becomes checked.
    check->checked = check->partial || !check->checked;
    check->partial = false;
    out.changed = check.get();
  } else if (auto radio = vumo::objectCast<vumo::RadioGroup>(object)) {
    const canvas::Node *node = scene.find(*radio);
    if (node && radio->options) {
      // Only rows that have both an option and a laid-out part are tested; the first part
      // containing `p` picks option i.
      const std::size_t rows = std::min(radio->options->size(), node->parts.size());
      for (std::size_t i = 0; i < rows; ++i) {
        if (!node->parts[i].contains(p)) continue;
        // The chosen option again clears the choice unless one is required.
        const std::string &option = (*radio->options)[i];
        if (radio->selected != option)
          radio->selected = option;
        else if (!radio->required)
          radio->selected.clear();
        else
          break;
        out.changed = radio.get();
        break;
      }
    }
  } else if (auto entry = vumo::objectCast<vumo::Entry>(object)) {
    out.focus = std::move(entry);
  }
  return out;
}

namespace {

// ASCII control bytes and DEL; bytes of multibyte UTF-8 sequences are 0x80 or above and pass.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

bool typeInto(vumo::Entry &entry, EntryKey key, std::string_view text) {
  switch (key) {
    case EntryKey::Text: {
      const std::size_t before = entry.text.size();
      for (const char c : text)
        if (!isControl(static_cast<unsigned char>(c))) entry.text += c;
      return entry.text.size() != before;
    }
    case EntryKey::Backspace: {
      if (entry.text.empty()) return false;
      // Back to the first byte of the last UTF-8 sequence.
      std::size_t end = entry.text.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(entry.text[end]) & 0xc0) == 0x80) --end;
      // For "aé" (bytes 61 C3 A9), `end` starts on A9, a 10xxxxxx byte, steps back to C3, and the
      // erase removes both bytes.
      entry.text.erase(end);
      return true;
    }
    case EntryKey::Return:
      if (!entry.multiLine) return false;
      entry.text += '\n';
      return true;
  }
  return false;
}

}  // namespace tarvex::app::preview
