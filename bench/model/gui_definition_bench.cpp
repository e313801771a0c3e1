// Reading and writing GUI definition files whose screen holds 100, 1,000 and
// 10,000 objects: DecodeWindow from the file's bytes, encodeWindowText to them.

#include <benchmark/benchmark.h>

#include "guibuilder/catalogue.h"
#include "model/gui_definition.h"

namespace {

using namespace tarvex::vumo;
using tarvex::model::Screen;
using tarvex::model::Window;

// A vertical box of rows; each row is a horizontal box with a label, a
// button, an entry, a check and a slider, all named, the button with an action.
Window buildWindow(std::size_t objects) {
  tarvex::guibuilder::InitOnce();
  Window w;
  w.Width = 800;
  w.Height = 600;
  w.Title = QStringLiteral("Benchmark");
  auto root = make<Container>();
  root->layout = Layout::of(LayoutKind::VBox);
  w.Metadata.set(*root, {{"layout", "VBox"}, {"dir", "vertical"}});
  std::size_t made = 1;
  for (std::size_t row = 0; made < objects; ++row) {
    auto box = make<Container>();
    box->layout = Layout::of(LayoutKind::HBox);
    w.Metadata.set(*box, {{"layout", "HBox"}, {"dir", "horizontal"}});
    root->objects.push_back(box);
    ++made;
    const std::string n = std::to_string(row);
    auto add = [&](ObjectPtr obj, ObjectProperties props) {
      if (made >= objects) return;
      w.Metadata.set(*obj, std::move(props));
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
  w.Screens.push_back(std::make_shared<Screen>(Screen{root, {}, std::nullopt}));
  return w;
}

void BM_DecodeWindow(benchmark::State &state) {
  Window w = buildWindow(static_cast<std::size_t>(state.range(0)));
  const QByteArray text = tarvex::model::encodeWindowText(w).value();
  for (auto _ : state) {
    auto decoded = tarvex::model::DecodeWindow(text);
    if (!decoded.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EncodeWindow(benchmark::State &state) {
  Window w = buildWindow(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto text = tarvex::model::encodeWindowText(w);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_EncodeWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
