// Selecting an object in a window editor of 1,000 and 10,000 objects with
// the studio around it: the outline, the property form, the Windows tree's
// row selected (its branch opened, no row rebuilt) and the palette tab, and
// the events that follow handled. It must fit well inside one 16 ms frame
// whatever the design's size.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench_app.h"
#include "editors/gui_editor.h"
#include "model/gui_definition.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "sample_screen.h"
#include "studio/gui.h"
#include "studio/tarvex_gui.h"
#include "vumo/vumo.h"

using namespace tarvex;

namespace {

bool write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void BM_SelectObjectInTheStudio(benchmark::State &state) {
  bench::ensureApp();
  editors::registerGuiEditor();
  QTemporaryDir tmp;
  const QString project = tmp.filePath(QStringLiteral("demo"));
  QDir().mkpath(project);
  bench::SampleScreen sample = bench::buildSampleScreen(static_cast<std::size_t>(state.range(0)));
  model::Window window;
  window.Metadata = std::move(sample.meta);
  window.Screens.push_back(std::make_shared<model::Screen>(model::Screen{sample.root, {}, std::nullopt}));
  if (!write(project + QStringLiteral("/main.gui.json"), model::encodeWindowText(window).value()) ||
      !write(project + QStringLiteral("/go.mod"), "module demo\n") ||
      !write(project + QStringLiteral("/main.go"), "package main\n") ||
      !write(project + QStringLiteral("/VumoApp.toml"), "[Details]\n  Name = \"Bench\"\n")) {
    state.SkipWithError("cannot write the project");
    return;
  }
  platform::Preferences prefs(tmp.filePath(QStringLiteral("prefs.ini")));
  platform::QtDialogs dialogs;
  QMainWindow main;
  auto owned = studio::NewTarvexGUI(&main, studio::StudioServices{&prefs, &dialogs, nullptr, nullptr});
  studio::Gui &g = owned->gui();
  main.setCentralWidget(owned.release());
  main.resize(1280, 800);
  main.show();
  g.OpenProject(platform::Address::fromPath(project));
  auto opened = g.editorArea().openFile(platform::Address::fromPath(project + QStringLiteral("/main.gui.json")), nullptr);
  auto *editor = opened.ok() ? dynamic_cast<editors::GuiEditor *>(opened.value().get()) : nullptr;
  if (!editor) {
    state.SkipWithError("the window editor didn't open");
    return;
  }
  QApplication::processEvents();
  // Two labels far apart in the design, selected in turn.
  const auto &root = static_cast<const vumo::Container &>(*editor->RootObject());
  const vumo::ObjectPtr a = static_cast<const vumo::Container &>(*root.objects.front()).objects.front();
  const vumo::ObjectPtr b = static_cast<const vumo::Container &>(*root.objects.back()).objects.front();
  int n = 0;
  for (auto _ : state) {
    editor->SelectWidget(n++ % 2 ? a : b);
    QApplication::processEvents();
  }
  if (editor->current() != a && editor->current() != b) state.SkipWithError("nothing selected");
}
BENCHMARK(BM_SelectObjectInTheStudio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
