// A window editor of 1,000 and 10,000 objects with the studio around it.
// Selecting an object: the outline, the property form, the Windows tree's
// row selected (its branch opened, no row rebuilt) and the palette tab, and
// the events that follow handled; it must fit well inside one 16 ms frame
// whatever the design's size. A theme colour changed: the design painted
// again, not laid out (a theme size, which lays it out again, beside it).
// The code view's join line hidden and shown again: only its span painted.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench_app.h"
#include "checked.h"
#include "editors/design_document.h"
#include "editors/gui_code_view.h"
#include "editors/gui_editor.h"
#include "model/gui_definition.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "sample_screen.h"
#include "studio/gui.h"
#include "studio/tarvex_gui.h"
#include "vumo/base_theme.h"
#include "vumo/theme_names.h"
#include "vumo/vumo.h"

using namespace tarvex;

namespace {

bool write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The studio in a 1280 x 800 window with a project whose main.gui.json
// holds the sample rows, that window's editor open.
struct StudioWithDesign {
  explicit StudioWithDesign(std::size_t objects) {
    editors::registerGuiEditor();
    const QString project = tmp.filePath(QStringLiteral("demo"));
    QDir().mkpath(project);
    bench::SampleScreen sample = bench::buildSampleScreen(objects);
    model::Window window;
    window.Metadata = std::move(sample.meta);
    window.Screens.push_back(std::make_shared<model::Screen>(model::Screen{sample.root, {}, std::nullopt}));
    if (!write(project + QStringLiteral("/main.gui.json"), bench::checked(model::encodeWindowText(window), "encoding the sample")) ||
        !write(project + QStringLiteral("/go.mod"), "module demo\n") ||
        !write(project + QStringLiteral("/main.go"), "package main\n") ||
        !write(project + QStringLiteral("/VumoApp.toml"), "[Details]\n  Name = \"Bench\"\n")) {
      failure = "cannot write the project";
      return;
    }
    prefs = std::make_unique<platform::Preferences>(tmp.filePath(QStringLiteral("prefs.ini")));
    auto owned = studio::NewTarvexGUI(&main, studio::StudioServices{prefs.get(), &dialogs, nullptr, nullptr});
    studio::Gui &g = owned->gui();
    main.setCentralWidget(owned.release());
    main.resize(1280, 800);
    main.show();
    g.OpenProject(platform::Address::fromPath(project));
    auto opened = g.editorArea().openFile(platform::Address::fromPath(project + QStringLiteral("/main.gui.json")), nullptr);
    editor = opened.ok() ? dynamic_cast<editors::GuiEditor *>(opened.value().get()) : nullptr;
    if (!editor) {
      failure = "the window editor didn't open";
      return;
    }
    QApplication::processEvents();
  }
  // The first object of the first and of the last row.
  vumo::ObjectPtr firstOfRow(bool last) const {
    const auto &root = static_cast<const vumo::Container &>(*editor->RootObject());
    return static_cast<const vumo::Container &>(*(last ? root.objects.back() : root.objects.front())).objects.front();
  }

  // The application exists before the widgets below.
  struct App {
    App() { bench::ensureApp(); }
  } app;
  QTemporaryDir tmp;
  std::unique_ptr<platform::Preferences> prefs;
  platform::QtDialogs dialogs;
  QMainWindow main;
  editors::GuiEditor *editor = nullptr;
  const char *failure = nullptr;
};

void BM_SelectObjectInTheStudio(benchmark::State &state) {
  StudioWithDesign s(static_cast<std::size_t>(state.range(0)));
  if (s.failure) return state.SkipWithError(s.failure);
  // Two labels far apart in the design, selected in turn.
  const vumo::ObjectPtr a = s.firstOfRow(false), b = s.firstOfRow(true);
  int n = 0;
  for (auto _ : state) {
    s.editor->SelectWidget(n++ % 2 ? a : b);
    QApplication::processEvents();
  }
  if (s.editor->current() != a && s.editor->current() != b) state.SkipWithError("nothing selected");
}
BENCHMARK(BM_SelectObjectInTheStudio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first row moved down and back up, as the hover tools move it: the
// Windows tree's rows, the canvas and the form follow each move.
void BM_MoveRowInTheStudio(benchmark::State &state) {
  StudioWithDesign s(static_cast<std::size_t>(state.range(0)));
  if (s.failure) return state.SkipWithError(s.failure);
  editors::DesignDocument &doc = s.editor->document();
  const vumo::ObjectPtr row = static_cast<const vumo::Container &>(*s.editor->RootObject()).objects.front();
  for (auto _ : state) {
    if (doc.move(row, editors::Move::Down) || doc.move(row, editors::Move::Up))
      return state.SkipWithError("the row didn't move");
    QApplication::processEvents();
  }
}
BENCHMARK(BM_MoveRowInTheStudio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The foreground colour set to one of two values in turn, and the editor
// painted.
void BM_ThemeColourChange(benchmark::State &state) {
  StudioWithDesign s(static_cast<std::size_t>(state.range(0)));
  if (s.failure) return state.SkipWithError(s.failure);
  editors::DesignDocument &doc = s.editor->document();
  const vumo::theme::Variant variant = doc.theme().variant();
  const vumo::Nrgba colours[] = {{200, 30, 40, 255}, {20, 90, 160, 255}};
  int n = 0;
  for (auto _ : state) {
    if (doc.setThemeColor(std::string(vumo::theme::color::Foreground), variant, colours[n++ % 2]))
      return state.SkipWithError("the colour wasn't set");
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ThemeColourChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The text size set to one of two values in turn: the design laid out
// again and painted.
void BM_ThemeSizeChange(benchmark::State &state) {
  StudioWithDesign s(static_cast<std::size_t>(state.range(0)));
  if (s.failure) return state.SkipWithError(s.failure);
  editors::DesignDocument &doc = s.editor->document();
  int n = 0;
  for (auto _ : state) {
    if (doc.setThemeSize(std::string(vumo::theme::size::Text), n++ % 2 ? 14 : 15))
      return state.SkipWithError("the size wasn't set");
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ThemeSizeChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The code view open, the first row's label linked, and its join line
// hidden and shown again, each painted.
void BM_JoinLineHideAndShow(benchmark::State &state) {
  StudioWithDesign s(static_cast<std::size_t>(state.range(0)));
  if (s.failure) return state.SkipWithError(s.failure);
  if (s.editor->Save()) return state.SkipWithError("the first save failed");  // writes the code the view shows
  editors::GuiCodeView *code = s.editor->codeView();
  if (!code) return state.SkipWithError("no code view");
  code->toggle();
  s.editor->SelectWidget(s.firstOfRow(false));
  QApplication::processEvents();
  editors::JoinLine *line = code->joinLine();
  if (!line->isVisible()) return state.SkipWithError("the join line isn't shown");
  for (auto _ : state) {
    line->hide();
    QApplication::processEvents();
    line->show();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_JoinLineHideAndShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
