#include <QApplication>
#include <cstdio>

#include "app/commandline.h"

int main(int argc, char **argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const auto cl = tarvex::app::parseCommandLine(args);
  switch (cl.action) {
    case tarvex::app::CommandLine::Action::ShowHelp:
      std::printf("%s\n", tarvex::app::kUsage);
      return 0;
    case tarvex::app::CommandLine::Action::BadOption:
      std::fprintf(stderr, "flag provided but not defined: %s\n%s\n", qPrintable(cl.badOption),
                   tarvex::app::kUsage);
      return 2;
    case tarvex::app::CommandLine::Action::Start:
      break;
  }
  QApplication app(argc, argv);
  return app.exec();
}
