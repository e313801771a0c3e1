#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "guibuilder/go_format.h"
#include "platform/address.h"
#include "platform/error.h"

namespace tarvex::studio {

// Texts that replace default files of a new project, by file name. An entry
// counts even when its text is empty; names other than the seven default
// files are never written.
using CreationOverrides = QMap<QString, QString>;

// The seven files of a new project, in the order they are written.
const QStringList &defaultProjectFiles();

// The text of a built-in resource file with the toolkit module path
// (`toolkitModule`, else the build's) filled in for "@TOOLKIT@"; empty when it
// can't be read.
QString builtInFileText(const QString &resourcePath, const QString &toolkitModule = {});

// The built-in text of a default file, with the toolkit module path filled
// in; empty for any other name.
QString defaultFileText(const QString &fileName, const QString &toolkitModule = {});

// Fills a file text: each "%s" takes the next argument, "%%" becomes "%".
// A "%s" without an argument left, and any other "%", stay as written; an
// argument without a "%s" is not written anywhere.
QString formatFileText(const QString &text, const QStringList &arguments);

// The project name as it stands inside a string of each file's language.
QString escapeTomlString(const QString &name);
QString escapeJsonString(const QString &name);
QString escapeGoString(const QString &name);
// The Go module name for a project name: every character a module path can't
// hold (blanks, quotes, backslashes, control and non-ASCII characters...)
// becomes "_", as do a leading "-", a trailing "." and the "~" of a trailing
// "~digits"; a name the go command reserves (CON, NUL, COM1, ...) gains "_".
QString sanitise(const QString &name);

// The text of one new file: the override under exactly this name when there
// is one, else the default text, formatted with the arguments.
QString fileText(const QString &fileName, const QString &defaultText, const CreationOverrides &files,
                 const QStringList &arguments);

// Writes one new file into the folder with fileText. The file is created
// exclusively; an existing file is never overwritten.
platform::Error createFile(const QString &fileName, const platform::Address &folder, const QString &defaultText,
                           const CreationOverrides &files, const QStringList &arguments);

// The code of a new project's window, as the window's first save writes it
// (generated code with makeWindow), for the text of its main.gui.json; empty
// when that text isn't a readable window.
QByteArray windowCodeFor(const QByteArray &guiJson, guibuilder::GoFormatter *formatter);

// Creates the folder `name` inside `parent` and the seven project files in it.
// The typed name is checked first; an existing folder is refused before
// anything is written. Without an override for main.gui.go, that file holds
// the code generated from the new main.gui.json (the built-in placeholder
// only when that file can't be read as a window), so the project builds as
// created. When a file fails, what was created is removed again and the
// error returned.
platform::Result<platform::Address> CreateProject(const QString &name, const platform::Address &parent,
                                                  const CreationOverrides &files,
                                                  guibuilder::GoFormatter *formatter = &guibuilder::defaultGoFormatter());

}  // namespace tarvex::studio
