/*
 * Reads the arguments left to right in one pass. A flag ends parsing at once, either as a help
 * request or as an undefined option. The first positional argument becomes the project path and
 * turns off flag parsing for the rest.
 */
#include "app/commandline.h"

namespace tarvex::app {

CommandLine parseCommandLine(const QStringList &args) {
  CommandLine cl;
  bool positionalOnly = false;
  for (const QString &arg : args) {
    if (!positionalOnly && arg == QLatin1String("--")) {
      positionalOnly = true;
      continue;
    }
    // A lone "-" has size 1 and so counts as a positional argument.
    if (!positionalOnly && arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
      // Both one and two dashes are accepted and anything after "=" is ignored, so "--help=x"
      // still asks for help.
      QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
      name = name.section(QLatin1Char('='), 0, 0);
      if (name == QLatin1String("h") || name == QLatin1String("help")) {
        cl.action = CommandLine::Action::ShowHelp;
        return cl;
      }
      cl.action = CommandLine::Action::BadOption;
      cl.badOption = arg;
      return cl;
    }
    positionalOnly = true;  // flags stop at the first positional argument
    // Positional arguments after the first are ignored.
    if (!cl.projectPath) cl.projectPath = arg;
  }
  return cl;
}

}  // namespace tarvex::app
