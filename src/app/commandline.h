#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvex::app {

inline constexpr const char *kUsage = "Usage: tarvex [project directory]";

// Result of reading the command line.
struct CommandLine {
  enum class Action { Start, ShowHelp, BadOption };
  Action action = Action::Start;
  std::optional<QString> projectPath;  // first positional argument, if any
  QString badOption;                   // the undefined option, for BadOption
};

// Reads the process arguments (without the program name). The studio defines
// no options: -h/-help (also with "--") ask for the usage, any other "-..."
// argument is undefined. Arguments after "--" are positional.
CommandLine parseCommandLine(const QStringList &args);

}  // namespace tarvex::app
