#include <gtest/gtest.h>

#include "app/commandline.h"

using tarvex::app::CommandLine;
using tarvex::app::parseCommandLine;

TEST(CommandLine, ReadsHelpOptionsAndFolders) {
  struct Case {
    QStringList args;
    CommandLine::Action action;
    QString project;  // empty: none
  };
  const Case cases[] = {
      {{}, CommandLine::Action::Start, {}},
      {{"-h"}, CommandLine::Action::ShowHelp, {}},
      {{"-help"}, CommandLine::Action::ShowHelp, {}},
      {{"--help"}, CommandLine::Action::ShowHelp, {}},
      {{"-x"}, CommandLine::Action::BadOption, {}},
      {{"/tmp/a", "/tmp/b"}, CommandLine::Action::Start, "/tmp/a"},
      {{"--", "-odd"}, CommandLine::Action::Start, "-odd"},
      {{"proj", "-h"}, CommandLine::Action::Start, "proj"},
      {{"-"}, CommandLine::Action::Start, "-"},
  };
  for (const auto &c : cases) {
    const auto cl = parseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action) << c.args.join(' ').toStdString();
    EXPECT_EQ(cl.projectPath.value_or(QString()), c.project) << c.args.join(' ').toStdString();
  }
  EXPECT_EQ(parseCommandLine({"-x"}).badOption, "-x");
}
