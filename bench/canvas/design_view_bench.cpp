// The editor's canvas (DesignView) on designs of 1,000, 10,000 and 25,000
// objects (rows of a label, a button, an entry, a check and a slider) in the
// desktop frame, shown in a 1000 x 800 view:
//   OpenDesign     decode the file's bytes, build the view, lay out, paint
//   DecodeOnly     the decode alone, the part that doesn't depend on the canvas
//   EditOneLabel   one label's text changed: the view told, laid out, painted
//   PaintVisible   a repaint of the view without a change
//   PaintWhole     every node of the laid-out design painted, as when nothing is culled
// A frame is 16 ms; the costs should grow linearly with the objects.

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "checked.h"
#include "canvas/design_view.h"
#include "canvas/paint.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "sample_screen.h"
#include "vumo/vumo.h"

namespace {

using namespace tarvex;

constexpr QSize kViewSize(1000, 800);

QByteArray sampleFile(std::size_t objects) {
  auto sample = bench::buildSampleScreen(objects);
  model::Window w;
  w.Title = QStringLiteral("Benchmark");
  w.Metadata = std::move(sample.meta);
  w.Screens.push_back(std::make_shared<model::Screen>(model::Screen{sample.root, {}, std::nullopt}));
  return bench::checked(model::encodeWindowText(w), "encoding the sample");
}

struct OpenView {
  model::WindowPtr window;
  model::EditableTheme theme{vumo::theme::Variant::Light};
  std::unique_ptr<canvas::DesignView> view;
};

// What the editor does when it opens a window file.
void open(OpenView &v, const QByteArray &file) {
  v.window = bench::checked(model::DecodeWindow(file), "decoding the sample");
  v.view = std::make_unique<canvas::DesignView>();
  v.view->setStudioVariant(vumo::theme::Variant::Light);
  v.view->setTheme(&v.theme, v.theme.variant());
  v.view->setDesign(v.window->Screens.front()->Object, &v.window->Metadata);
  v.view->setDesktopWindow(QStringLiteral("Benchmark"), std::nullopt);
  v.view->setDeviceMode(canvas::DeviceMode::Desktop, false);
  v.view->resize(kViewSize);
}

void paintView(canvas::DesignView &view, QImage &image) {
  view.render(&image);
  benchmark::DoNotOptimize(image.bits());
}

void BM_OpenDesign(benchmark::State &state) {
  bench::ensureApp();
  const QByteArray file = sampleFile(static_cast<std::size_t>(state.range(0)));
  QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    OpenView v;
    open(v, file);
    paintView(*v.view, image);
  }
}
BENCHMARK(BM_OpenDesign)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State &state) {
  bench::ensureApp();
  const QByteArray file = sampleFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto decoded = model::DecodeWindow(file);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_DecodeOnly)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

// The label of a row inside the view, so the change is on screen.
vumo::ObjectPtr visibleLabel(const OpenView &v) {
  const auto &root = static_cast<const vumo::Container &>(*v.window->Screens.front()->Object);
  const auto &row = static_cast<const vumo::Container &>(*root.objects.at(std::min<std::size_t>(5, root.objects.size() - 1)));
  return row.objects.front();
}

// One visible label edited and the view painted, its text alternating
// between two values so the row's layout really changes.
void editOneLabel(benchmark::State &state, const char *first, const char *second) {
  bench::ensureApp();
  OpenView v;
  open(v, sampleFile(static_cast<std::size_t>(state.range(0))));
  QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
  paintView(*v.view, image);
  const vumo::ObjectPtr label = visibleLabel(v);
  int n = 0;
  for (auto _ : state) {
    static_cast<vumo::Label &>(*label).text = n++ % 2 ? second : first;
    v.view->objectChanged(*label);
    paintView(*v.view, image);
  }
}

// The longer text makes its row the widest, so the whole design lays out again.
void BM_EditOneLabel(benchmark::State &state) { editOneLabel(state, "A longer label text", "Changed"); }
BENCHMARK(BM_EditOneLabel)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

// Typing in a label whose row stays narrower than the widest: only that row lays out.
void BM_TypeInOneLabel(benchmark::State &state) { editOneLabel(state, "Ab", "Abc"); }
BENCHMARK(BM_TypeInOneLabel)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_PaintVisible(benchmark::State &state) {
  bench::ensureApp();
  OpenView v;
  open(v, sampleFile(static_cast<std::size_t>(state.range(0))));
  QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) paintView(*v.view, image);
}
BENCHMARK(BM_PaintVisible)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_PaintWhole(benchmark::State &state) {
  bench::ensureApp();
  OpenView v;
  open(v, sampleFile(static_cast<std::size_t>(state.range(0))));
  QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
  paintView(*v.view, image);
  canvas::Style style;
  style.theme = &v.theme;
  style.meta = &v.window->Metadata;
  for (auto _ : state) {
    QPainter p(&image);
    canvas::paintScene(p, v.view->scene(), style);
    p.end();
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_PaintWhole)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace
