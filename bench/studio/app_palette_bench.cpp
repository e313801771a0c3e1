// One keystroke in the App palette: VumoApp.toml written, the project read
// back and republished to the whole workspace (window title, menu, banner,
// palette), the split positions stored, and the events that follow handled.
// It must fit well inside one 16 ms frame.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench_app.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "studio/app_palette.h"
#include "studio/create_project.h"
#include "studio/recent.h"
#include "studio/tarvex_gui.h"

using namespace tarvex;

namespace {

// A studio window with a new project open whose folder has a 1024 x 1024
// icon, and five other recent projects.
struct Workspace {
  QTemporaryDir tmp;
  std::unique_ptr<platform::Preferences> prefs;
  platform::QtDialogs dialogs;
  std::unique_ptr<QMainWindow> window;
  studio::TarvexGUI *gui = nullptr;
  QLineEdit *name = nullptr;
  QLineEdit *id = nullptr;

  Workspace() {
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    const platform::Address parent = platform::Address::fromPath(tmp.path());
    for (int i = 0; i < 5; ++i) {
      auto other = studio::CreateProject(QStringLiteral("Other %1").arg(i), parent, {}, nullptr);
      if (other.ok()) studio::AddRecent(*model::NewProject(other.value()), *prefs);
    }
    auto created = studio::CreateProject(QStringLiteral("Bench"), parent, {}, nullptr);
    if (!created.ok()) qFatal("%s", qPrintable(created.error().message()));
    QImage icon(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) icon.setPixel(x, y, qRgba(x & 255, y & 255, (x ^ y) & 255, 255));
    icon.save(created.value().path() + QStringLiteral("/Icon.png"));

    window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Tarvex"));
    auto owned = studio::NewTarvexGUI(window.get(), studio::StudioServices{prefs.get(), &dialogs, nullptr, nullptr});
    gui = owned.get();
    window->setCentralWidget(owned.release());
    window->resize(1024, 768);
    window->show();
    QApplication::processEvents();
    gui->OpenProject(created.value());
    QApplication::processEvents();
    auto *palette = window->findChild<studio::AppPalette *>();
    if (!palette) qFatal("no App palette");
    name = palette->nameEntry();
    id = palette->idEntry();
  }
};

// Types one more letter of the ID, as a keystroke does (a text change).
void BM_AppPaletteKeystroke(benchmark::State &state) {
  bench::ensureApp();
  Workspace w;
  const QString base = QStringLiteral("com.example.bench");
  int n = 0;
  for (auto _ : state) {
    w.id->setText(base + QString::number(n++ % 1000));
    QApplication::processEvents();
  }
  QApplication::processEvents();
  if (w.gui->Project()->Meta.Details.ID.isEmpty()) state.SkipWithError("the ID was not saved");
}
BENCHMARK(BM_AppPaletteKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same for the app's name, which the title, banner and recent list show.
void BM_AppPaletteNameKeystroke(benchmark::State &state) {
  bench::ensureApp();
  Workspace w;
  int n = 0;
  for (auto _ : state) {
    w.name->setText(QStringLiteral("Bench ") + QString::number(n++ % 1000));
    QApplication::processEvents();
  }
  QApplication::processEvents();
  if (!w.window->windowTitle().startsWith(QStringLiteral("Tarvex: Bench "))) state.SkipWithError("the title did not follow");
}
BENCHMARK(BM_AppPaletteNameKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
