#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

#include "studio_window.h"
#include "telemetry/telemetry.h"

namespace tarvex::test {

// A telemetry client that sends nothing.
inline std::unique_ptr<telemetry::Telemetry> offTelemetry() {
  return telemetry::Telemetry::InitWithID("app.tarvex", "user", "session", "", telemetry::Service{});
}

// A main window with the studio widget in it, as start-up builds it.
class StudioFixture : public testing::Test, protected StudioWindow {
 protected:
  void SetUp() override { build(); }
  QStringList menuTitles() const {
    QStringList titles;
    for (QAction *a : window->menuBar()->actions()) titles << a->text();
    return titles;
  }
  QStringList fileItems() const {
    QStringList items;
    for (QAction *a : window->menuBar()->actions()[0]->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    return items;
  }
  std::unique_ptr<telemetry::Telemetry> t = offTelemetry();
};

}  // namespace tarvex::test
