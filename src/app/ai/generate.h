#pragma once

// Describe-your-app generation: the language model writes Go code that builds
// a window's content in `makeUI`; an export program compiled around that code
// with the local Go toolchain writes the content's object tree, which becomes
// a GUI definition file of one screen.

#include <QByteArray>
#include <QString>

#include "app/ai/prompt.h"
#include "platform/error.h"
#include "platform/process_runner.h"

namespace tarvex::app::ai {

// The toolkit's module path and the GUI builder package's import path that
// the export program uses (build settings).
QString toolkitModule();
QString guiBuilderPackage();

// The six-line request intro, with a line feed before the first line and
// after the last.
QString generationSystemText();
// The request content: "Create " and the description, or the hello-world
// app for an empty description.
QString generationRequest(const QString &description);

// Asks the language-model service (runPrompt) for the code of the app.
PromptReply generateCode(const QString &description, const platform::CancelTokenPtr &cancel = {});

// The export program for a model reply: the reply's code after its package
// clause and up to a closing fence, without its import block and its main
// function, under a fixed main that writes makeUI's object tree to
// "test.json"; the reply's imports are kept once each, less the toolkit's
// root and app packages and "os", which the export program imports itself.
QString prepare(const QString &reply);

// How buildJSON runs its commands.
struct BuildSettings {
  platform::ProcessRunner *runner = nullptr;  // nullptr: the login-shell runner
  int toolTimeoutMs = 10 * 60'000;            // each toolchain step
  int runTimeoutMs = 60'000;                  // the export program
  // The sandbox program (bubblewrap) that runs the export program: a name
  // found on the runner's PATH, or a path.
  QString sandbox = QStringLiteral("bwrap");
  // Cancelling it ends the running step's whole process tree; buildJSON then
  // returns at once.
  platform::CancelTokenPtr cancel;
};

// Whether a variable of the login shell's environment reaches the steps:
// PATH, LANG, LC_* and the Go toolchain's settings. Nothing else does; HOME
// and TMPDIR are set inside the work folder.
bool isStepEnvironmentName(const QString &name);

// The sandbox program's arguments that run `command` in the work folder: the
// system read-only, the home folders and /run hidden, private /tmp, the
// `readOnly` folders (the Go caches) visible read-only, the work folder the
// only writable place; no network, its own process namespace and /proc, a
// new session, no capabilities (should the studio run as root), and ended
// with its parent.
QStringList sandboxArguments(const QString &workFolder, const QStringList &readOnly, const QStringList &command);

// The most bytes of "test.json" that are read.
inline constexpr qint64 kMaxExportOutputBytes = 16 * 1024 * 1024;

// The export program's "test.json" in the work folder: empty when there is
// none; an error when it is anything but a regular file of its own (a link, a
// second name of another file, a pipe, a folder) or larger than
// kMaxExportOutputBytes.
platform::Result<QByteArray> readExportOutput(const QString &workFolder);

// The last lines of a tool's standard error as plain text: at most `lines`
// lines, control characters dropped, long lines shortened.
QString errorTail(const QByteArray &err, int lines = 12);

// Builds and runs the export program in the work folder (its own, made for
// this call) and gives the GUI definition text around the "test.json" it
// wrote: a window of 200 x 140 with one screen without a name. Every step
// runs with the allow-listed environment; the export program runs only in the
// sandbox.
platform::Result<QByteArray> buildJSON(const QString &program, const QString &workFolder,
                                       const BuildSettings &settings = {});

// A fresh work folder "tarvex<random>" in the temporary folder ($TMPDIR, else
// /tmp), created exclusively and readable by the owner only.
platform::Result<QString> makeWorkFolder();

// The whole generation for a description: the model's code, built and run in
// a work folder that is removed again on every path. Blocking: call it off
// the UI thread. settings.cancel ends the request or the running step.
platform::Result<QByteArray> aiGenerate(const QString &description, const BuildSettings &settings = {});

// The error of a cancelled generation.
QString cancelledText();

}  // namespace tarvex::app::ai
