// The Windows tree's own actions: "Add Window" creates a window definition
// file and opens it.
#include <QMainWindow>

#include "platform/storage.h"
#include "studio/gui.h"

namespace tarvex::studio {

namespace {

// A new window: 200 x 140, one screen holding an empty vertical box.
constexpr char kWindowSkeleton[] = R"({
  "Tarvex": {
    "Version": "1"
  },
  "Metadata": {
    "height": "140",
    "width": "200"
  },
  "Screens": [
    {
      "Object": {
        "Type": "*vumo.Container",
        "Layout": "VBox",
        "Objects": [
        ]
      }
    }
  ]
}
)";

}  // namespace

QByteArray newWindowText() { return QByteArray(kWindowSkeleton); }

QString newWindowFileName(const QString &name) { return name.toLower() + QStringLiteral(".gui.json"); }

void Gui::showAddWindow() {
  if (!services.dialogs) return;
  platform::FormDialog form{QStringLiteral("Add new screen"), QStringLiteral("Add"), QStringLiteral("Cancel"),
                            {platform::FormEntry{platform::FormEntry::Kind::Text, QStringLiteral("Name")}}};
  services.dialogs->showForm(
      form,
      [this](bool ok, const QStringList &values) {
        if (!ok) return;
        if (const platform::Error err = addWindow(values.value(0))) showError(err);
      },
      win);
}

platform::Error Gui::addWindow(const QString &name) {
  const model::ProjectPtr p = project.GetProject();
  if (!p) return platform::Error(QStringLiteral("no project is open"));
  if (const platform::Error err = platform::storage::checkName(name)) return err;
  if (name.contains(QLatin1String("..")))
    return platform::Error(QStringLiteral("name may not contain \"..\""));
  const QString fileName = newWindowFileName(name);
  const auto u = platform::storage::child(p->Dir, fileName);
  if (!u.ok()) return u.error();
  // Created exclusively: an existing window file is never overwritten.
  if (const platform::Error err = platform::storage::createFile(u.value(), newWindowText())) return err;
  (void)screenTree.Append(QString(), u.value().toString(), screenItem{screenName(fileName)});
  (void)openFile(u.value(), screens);  // a failure shows when the row is tapped
  return {};
}

}  // namespace tarvex::studio
