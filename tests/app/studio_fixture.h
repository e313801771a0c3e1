#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "fake_dialogs.h"
#include "platform/preferences.h"
#include "studio/tarvex_gui.h"
#include "telemetry/telemetry.h"

namespace tarvex::test {

// A telemetry client that sends nothing.
inline std::unique_ptr<telemetry::Telemetry> offTelemetry() {
  return telemetry::Telemetry::InitWithID("app.tarvex", "user", "session", "", telemetry::Service{});
}

// A main window with the studio widget in it, as start-up builds it.
class StudioFixture : public testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    window.setWindowTitle("Tarvex");
    auto owned = studio::NewTarvexGUI(&window, studio::StudioServices{prefs.get(), &dialogs, nullptr, nullptr});
    gui = owned.get();
    window.setCentralWidget(owned.release());
  }
  QStringList menuTitles() const {
    QStringList titles;
    for (QAction *a : window.menuBar()->actions()) titles << a->text();
    return titles;
  }
  QStringList fileItems() const {
    QStringList items;
    for (QAction *a : window.menuBar()->actions()[0]->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    return items;
  }
  QTemporaryDir tmp;
  test::FakeDialogs dialogs;
  std::unique_ptr<platform::Preferences> prefs;
  std::unique_ptr<telemetry::Telemetry> t = offTelemetry();
  QMainWindow window;
  studio::TarvexGUI *gui = nullptr;
};

}  // namespace tarvex::test
