/*
 * Builds the benchmarks' sample design: a vertical root box holding horizontal rows of five named
 * widgets, with each object's properties recorded in the metadata beside the tree.
 */
#include "sample_screen.h"

#include <string>
#include <utility>

#include "guibuilder/catalogue.h"

namespace tarvex::bench {

using namespace vumo;

SampleScreen buildSampleScreen(std::size_t objects) {
  guibuilder::InitOnce();
  SampleScreen s;
  auto root = make<Container>();
  root->layout = Layout::of(LayoutKind::VBox);
  s.meta.set(*root, {{"layout", "VBox"}, {"dir", "vertical"}});
  std::size_t made = 1;
  // The count includes the root and each row box, and it stops at exactly `objects`. For 1000, the
  // 166 full rows make 997, then row 166 gets its box, label and button to reach 1000. For 0 or 1,
  // only the root is made.
  for (std::size_t row = 0; made < objects; ++row) {
    auto box = make<Container>();
    box->layout = Layout::of(LayoutKind::HBox);
    s.meta.set(*box, {{"layout", "HBox"}, {"dir", "horizontal"}});
    root->objects.push_back(box);
    ++made;
    const std::string n = std::to_string(row);
    auto add = [&](ObjectPtr obj, ObjectProperties props) {
      if (made >= objects) return;
      s.meta.set(*obj, std::move(props));
      box->objects.push_back(std::move(obj));
      ++made;
    };
    auto label = make<Label>();
    label->text = "Row " + n;
    add(label, {{"name", "label" + n}});
    auto button = make<Button>();
    button->text = "Go <" + n + ">";
    add(button, {{"name", "button" + n}, {"OnTapped", "g.tapped" + n}});
    auto entry = make<Entry>();
    entry->placeHolder = "Value";
    add(entry, {{"name", "entry" + n}});
    auto check = make<Check>();
    check->text = "Enabled";
    add(check, {{"name", "check" + n}});
    auto slider = make<Slider>();
    slider->max = 100;
    slider->step = 0.5;
    add(slider, {{"name", "slider" + n}});
  }
  s.root = root;
  return s;
}

}  // namespace tarvex::bench
