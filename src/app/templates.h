#pragma once

// The app templates and themes built into the studio: a new project can start
// from one of the templates' files with one of the themes as its
// app.theme.json.

#include <QList>
#include <QString>

#include "studio/create_project.h"

namespace tarvex::app {

// One app template: `name` is its folder of built-in files ("templates/"
// followed by the name) and its preview's name; `title` is shown in the list.
struct Template {
  QString name;
  QString title;
};

// One theme: `data` is the text of its theme file, empty for "default".
struct Style {
  QString name;
  QString data;
};

// The four templates and the three themes, in list order.
const QList<Template> &templates();
const QList<Style> &themes();

// One built-in file of the template with the toolkit module path filled in;
// empty when the template has no such file.
QString templateFileText(const Template &t, const QString &fileName, const QString &toolkitModule = {});

// The template's built-in files, by file name: main.go and main.gui.json,
// with the toolkit module path filled in (`toolkitModule`, else the build's).
// The window's code is not among them: project creation generates it from
// main.gui.json as a save writes it, makeWindow included, which main.go
// calls. The definition's title is "%s", the project's name. A file that
// can't be read gives an empty text.
studio::CreationOverrides overrides(const Template &t, const QString &toolkitModule = {});

// What "Create" hands to the project details: the template's files, and the
// theme's text as app.theme.json (empty for "default").
studio::CreationOverrides creationOverrides(const Template &t, const Style &theme);

// The template label of the project details: "bmicalculator and pastel theme".
QString templateLabel(const Template &t, const Style &theme);

}  // namespace tarvex::app
