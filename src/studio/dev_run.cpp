/*
 * Runs the open project's Go program and installs it through the packager, each as one task-runner
 * job working off the UI thread. The job's closures share a Progress holder and a QPointer to
 * DevActions, so a dialog can be hidden and an outcome reported only while the object still
 * exists. Run goes in order through tidy, creating a temporary file, building into it, hiding the
 * dialog a moment after start, running the program, and deleting the file. Every failure is posted
 * to the UI thread, where it hides the dialog, shows the error and emits finished; a cancelled
 * step shows nothing.
 */
#include "studio/dev_run.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QtMath>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/progress_content.h"
#include "platform/storage.h"
#include "studio/deploy_metadata.h"
#include "platform/ui_thread.h"

namespace tarvex::studio {

using platform::Address;
using platform::Error;
using platform::ProcessRequest;
using platform::ProcessResult;

namespace {
// How long the "Building..." dialog stays up after the built program has been started.
constexpr int kProgressAfterStartMs = 300;
}  // namespace

// Gives the new, empty file's path or the storage error; the file stays on disk until the caller
// removes it.
platform::Result<QString> makeTemporaryProgram() {
  auto file = platform::storage::createTemporaryFile(QStringLiteral("main-"), QString(), true);
  if (!file.ok()) return file.error();
  return file.value().path;
}

namespace {

// Four narrow letters and four wide letters have the same advance only in a fixed-width font; a
// proportional font makes the "MMMM" run wider.
bool isFixedWidth(const QFont &font) {
  const QFontMetrics m(font);
  return m.horizontalAdvance(QStringLiteral("iiii")) == m.horizontalAdvance(QStringLiteral("MMMM"));
}

// The desktop's fixed-width font; where the platform names none, the
// font-matching's "monospace".
QFont fixedWidthFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (isFixedWidth(font)) return font;
  font.setFamily(QStringLiteral("monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

// The compiler's output in a fixed-width font, wide enough for a line of
// kCompileErrorColumns characters and as high as the output (within limits).
class CompileOutput : public QPlainTextEdit {
 public:
  CompileOutput(const QString &text, QWidget *parent) : QPlainTextEdit(text, parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(fixedWidthFont());
    // Height in lines is the newline count plus one, clamped to 8..30: three lines of output still
    // get 8, and 50 lines get 30 plus a scroll bar.
    lines_ = qBound(8, int(text.count(QLatin1Char('\n'))) + 1, 30);
  }

  QSize sizeHint() const override {
    const QFontMetrics m(font());
    // Frame and rounded-up document margin, counted on both sides.
    const int margin = 2 * (frameWidth() + qCeil(document()->documentMargin()));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Wide "m" glyphs size the width, and each axis reserves a scroll bar's extent because lines
    // never wrap.
    return QSize(m.horizontalAdvance(QString(kCompileErrorColumns, QLatin1Char('m'))) + margin + scrollBar,
                 m.lineSpacing() * lines_ + margin + scrollBar);
  }
  // Lets the dialog shrink the view far below the preferred size.
  QSize minimumSizeHint() const override { return QSize(160, 80); }

 private:
  int lines_;
};

}  // namespace

// The widget has no parent, so the caller owns it; stretch 1 hands the output every pixel the
// label doesn't use.
QWidget *makeCompileErrorContent(const QString &label, const QString &output) {
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(label, content));
  layout->addWidget(new CompileOutput(output, content), 1);
  return content;
}

// Shared by the job and its UI-thread closures. Once hidden, the handle is reset, so a second hide
// does nothing.
struct DevActions::Progress {
  std::shared_ptr<platform::DialogHandle> handle;
  void hide() {
    if (handle) handle->hide();
    handle.reset();
  }
};

DevActions::DevActions(model::ProjectBinding &project, std::function<void()> saveCurrentEditor,
                       platform::Dialogs *dialogs, platform::ProcessRunner *runner, QWidget *window, QObject *parent)
    : QObject(parent), project_(project), save_(std::move(saveCurrentEditor)), dialogs_(dialogs), runner_(runner),
      window_(window) {}

// A titled dialog with no button and a progress indicator as its content.
std::shared_ptr<DevActions::Progress> DevActions::showProgress(const QString &title) {
  auto progress = std::make_shared<Progress>();
  progress->handle = dialogs_->showCustom(platform::CustomDialog{title, {}, platform::makeProgressContent(), {}}, window_);
  return progress;
}

void DevActions::showCompileError(const QString &label, const QByteArray &output) {
  dialogs_->showCustom(
      platform::CustomDialog{QStringLiteral("Compile Error"), QCoreApplication::translate("Dialogs", "OK"),
                             makeCompileErrorContent(label, QString::fromUtf8(output)), {}},
      window_);
}

namespace {

// A command that ran but did not succeed, as an error: why it couldn't run,
// or its exit status followed by what it wrote to standard error.
Error commandError(const QString &command, const ProcessResult &r) {
  // A launch error wins. Otherwise, exit code 2 with stderr "x" reads "go mod tidy: exit status
  // 2", then "x" on the next line; blank stderr adds nothing.
  if (r.error) return r.error;
  QString text = command + QStringLiteral(": exit status ") + QString::number(r.exitCode);
  const QString output = QString::fromUtf8(r.err).trimmed();
  if (!output.isEmpty()) text += QLatin1Char('\n') + output;
  return Error(text);
}

}  // namespace

void DevActions::devRun() {
  const model::ProjectPtr p = project_.GetProject();
  // Quietly does nothing with no project, dialogs or runner.
  if (!p || !dialogs_ || !runner_) return;
  if (save_) save_();  // saved on the user's behalf: a failure stays quiet
  const Address folder = p->Dir;
  auto progress = showProgress(QStringLiteral("Building..."));
  // Becomes null if DevActions is deleted while the job runs; every UI closure checks it before
  // touching members.
  QPointer<DevActions> self(this);
  // Copied out so the worker never reads members through this.
  platform::ProcessRunner *runner = runner_;

  // On the UI thread: hide the dialog, then show what went wrong (nothing
  // when the run was cancelled).
  auto fail = [self, progress](std::function<void(DevActions &)> show) {
    platform::runOnUiThread([self, progress, show] {
      progress->hide();
      if (!self) return;
      if (show) show(*self);
      emit self->finished();
    });
  };

  // Kept in jobs_, so destroying DevActions cancels the job; the same token goes to every process
  // it starts.
  jobs_.add(tasks_->start(QStringLiteral("run"), [self, progress, runner, folder, fail](const platform::CancelTokenPtr &cancel) {
    ProcessRequest tidy{QStringLiteral("go"), {QStringLiteral("mod"), QStringLiteral("tidy")}, folder};
    tidy.echoOutput = true;  // the studio's own output shows it too
    tidy.cancel = cancel;
    const ProcessResult tidied = runner->run(tidy);
    // Cancellation is checked before the result, since a cancelled process also reports failure.
    if (cancel->cancelled()) return fail(nullptr);
    if (!tidied.succeeded()) {
      const Error e = commandError(QStringLiteral("go mod tidy"), tidied);
      return fail([e](DevActions &d) { d.dialogs_->showError(e, d.window_); });
    }

    auto program = makeTemporaryProgram();
    if (!program.ok()) {
      const Error e = program.error();
      return fail([e](DevActions &d) { d.dialogs_->showError(e, d.window_); });
    }
    const QString path = program.value();
    ProcessRequest build{QStringLiteral("go"), {QStringLiteral("build"), QStringLiteral("-o"), path, QStringLiteral(".")}, folder};
    build.cancel = cancel;
    const ProcessResult built = runner->run(build);
    if (cancel->cancelled() || !built.succeeded()) {
      QFile::remove(path);  // nothing to run
      if (cancel->cancelled()) return fail(nullptr);
      // A build that could not run shows a plain error. One that ran and failed shows its stderr
      // in the "Compile Error" dialog.
      if (built.error) {
        const Error e = built.error;
        return fail([e](DevActions &d) { d.dialogs_->showError(e, d.window_); });
      }
      const QByteArray output = built.err;
      return fail([output](DevActions &d) {
        d.showCompileError(QStringLiteral("The build failed with the following output"), output);
      });
    }

    // The dialog stays up 300 ms after the program starts, so the user sees
    // it go only once the program is on its way.
    platform::runOnUiThread([self, progress] {
      // The timer is started on the UI thread. finished fires here, while the program is still
      // running; its end is reported by programEnded.
      QTimer::singleShot(kProgressAfterStartMs, [self, progress] {
        progress->hide();
        if (self) emit self->finished();
      });
    });
    // The built file is the executable, with no arguments, and it runs in the project folder.
    ProcessRequest request{path, {}, folder};
    request.forwardOutput = true;
    request.cancel = cancel;
    // Blocks the worker until the program exits or is cancelled, so the job lasts as long as the
    // program.
    const ProcessResult r = runner->run(request);
    QFile::remove(path);  // whatever the outcome, also when it never started
    platform::runOnUiThread([self, r] {
      if (!self) return;
      // A crash or a cancellation is not reported, but programEnded is emitted in every case.
      if (r.error && !r.crashed && !r.cancelled) self->dialogs_->showError(r.error, self->window_);
      emit self->programEnded();
    });
  }));
}

void DevActions::devInstall() {
  const model::ProjectPtr p = project_.GetProject();
  if (!p || !dialogs_ || !runner_) return;
  if (save_) save_();
  // The metadata check shows its own dialog and returns before any progress dialog appears.
  if (!checkDeployMetadata(p->Meta, window_, *dialogs_)) return;
  // Built here on the UI thread and captured by value; the lambda is mutable so the copy can take
  // the cancel token.
  ProcessRequest request{QStringLiteral("vumo"), {QStringLiteral("install")}, p->Dir};
  auto progress = showProgress(QStringLiteral("Installing..."));
  QPointer<DevActions> self(this);
  platform::ProcessRunner *runner = runner_;
  jobs_.add(tasks_->start(QStringLiteral("install"), [self, progress, runner, request](const platform::CancelTokenPtr &cancel) mutable {
    request.cancel = cancel;
    const ProcessResult r = runner->run(request);
    platform::runOnUiThread([self, progress, r] {
      progress->hide();
      if (!self) return;
      // A cancelled install hides the dialog and reports nothing.
      if (r.cancelled) {
        emit self->finished();  // ended on purpose: nothing to report
        return;
      }
      if (r.error) {
        self->dialogs_->showError(r.error, self->window_);
      } else if (r.exitCode != 0) {
        self->showCompileError(QStringLiteral("The install failed with the following output"), r.err);
      }
      emit self->finished();
    });
  }));
}

}  // namespace tarvex::studio
