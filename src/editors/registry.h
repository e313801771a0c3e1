#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

#include "editors/editor.h"
#include "editors/ui.h"
#include "platform/address.h"
#include "platform/error.h"

namespace tarvex::editors {

using EditorPtr = std::shared_ptr<Editor>;
// Makes the editor for a file.
using CreateFunc = std::function<platform::Result<EditorPtr>(const platform::Address &, UI &)>;

// Which constructor a registry entry runs.
enum class EditorKind { Text, Go, Markdown, Image, Gui };

struct editorInfo {
  EditorKind kind;
  CreateFunc create;
  std::function<QIcon()> icon;
};

// File-name ending (compared with the lower-cased name) to its editor. No key
// is the ending of another, so at most one matches.
const QHash<QString, editorInfo> &extentions();
// MIME type to its editor.
const QHash<QString, editorInfo> &mimes();

// The entry for the address: the ending that the lower-cased file name ends
// with, else the address's MIME type; nullptr when neither has one.
const editorInfo *infoForURI(const platform::Address &u);

// The editor for the file, or "unable to find editor for file: <name>, mime:
// <type>" when the registry has no entry, or the constructor's error.
platform::Result<EditorPtr> ForURI(const platform::Address &u, UI &ui);

// The folder icon for a listable address, else the icon of its registry entry
// found by the name alone (nothing is read), else the generic file icon.
QIcon FileIcon(const platform::Address &u);

// The GUI editor's constructor for ".gui.json" files, set by the GUI editor at
// start-up. While none is set, opening a window file fails with a message
// saying so.
void SetGuiEditorFactory(CreateFunc factory);
bool HasGuiEditorFactory();

// The constructors of the simple editors (the UI gives the window and dialogs).
platform::Result<EditorPtr> makeTxt(const platform::Address &u, UI &ui);
platform::Result<EditorPtr> makeGo(const platform::Address &u, UI &ui);
platform::Result<EditorPtr> makeMarkdown(const platform::Address &u, UI &ui);
platform::Result<EditorPtr> makeImg(const platform::Address &u, UI &ui);
// Runs the GUI editor's constructor set with SetGuiEditorFactory.
platform::Result<EditorPtr> makeGUI(const platform::Address &u, UI &ui);

// Replaces the file with the text (atomically). With `within` set, a write
// that would land outside that folder is refused.
platform::Error saveTxt(const platform::Address &u, const QString &text, const platform::Address &within = {});

}  // namespace tarvex::editors
