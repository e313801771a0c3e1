#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "model/project.h"
#include "model/project_binding.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/process_runner.h"
#include "platform/task_runner.h"

namespace tarvex::studio {

// Creates an empty file "main-<random non-negative 63-bit number>" in $TMPDIR
// (else /tmp) exclusively, and gives its path.
platform::Result<QString> makeTemporaryProgram();

// The content of the "Compile Error" dialog: the label at the top and the
// output in a multi-line text filling the rest, in a fixed-width font, sized
// for lines of kCompileErrorColumns characters.
inline constexpr int kCompileErrorColumns = 100;
QWidget *makeCompileErrorContent(const QString &label, const QString &output);

// Run and Install of the open project through the Go toolchain and the
// toolkit's packager. Each runs as a job of the task runner, the started
// program included; every dialog is shown and hidden on the UI thread. The
// jobs are cancelled (their process trees ended) when this goes, and by the
// runner at quit.
class DevActions : public QObject {
  Q_OBJECT
 public:
  DevActions(model::ProjectBinding &project, std::function<void()> saveCurrentEditor, platform::Dialogs *dialogs,
             platform::ProcessRunner *runner, QWidget *window, QObject *parent = nullptr);

  // The runner of later jobs (the studio's by default).
  void setTaskRunner(platform::TaskRunner &tasks) { tasks_ = &tasks; }

  // Saves the current editor, then "go mod tidy", "go build -o <temporary
  // program> ." and runs the program in the project folder behind a
  // "Building..." dialog; the program file is deleted when it ends or is
  // ended.
  void devRun();
  // Saves the current editor, checks the metadata and runs "vumo install" in
  // the project folder behind an "Installing..." dialog.
  void devInstall();

 signals:
  // A Run or Install ended: after a failure was shown, once a built program
  // was started and its dialog hidden, or once Install finished.
  void finished();
  // A program started by Run ended and its file was deleted.
  void programEnded();

 private:
  struct Progress;
  std::shared_ptr<Progress> showProgress(const QString &title);
  void showCompileError(const QString &label, const QByteArray &output);

  model::ProjectBinding &project_;
  std::function<void()> save_;
  platform::Dialogs *dialogs_;
  platform::ProcessRunner *runner_;
  QPointer<QWidget> window_;
  platform::TaskRunner *tasks_ = &platform::taskRunner();
  platform::OwnedTasks jobs_;  // cancelled when this goes
};

}  // namespace tarvex::studio
