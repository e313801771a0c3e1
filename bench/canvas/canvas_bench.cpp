// Layout and painting of a 1,000-object screen (one frame is 16 ms), and
// laying it out again after one property change (target 2 ms).

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "canvas/geometry.h"
#include "canvas/paint.h"
#include "canvas/text_metrics.h"
#include "vumo/vumo.h"

using namespace tarvex;
using namespace tarvex::vumo;

namespace {

// 111 rows of a box (a grid or an HBox) holding eight widgets: 1,000 objects
// with the root.
struct Screen {
  ObjectMetadata meta;
  ObjectPtr root;
  std::shared_ptr<Label> someLabel;
};

Screen makeScreen() {
  Screen s;
  auto root = make<Container>();
  s.meta.set(*root, {{"layout", "VBox"}});
  for (int r = 0; r < 111; ++r) {
    auto row = make<Container>();
    s.meta.set(*row, {{"layout", r % 2 ? "HBox" : "Grid"}, {"count", "4"}});
    auto label = make<Label>();
    label->text = "Row " + std::to_string(r);
    auto button = make<Button>();
    button->text = "Button";
    button->importance = r % 3 ? Importance::Medium : Importance::High;
    auto entry = make<Entry>();
    entry->placeHolder = "Type here";
    auto check = make<Check>();
    check->text = "Check";
    check->checked = r % 2;
    auto slider = make<Slider>();
    slider->max = 10;
    slider->value = r % 10;
    auto progress = make<ProgressBar>();
    progress->max = 1;
    progress->value = 0.5;
    auto select = make<Select>();
    select->placeHolder = "Pick";
    auto link = make<Hyperlink>();
    link->text = "link";
    row->objects = {label, button, entry, check, slider, progress, select, link};
    root->objects.push_back(row);
    if (r == 50) s.someLabel = label;
  }
  s.root = root;
  return s;
}

canvas::Style styleFor(const Screen &s) {
  canvas::Style st;
  st.meta = &s.meta;
  return st;
}

void BM_LayoutAndPaint1000(benchmark::State &state) {
  tarvex::bench::ensureApp();
  const Screen s = makeScreen();
  const canvas::Style st = styleFor(s);
  QImage image(1200, 4200, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const canvas::SceneLayout scene = canvas::SceneLayout::build(s.root, QSizeF(image.size()), st);
    image.fill(Qt::white);
    QPainter p(&image);
    canvas::paintScene(p, scene, st);
    p.end();
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["objects"] = static_cast<double>(countObjects(s.root));
}
BENCHMARK(BM_LayoutAndPaint1000)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterOneChange(benchmark::State &state) {
  tarvex::bench::ensureApp();
  Screen s = makeScreen();
  const canvas::Style st = styleFor(s);
  int n = 0;
  for (auto _ : state) {
    s.someLabel->text = "Changed " + std::to_string(n++);
    const canvas::SceneLayout scene = canvas::SceneLayout::build(s.root, QSizeF(1200, 4200), st);
    benchmark::DoNotOptimize(scene.nodes().data());
  }
}
BENCHMARK(BM_RelayoutAfterOneChange)->Unit(benchmark::kMillisecond);

// Measuring N different texts again and again, as laying out a design of
// that many texts does: the widths stay cached up to the cache's size, so
// the cost per text stays the same as N grows.
void BM_TextWidthsOfManyTexts(benchmark::State &state) {
  tarvex::bench::ensureApp();
  const canvas::TextMetrics &m = canvas::fontTextMetrics();
  const canvas::TextFont font;
  std::vector<std::string> texts;
  for (int i = 0; i < state.range(0); ++i) texts.push_back("Text number " + std::to_string(i));
  for (const std::string &t : texts) benchmark::DoNotOptimize(m.width(t, font));
  for (auto _ : state)
    for (const std::string &t : texts) benchmark::DoNotOptimize(m.width(t, font));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextWidthsOfManyTexts)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

