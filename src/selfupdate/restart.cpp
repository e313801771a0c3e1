/*
 * Starts a new process of the program in the folder this process started in, using posix_spawn.
 * The program gets the argument list recorded at start and the current environment. restart
 * resolves the folder and the program, then hands the outcome to the exit callback or, on success
 * without one, ends this process at once.
 */
#include "selfupdate/restart.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <unistd.h>
#include <vector>

#include "selfupdate/osext.h"

extern char **environ;

namespace tarvex::selfupdate {

namespace {

// Starts the program; returns the error of starting it.
platform::Error startProcess(const QString &program, const QStringList &arguments, const QString &folder) {
  const QByteArray path = QFile::encodeName(program);
  QList<QByteArray> args;
  for (const QString &a : arguments) args << QFile::encodeName(a);
  // An empty recorded argument list still gives the new process a first argument: the program's
  // own path.
  if (args.isEmpty()) args << path;
  std::vector<char *> argv;
  for (QByteArray &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int rc = posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
  pid_t pid = 0;
  // The spawn is tried only if the folder change was queued. Both calls return an error number
  // instead of setting errno, so rc alone feeds the message.
  if (rc == 0) rc = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return platform::Error(QStringLiteral("fork/exec %1: %2").arg(program, platform::goErrnoText(rc)));
  return {};
}

}  // namespace

platform::Error restart(const ExitCallback &exitCallback, const QString &executable) {
  const platform::Result<QString> folder = startFolder();
  if (!folder.ok()) return folder.error();

  QString program = executable;
  if (program.isEmpty()) {
    const platform::Result<QString> path = Executable();
    if (!path.ok()) return path.error();
    program = path.value();
  }

  const platform::Error error = startProcess(program, processArguments(), folder.value());
  if (exitCallback) {
    exitCallback(error);
  } else if (!error) {
    // Output is flushed by hand because _Exit skips exit handlers and would drop buffered stdio
    // output.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return error;
}

}  // namespace tarvex::selfupdate
