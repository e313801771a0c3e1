/*
 * Converts the arguments after the program name to strings and parses them. It then prints the
 * usage and exits 0, reports the unknown option with the usage on stderr and exits 2, or starts
 * the studio.
 */
#include <cstdio>

#include "app/commandline.h"
#include "app/startup.h"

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
  tarvex::app::runStudio(argc, argv, cl);
  return 0;  // the process ends with status 0 once the event loop is over
}
