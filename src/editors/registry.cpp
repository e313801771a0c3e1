/*
 * Maps files to editor constructors and icons. infoFor tries the name-ending table and then the
 * MIME table, and ForURI and FileIcon differ only in whether the MIME type may come from reading
 * the file. The GUI editor's constructor is kept in a static slot that SetGuiEditorFactory fills,
 * and makeGUI, which the ".gui.json" entry points to, calls it.
 */
#include "editors/registry.h"

#include "platform/storage.h"
#include "platform/theme_icons.h"

namespace tarvex::editors {

namespace {

// A function-local static, so it exists before any registration and stays empty until
// SetGuiEditorFactory runs.
CreateFunc &guiEditorFactory() {
  static CreateFunc factory;
  return factory;
}

// The icon is looked up each time the function is called. The captured pointer must outlive it,
// which string literals do.
std::function<QIcon()> icon(const char *name) {
  return [name] { return platform::themeIcon(QString::fromLatin1(name)); };
}

}  // namespace

const QHash<QString, editorInfo> &extentions() {
  static const QHash<QString, editorInfo> table{
      {QStringLiteral(".go"), {EditorKind::Go, makeGo, icon("fileApplication")}},
      {QStringLiteral(".gui.json"), {EditorKind::Gui, makeGUI, icon("fileApplication")}},
      {QStringLiteral(".md"), {EditorKind::Markdown, makeMarkdown, icon("fileText")}},
      {QStringLiteral(".png"), {EditorKind::Image, makeImg, icon("fileImage")}},
      {QStringLiteral(".txt"), {EditorKind::Text, makeTxt, icon("fileText")}},
      {QStringLiteral("go.mod"), {EditorKind::Text, makeTxt, icon("fileText")}},
  };
  return table;
}

const QHash<QString, editorInfo> &mimes() {
  static const QHash<QString, editorInfo> table{
      {QStringLiteral("text/plain"), {EditorKind::Text, makeTxt, icon("fileText")}},
  };
  return table;
}

namespace {

// The lower-cased name is tried against each ending first, so "Main.GUI.JSON" picks the Gui entry.
// Only without a match is the MIME type used, from the content or from the name alone.
const editorInfo *infoFor(const platform::Address &u, bool readContent) {
  const QString name = u.name().toLower();
  for (auto it = extentions().cbegin(); it != extentions().cend(); ++it)
    if (name.endsWith(it.key())) return &it.value();
  const QString mime = readContent ? platform::storage::mimeType(u) : platform::storage::mimeTypeByName(u);
  const auto found = mimes().constFind(mime);
  return found == mimes().cend() ? nullptr : &found.value();
}

}  // namespace

const editorInfo *infoForURI(const platform::Address &u) { return infoFor(u, true); }

platform::Result<EditorPtr> ForURI(const platform::Address &u, UI &ui) {
  const editorInfo *info = infoForURI(u);
  if (!info)
    return platform::Error(QStringLiteral("unable to find editor for file: ") + u.name() + QStringLiteral(", mime: ") +
                           platform::storage::mimeType(u));
  return info->create(u, ui);
}

QIcon FileIcon(const platform::Address &u) {
  if (platform::storage::canList(u)) return platform::themeIcon(QStringLiteral("folder"));
  // By the name only: icons are made on the UI thread for every row.
  if (const editorInfo *info = infoFor(u, false)) return info->icon();
  return platform::themeIcon(QStringLiteral("file"));
}

void SetGuiEditorFactory(CreateFunc factory) { guiEditorFactory() = std::move(factory); }
bool HasGuiEditorFactory() { return bool(guiEditorFactory()); }

platform::Result<EditorPtr> makeGUI(const platform::Address &u, UI &ui) {
  if (!guiEditorFactory())
    return platform::Error(QStringLiteral("unable to open window ") + u.name() +
                           QStringLiteral(": this build has no GUI editor"));
  return guiEditorFactory()(u, ui);
}

}  // namespace tarvex::editors
