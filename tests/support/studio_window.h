#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "fake_browser.h"
#include "fake_dialogs.h"
#include "platform/preferences.h"
#include "platform/process_runner.h"
#include "studio/tarvex_gui.h"
#include "test_support.h"

namespace tarvex::test {

// The studio's workspace as start-up builds it: a main window titled
// "Tarvex" with the studio widget as its content, fake dialogs and browser,
// and a preference store in a temporary folder (one set before build() is
// kept). Programs run through `runner` when one is set.
struct StudioWindow {
  QTemporaryDir tmp;
  FakeDialogs dialogs;
  FakeBrowser browser;
  platform::ProcessRunner *runner = nullptr;
  std::unique_ptr<platform::Preferences> prefs;
  std::unique_ptr<QMainWindow> window;
  studio::TarvexGUI *gui = nullptr;

  // Builds the window; `beforeContent` runs before the widget becomes the
  // window's content (the shell sets its hooks there).
  void build(const std::function<void(studio::TarvexGUI &)> &beforeContent = {}) {
    if (!prefs) prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Tarvex");
    auto owned = studio::NewTarvexGUI(window.get(), studio::StudioServices{prefs.get(), &dialogs, &browser, runner});
    gui = owned.get();
    if (beforeContent) beforeContent(*gui);
    window->setCentralWidget(owned.release());
  }
  studio::Gui &g() { return gui->gui(); }

  // Resizes the window, shows it and lets it lay out; false when it never
  // became exposed.
  bool showAt(int width, int height) {
    window->resize(width, height);
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window.get());
    QCoreApplication::processEvents();
    return exposed;
  }

  // A project folder with a VumoApp.toml naming the app (none when `name` is
  // null) and, optionally, an Icon.png.
  platform::Address project(const QString &folder, const QString &name, bool withIcon = false) {
    const QString dir = tmp.filePath(folder);
    QDir().mkpath(dir);
    if (!name.isNull()) writeFile(dir + "/VumoApp.toml", ("[Details]\n  Name = \"" + name + "\"\n").toUtf8());
    if (withIcon) {
      QImage icon(16, 16, QImage::Format_ARGB32);
      icon.fill(Qt::red);
      icon.save(dir + "/Icon.png");
    }
    return platform::Address::fromPath(dir);
  }
};

}  // namespace tarvex::test
