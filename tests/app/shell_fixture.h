#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "app/shell.h"
#include "local_http_server.h"
#include "studio_window.h"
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
class ShellFixture : public testing::Test, protected StudioWindow {
 protected:
  void SetUp() override {
    server.routeAll([](const FakeHttpRequest &) { return FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
    t = telemetry::Telemetry::InitWithID("app.tarvex", "u", "s", "ABCDEFGHIJK",
                                         telemetry::Service{server.baseUrl(), nullptr});
    build();
    shell = std::make_unique<app::TarvexShell>(gui, *t, *prefs);
  }
  void TearDown() override { t->waitForReports(20'000); }

  QList<FakeHttpRequest> requestsTo(const QByteArray &path) const { return test::requestsTo(server, path); }

  LocalHttpServer server;
  std::unique_ptr<telemetry::Telemetry> t;
  std::unique_ptr<app::TarvexShell> shell;
};

}  // namespace tarvex::test
