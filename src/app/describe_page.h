#pragma once

// The "Describe your app idea" page of the "App Creation" wizard: the user
// describes an app, "Generate" asks the assistant for it behind a modal
// "Generating..." dialog, the result is shown on the "Confirmation AI
// Solution" page, and "Continue" hands it to the project details.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

#include "model/gui_definition.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/task_runner.h"
#include "studio/create_project.h"
#include "studio/wizard.h"

namespace tarvex::studio {
class TarvexGUI;
}

namespace tarvex::app {

// Turns a description into a GUI definition text; runs off the UI thread and
// returns soon once `cancel` is cancelled.
using Generator =
    std::function<platform::Result<QByteArray>(const QString &description, const platform::CancelTokenPtr &cancel)>;

// The sentence of the "Generating..." dialog.
QString generatingNotice();

// The description page. "Generate" runs `generate` (by default the
// assistant's aiGenerate) as a job of `runner` (nullptr: taskRunner()); its
// error or a text that doesn't read as a window is shown in the error dialog
// on `window`, otherwise the confirmation page is pushed. One generation runs
// at a time: Generate is refused meanwhile. Escape or closing "Generating..."
// cancels it and leaves the page as it was; so does closing the page.
QWidget *aiContent(studio::Wizard *wizard, studio::OpenCallback open, QWidget *window, Generator generate = {},
                   platform::TaskRunner *runner = nullptr);

// Whether a generation is running (UI thread).
bool generationRunning();

// The confirmation page for a generated definition: its first screen in an
// inner window, "Try Again" and "Continue".
QWidget *confirmationContent(studio::Wizard *wizard, const QByteArray &definition, model::WindowPtr window,
                             studio::OpenCallback open, QWidget *mainWindow);

// What "Continue" hands to the project details: main.gui.json as generated
// and main.gui.go as the window's first save writes it, escaped so that the
// project details' formatting gives the texts back unchanged.
studio::CreationOverrides generatedOverrides(const QByteArray &definition);

// The home page's "AI Assistant" action: the wizard on "Describe your app
// idea", opening the created project in the studio.
void showDescribeWizard(studio::TarvexGUI &gui);

}  // namespace tarvex::app
