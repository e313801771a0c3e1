// Reading and writing GUI definition files whose screen holds 100, 1,000 and
// 10,000 objects: DecodeWindow from the file's bytes, encodeWindowText to them.

#include <benchmark/benchmark.h>

#include "guibuilder/catalogue.h"
#include "model/gui_definition.h"
#include "checked.h"
#include "sample_screen.h"

namespace {

using namespace tarvex::vumo;
using tarvex::model::Screen;
using tarvex::model::Window;

// Wraps the sample screen of `objects` objects as an 800 x 600 window holding that one screen,
// with the sample's metadata moved in rather than copied.
Window buildWindow(std::size_t objects) {
  auto sample = tarvex::bench::buildSampleScreen(objects);
  Window w;
  w.Width = 800;
  w.Height = 600;
  w.Title = QStringLiteral("Benchmark");
  w.Metadata = std::move(sample.meta);
  auto root = sample.root;
  w.Screens.push_back(std::make_shared<Screen>(Screen{root, {}, std::nullopt}));
  return w;
}

void BM_DecodeWindow(benchmark::State &state) {
  Window w = buildWindow(static_cast<std::size_t>(state.range(0)));
  // The window is encoded once, before the timed loop, so each iteration measures only
  // DecodeWindow on the same bytes.
  const QByteArray text = tarvex::bench::checked(tarvex::model::encodeWindowText(w), "encoding the sample");
  for (auto _ : state) {
    auto decoded = tarvex::model::DecodeWindow(text);
    // A failed decode marks the run as an error, and the loop stops at its next check.
    if (!decoded.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  // The file's size in bytes is reported beside the time, so the time can be read against the
  // input size.
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Times encodeWindowText alone, on one window built before the loop; DoNotOptimize keeps the
// unused result from being dropped.
void BM_EncodeWindow(benchmark::State &state) {
  Window w = buildWindow(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto text = tarvex::model::encodeWindowText(w);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_EncodeWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
