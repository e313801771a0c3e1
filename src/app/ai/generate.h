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
PromptReply generateCode(const QString &description);

// The export program for a model reply: the reply's code after its package
// clause and up to a closing fence, without its import block and its main
// function, under a fixed main that writes makeUI's object tree to
// "test.json"; the reply's imports are kept once each, less the toolkit's
// root and app packages.
QString prepare(const QString &reply);

// How buildJSON runs its commands.
struct BuildSettings {
  platform::ProcessRunner *runner = nullptr;  // nullptr: the login-shell runner
  int toolTimeoutMs = 10 * 60'000;            // each toolchain step
  int runTimeoutMs = 60'000;                  // the export program
};

// True for the names of environment variables that a program written by the
// model must not see: the services' access keys, the studio's settings and
// anything named like a key, token, secret or password.
bool isSecretEnvironmentName(const QString &name);

// Builds and runs the export program in the work folder (its own, made for
// this call) and gives the GUI definition text around the "test.json" it
// wrote: a window of 200 x 140 with one screen without a name.
platform::Result<QByteArray> buildJSON(const QString &program, const QString &workFolder,
                                       const BuildSettings &settings = {});

// A fresh work folder "tarvex<random>" in the temporary folder ($TMPDIR, else
// /tmp), created exclusively and readable by the owner only.
platform::Result<QString> makeWorkFolder();

// The whole generation for a description: the model's code, built and run in
// a work folder that is removed again on every path. Blocking: call it off
// the UI thread.
platform::Result<QByteArray> aiGenerate(const QString &description, const BuildSettings &settings = {});

}  // namespace tarvex::app::ai
