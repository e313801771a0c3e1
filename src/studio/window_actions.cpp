// The Windows tree's own actions: "Add Window" creates a window definition
// file and opens it.
#include <QMainWindow>

#include "model/gui_definition.h"
#include "platform/storage.h"
#include "studio/editor_area.h"
#include "studio/explorer.h"
#include "studio/explorer_tree.h"
#include "studio/workspace_host.h"

namespace tarvex::studio {

namespace {

// The screen's object of a new window: an empty vertical box.
constexpr char kEmptyVBox[] = R"({
        "Type": "*vumo.Container",
        "Layout": "VBox",
        "Objects": [
        ]
      })";

}  // namespace

QByteArray newWindowText() { return model::newWindowHead() + kEmptyVBox + model::newWindowTail(); }

QString newWindowFileName(const QString &name) { return name.toLower() + kWindowFileEnding; }

void Explorer::showAddWindow() {
  if (!host_.Dialogs()) return;
  platform::FormDialog form{QStringLiteral("Add new screen"), QStringLiteral("Add"), QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("Name")}}};
  host_.Dialogs()->showForm(
      form,
      [this](bool ok, const QStringList &values) {
        if (!ok) return;
        if (const platform::Error err = addWindow(values.value(0))) showError(err);
      },
      host_.mainWindow());
}

platform::Error Explorer::addWindow(const QString &name) {
  const model::ProjectPtr p = host_.Project().GetProject();
  if (!p) return platform::Error(QStringLiteral("no project is open"));
  if (const platform::Error err = platform::storage::checkName(name)) return err;
  if (name.contains(QLatin1String("..")))
    return platform::Error(QStringLiteral("name may not contain \"..\""));
  const QString fileName = newWindowFileName(name);
  const auto u = platform::storage::child(p->Dir, fileName);
  if (!u.ok()) return u.error();
  // Created exclusively: an existing window file is never overwritten.
  if (const platform::Error err = platform::storage::createFile(u.value(), newWindowText())) return err;
  // Fails only when a row of that address is there already (its file was
  // deleted outside the studio): that row stays.
  (void)screenTree_.Append(QString(), u.value().toString(), screenItem{screenName(fileName)});
  (void)tabs_.openFile(u.value(), screens_);  // a failure shows when the row is tapped
  return {};
}

}  // namespace tarvex::studio
