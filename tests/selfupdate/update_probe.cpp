// A process that updates itself: two update checks of its own executable
// against the address argv[1] with the Ed25519 key argv[2] (hex), each saying
// yes to the update and no to the restart. Prints how each check ended, one
// line each: "check 1: ok" or "check 1: <error>".
#include <QCoreApplication>
#include <cstdio>

#include "platform/http_client.h"
#include "selfupdate/http_source.h"
#include "selfupdate/updater.h"

using namespace tarvex;

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: update_probe ADDRESS KEY\n");
    return 2;
  }
  selfupdate::Config conf;
  conf.Source =
      std::make_shared<selfupdate::HTTPSource>(platform::defaultHttpClient(), QString::fromLocal8Bit(argv[1]));
  conf.PublicKey = QByteArray::fromHex(argv[2]);
  conf.UpgradeConfirmCallback = [](const QString &) { return true; };
  conf.RestartConfirmCallback = [] { return false; };
  selfupdate::Updater updater(conf);
  for (int i = 1; i <= 2; ++i) {
    const platform::Error e = updater.CheckNow();
    std::printf("check %d: %s\n", i, e ? qPrintable(e.message()) : "ok");
  }
  return 0;
}
