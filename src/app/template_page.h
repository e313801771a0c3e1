#pragma once

// The "App Creation" wizard and its "Use Template" page: two picture lists,
// the templates and the themes, and "Create", which hands the chosen
// template's files and theme to the project details.

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/dialogs.h"
#include "studio/wizard.h"

namespace tarvex::studio {
class TarvexGUI;
}

namespace tarvex::app {

// Builds the first page of the wizard.
using PageBuilder = std::function<QWidget *(studio::Wizard *)>;

// Opens the "App Creation" wizard (520 x 460) on the window with its first
// page titled `title`. The wizard goes away once hidden.
studio::Wizard *setupWizard(const QString &title, const PageBuilder &page, QWidget *window,
                            platform::Dialogs *dialogs);

// The "Use Template" page. "Create" pushes the project details with the
// chosen template and theme; `open` receives the created project.
QWidget *templateContent(studio::Wizard *wizard, studio::OpenCallback open, QWidget *window);

// A list cell: the picture fitted above the label.
QWidget *newTemplateItem(const QString &label, const QImage &picture);

// Builds a first page from the wizard, the open callback and the main window.
using CreationPage = std::function<QWidget *(studio::Wizard *, studio::OpenCallback, QWidget *)>;

// The "App Creation" wizard on the studio's window with the first page
// titled `title`, opening the created project in the studio.
void showCreationWizard(studio::TarvexGUI &gui, const QString &title, const CreationPage &page);

// The home page's "Template" action and File > "Create Project from
// Template...": the wizard on "Use Template".
void showTemplateWizard(studio::TarvexGUI &gui);

}  // namespace tarvex::app
