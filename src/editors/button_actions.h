#pragma once

// Button actions: the "OnTapped" row of a selected button lists the action
// methods of the window's struct found in the project's main.go, and
// "(Create action)" appends a new, empty method there. The chosen action is
// stored in the button's "OnTapped" property as "g." and the method's name.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/address.h"
#include "platform/error.h"

class QComboBox;

namespace tarvex::editors {

class UI;

// The two fixed entries of the list, through the translation lookup.
QString localisedNone();
QString localisedCreate();

// The action methods of the struct in a main.go text, in file order: every
// line holding "func (g *<struct>) <name>()" where the name is a letter
// followed by letters and digits; "main" and "setupActions" are left out, a
// name found twice is listed twice. Lines longer than 64 KiB end the reading.
QStringList actionMethods(const QByteArray &mainGo, const QString &structName);

// Every method name of the struct declared in a main.go text, whatever its
// receiver name, parameters or name's characters.
QStringList structMethods(const QByteArray &mainGo, const QString &structName);

// The method appended to main.go for a created action.
QString actionStub(const QString &structName, const QString &id);

// Why an Action ID can't be created, or empty when it can (the empty ID
// included, which creates nothing): it must match the dialog's pattern, be no
// Go keyword nor "_", and name no method the struct has already (in main.go,
// or makeUI and makeWindow of the generated code), since a second method of
// the same name doesn't compile.
QString actionIdProblem(const QString &id, const QStringList &existingMethods);

// The list's text for a button's "OnTapped": the method name that the code
// generator writes for it (guibuilder::actionMethodName), or localisedNone()
// when the generator writes no action.
QString currentAction(const QString &onTapped);

// The project's main.go, when a project is open.
platform::Result<platform::Address> mainGoOf(UI &ui);

// Adds the created action's method to main.go: to the text of its editor tab
// when one is open (which marks that tab edited, so its next save keeps the
// method), else to the end of the file. Fails when the file can't be opened
// for appending.
platform::Error appendAction(UI &ui, const platform::Address &mainGo, const QString &stub);

// The "OnTapped" row for a selected button: a drop-down list of
// localisedNone(), the action methods of main.go and localisedCreate(), with
// the placeholder "(Select one)", showing the current action. Choosing an
// entry calls `setAction` with the new "OnTapped" text ("" or "g.<name>");
// "(Create action)" opens the "Create Action" dialog, which decides it.
// Returns nullptr when main.go can't be read.
QComboBox *makeButtonActions(UI &ui, const QString &structName, const QString &onTapped,
                             std::function<void(const QString &)> setAction);

}  // namespace tarvex::editors
