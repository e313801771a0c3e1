// The text, Go and Markdown editors: a codeEntry over the file's text.
#include <QLabel>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "editors/code_entry.h"
#include "gocompat/utf8.h"
#include "editors/go_highlighting.h"
#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "platform/storage.h"

namespace tarvex::editors {

namespace {

struct TextEditor {
  std::shared_ptr<simpleEditor> editor;
  codeEntry *entry;
  QLabel *note = nullptr;  // set for a read-only file
};

// The note above a file that isn't UTF-8 text.
QLabel *readOnlyNote() {
  auto *note = new QLabel(QStringLiteral("This file isn't valid UTF-8 text: it is shown read-only and is never saved, "
                                         "so its bytes stay as they are."));
  note->setObjectName(QStringLiteral("readOnlyNote"));
  note->setWordWrap(true);
  return note;
}

// The note above the editor's own content.
QWidget *withNote(QLabel *note, QWidget *content) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(note);
  layout->addWidget(content, 1);
  return box;
}

platform::Address projectFolder(UI &ui) {
  const model::ProjectPtr p = ui.Project().GetProject();
  return p ? p->Dir : platform::Address();
}

platform::Result<TextEditor> makeTextEditor(const platform::Address &u, UI &ui) {
  auto bytes = platform::storage::readAll(u);
  if (!bytes.ok()) return bytes.error();
  codeEntry *entry = newCodeEntry(ui.Window(), ui.Dialogs());
  const QByteArray &data = bytes.value();
  entry->setPlainText(QString::fromUtf8(data));  // before the change handler: loading isn't an edit
  if (!gocompat::validUtf8(std::string_view(data.constData(), static_cast<std::size_t>(data.size())))) {
    // Saving the text would replace the bytes that aren't UTF-8: no save at all.
    entry->setReadOnly(true);
    QLabel *note = readOnlyNote();
    auto editor = std::make_shared<simpleEditor>(withNote(note, entry));
    simpleEditor *raw = editor.get();
    entry->save = [raw] { return raw->Save(); };
    return TextEditor{editor, entry, note};
  }
  // Writes stay inside the open project's folder: no link leads them out of it.
  const platform::Address within = projectFolder(ui);
  auto editor = std::make_shared<simpleEditor>(
      entry, [entry, u, within] { return saveTxt(u, entry->toPlainText(), within); });
  simpleEditor *raw = editor.get();
  QObject::connect(entry, &codeEntry::edited, entry, [raw] { raw->Edited().set(true); });
  editor->text = [entry] { return entry->toPlainText(); };
  // An edit like typing: the entry reports it, which marks the editor edited.
  editor->append = [entry](const QString &added) {
    QTextCursor end(entry->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
  };
  entry->save = [raw] { return raw->Save(); };
  return TextEditor{editor, entry};
}

}  // namespace

platform::Error saveTxt(const platform::Address &u, const QString &text, const platform::Address &within) {
  return platform::storage::writeAll(u, text.toUtf8(), platform::storage::WriteOptions{within});
}

platform::Result<EditorPtr> makeTxt(const platform::Address &u, UI &ui) {
  auto made = makeTextEditor(u, ui);
  if (!made.ok()) return made.error();
  return EditorPtr(made.value().editor);
}

platform::Result<EditorPtr> makeGo(const platform::Address &u, UI &ui) {
  auto made = makeTextEditor(u, ui);
  if (!made.ok()) return made.error();
  made.value().entry->setMonospace();
  highlightGo(made.value().entry);
  return EditorPtr(made.value().editor);
}

platform::Result<EditorPtr> makeMarkdown(const platform::Address &u, UI &ui) {
  auto made = makeTextEditor(u, ui);
  if (!made.ok()) return made.error();
  codeEntry *entry = made.value().entry;
  entry->setMonospace();

  auto *preview = new QTextBrowser;
  preview->setObjectName(QStringLiteral("markdownPreview"));
  preview->setOpenLinks(false);
  preview->setMarkdown(entry->toPlainText());
  // The preview follows every change before the editor is marked edited.
  simpleEditor *raw = made.value().editor.get();
  QObject::disconnect(entry, &codeEntry::edited, entry, nullptr);
  QObject::connect(entry, &codeEntry::edited, entry, [entry, preview, raw] {
    preview->setMarkdown(entry->toPlainText());
    raw->Edited().set(true);
  });

  auto *split = new QSplitter(Qt::Horizontal);
  split->setChildrenCollapsible(false);
  split->addWidget(entry);
  split->addWidget(preview);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  split->setSizes({1000, 1000});
  made.value().editor->setContent(made.value().note ? withNote(made.value().note, split) : split);
  return EditorPtr(made.value().editor);
}

}  // namespace tarvex::editors
