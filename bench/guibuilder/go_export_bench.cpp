// Generating a screen's Go code for 100, 1,000 and 10,000 objects: exportCode
// without formatting, and the gofmt run a save adds on the same text.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "guibuilder/catalogue.h"
#include "guibuilder/go_export.h"
#include "sample_screen.h"

namespace {

using namespace tarvex::vumo;
namespace gb = tarvex::guibuilder;

struct Screen {
  ObjectPtr root;
  ObjectMetadata meta;
  std::vector<std::string> packages;
  std::vector<std::string> vars;
};

Screen buildScreen(std::size_t objects) {
  auto sample = tarvex::bench::buildSampleScreen(objects);
  Screen s;
  s.root = sample.root;
  s.meta = std::move(sample.meta);
  s.packages = gb::packagesRequired(*s.root, s.meta);
  s.vars = gb::varsRequired(*s.root, s.meta);
  return s;
}

void BM_ExportCodeUnformatted(benchmark::State &state) {
  const Screen s = buildScreen(static_cast<std::size_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    gb::GoCode code = gb::exportCode(s.packages, s.vars, *s.root, s.meta, "main", nullptr);
    bytes = code.text.size();
    benchmark::DoNotOptimize(code);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExportCodeUnformatted)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The external gofmt (through the login shell's PATH, as a save runs it) on
// the unformatted text of the same screen.
void BM_SaveGofmtRun(benchmark::State &state) {
  static int argc = 1;
  static char name[] = "tarvex_guibuilder_bench";
  static char *argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  const Screen s = buildScreen(static_cast<std::size_t>(state.range(0)));
  const std::string text = gb::exportCode(s.packages, s.vars, *s.root, s.meta, "main", nullptr).text;
  gb::GoFormatter &gofmt = gb::defaultGoFormatter();
  for (auto _ : state) {
    auto formatted = gofmt.format(text);
    if (!formatted.ok()) {
      static std::string why;  // the benchmark keeps the pointer
      why = formatted.error().message().toStdString();
      state.SkipWithError(why.c_str());
      break;
    }
    benchmark::DoNotOptimize(formatted);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveGofmtRun)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
