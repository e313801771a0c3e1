#pragma once

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/shell.h"
#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/preferences.h"
#include "telemetry/telemetry.h"

namespace tarvex::test {

// The requests the server received at that path, in order.
inline QList<FakeHttpRequest> requestsTo(const LocalHttpServer &server, const QByteArray &path) {
  QList<FakeHttpRequest> out;
  for (const auto &r : server.requests())
    if (r.path == path) out << r;
  return out;
}

// The shell record over the studio widget in a main window, reporting to a
// fake telemetry server that answers every report with 200.
class ShellFixture : public testing::Test {
 protected:
  void SetUp() override {
    server.routeAll([](const FakeHttpRequest &) { return FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    t = telemetry::Telemetry::InitWithID("app.tarvex", "u", "s", "ABCDEFGHIJK",
                                         telemetry::Service{server.baseUrl(), nullptr});
    window.setWindowTitle("Tarvex");
    auto owned = studio::NewTarvexGUI(&window, studio::StudioServices{prefs.get(), &dialogs, nullptr, nullptr});
    gui = owned.get();
    window.setCentralWidget(owned.release());
    shell = std::make_unique<app::TarvexShell>(gui, *t, *prefs);
  }
  void TearDown() override { t->waitForReports(20'000); }

  QList<FakeHttpRequest> requestsTo(const QByteArray &path) const { return test::requestsTo(server, path); }

  QTemporaryDir tmp;
  LocalHttpServer server;
  FakeDialogs dialogs;
  std::unique_ptr<platform::Preferences> prefs;
  std::unique_ptr<telemetry::Telemetry> t;
  QMainWindow window;
  studio::TarvexGUI *gui = nullptr;
  std::unique_ptr<app::TarvexShell> shell;
};

}  // namespace tarvex::test
