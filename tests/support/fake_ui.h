#pragma once

// A workspace stand-in for editors: a drag overlay widget that is also the
// window, a preference store in a temporary folder, recorded dialogs, and the
// open tabs an editor can look up.

#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include "editors/editor.h"
#include "editors/ui.h"
#include "fake_dialogs.h"
#include "model/project_binding.h"
#include "platform/preferences.h"

namespace tarvex::test {

class FakeUI : public editors::UI {
 public:
  FakeUI() { overlay.resize(1200, 900); }
  void AddOverlay(QWidget *object) override {
    object->setParent(&overlay);
    object->show();
    ++added;
  }
  model::Assistant *Assistant() override { return assistant; }
  model::ProjectBinding &Project() override { return binding; }
  void RemoveOverlay(QWidget *object) override {
    if (object->parentWidget() == &overlay) object->setParent(nullptr);
    ++removed;
  }
  platform::Dialogs *Dialogs() override { return &dialogs; }
  QWidget *Window() override { return &overlay; }
  platform::Preferences *Preferences() override { return &preferences; }
  editors::Editor *OpenEditor(const platform::Address &file) override { return open.value(file.toString()); }

  QWidget overlay;
  QTemporaryDir prefsDir;
  platform::Preferences preferences{prefsDir.filePath(QStringLiteral("prefs.conf"))};
  QHash<QString, editors::Editor *> open;  // the "open tabs": address text -> editor
  model::ProjectBinding binding;
  FakeDialogs dialogs;
  model::Assistant *assistant = nullptr;  // none: the studio found no key
  int added = 0, removed = 0;
};

}  // namespace tarvex::test
