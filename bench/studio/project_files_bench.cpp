// Filling the explorer's trees from a project folder: a folder tree far
// deeper than the depth bound (1,500 levels), and a wide folder.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "studio/project_files.h"

namespace {

// Fills fresh trees from the folder once per iteration.
void fillRepeatedly(benchmark::State &state, const QString &folder) {
  const auto top = tarvex::platform::Address::fromPath(folder);
  for (auto _ : state) {
    tarvex::studio::FileTree files;
    tarvex::studio::screenNodeTree screens;
    benchmark::DoNotOptimize(tarvex::studio::addFilesToTree(top, files, screens, QString()));
  }
}

void BM_FillDeepTree(benchmark::State &state) {
  QTemporaryDir dir;
  QByteArray path = QFile::encodeName(dir.path());
  for (int i = 0; i < 1500; ++i) {
    path += "/d";
    if (::mkdir(path.constData(), 0700) != 0) {
      state.SkipWithError("mkdir failed");
      return;
    }
  }
  fillRepeatedly(state, dir.path());
}
BENCHMARK(BM_FillDeepTree)->Unit(benchmark::kMillisecond);

void BM_FillWideFolder(benchmark::State &state) {
  QTemporaryDir dir;
  for (int i = 0; i < state.range(0); ++i) {
    QFile f(dir.filePath(QStringLiteral("file%1.go").arg(i)));
    if (!f.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot create a file");
      return;
    }
  }
  fillRepeatedly(state, dir.path());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillWideFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
