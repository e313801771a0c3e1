/*
 * Builds the studio's workspace object and guards the main window's close. The constructor creates
 * the editor area and explorer, connects tab signals to the explorer, retitles the window whenever
 * the bound project changes, and installs the menu and tool actions. A close request is caught by
 * eventFilter and checked by mayClose. When tabs are edited, mayClose asks once through the
 * dialogs service and refuses the close. The later answer arrives in answerQuitQuestion, which
 * saves or discards and then closes the window again with quitAllowed_ set, so the filter lets
 * that close through.
 */
#include "studio/gui.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>

#include "model/project.h"
#include "platform/dialogs.h"
#include "studio/tool_actions.h"

namespace tarvex::studio {

Gui::Gui(QMainWindow *window, const StudioServices &svc)
    : win_(window),
      services_(svc),
      tabs_(std::make_unique<EditorArea>(*this, svc.dialogs, window)),
      explorer_(std::make_unique<Explorer>(*this, *tabs_)) {
  // The explorer follows the tabs: a window editor's branch, the row of the
  // selected tab's file.
  connect(tabs_.get(), &EditorArea::editorOpened, explorer_.get(), &Explorer::followEditor);
  connect(tabs_.get(), &EditorArea::tabSelected, explorer_.get(), &Explorer::selectTab);

  // The title is captured once, before any project is bound, so each change rebuilds it from this
  // prefix: "Tarvex" gives "Tarvex: Demo", and a later project gives "Tarvex: Other", not "Tarvex:
  // Demo: Other".
  titlePrefix_ = win_->windowTitle();
  project_.AddListener([this](const model::ProjectPtr &p) {
    // With no project the title stays as it is.
    if (p) win_->setWindowTitle(titlePrefix_ + QStringLiteral(": ") + p->Meta.Details.Name);
    // The represented folder exists only on macOS; nothing to do elsewhere.
  });
  win_->setMenuBar(makeMenu());
  installToolActions(*this);
  // With the filter on the window, every close request reaches eventFilter and mayClose before Qt
  // acts on it.
  win_->installEventFilter(this);
}

Gui::~Gui() {
  // The editors go first: their select callbacks and window branches use the
  // explorer and its trees.
  tabs_.reset();
  explorer_.reset();
}

QWidget *Gui::Window() { return win_; }

editors::Editor *Gui::OpenEditor(const platform::Address &file) { return tabs_->OpenEditor(file); }

void Gui::AddOverlay(QWidget *object) {
  // Does nothing until MakeGUI has made the drag layer, or when given null.
  if (!dragOverlay_ || !object) return;
  object->setParent(dragOverlay_);
  object->show();
  dragOverlay_->update();
}

void Gui::RemoveOverlay(QWidget *object) {
  // Only an object currently parented to the drag layer is detached, so removing something twice
  // or removing a stranger does nothing.
  if (!dragOverlay_ || !object || object->parentWidget() != dragOverlay_) return;
  object->hide();
  object->setParent(nullptr);
  dragOverlay_->update();
}

void Gui::SaveCurrentEditor() {
  if (editors::Editor *e = tabs_->getCurrentEditor()) (void)e->Save();  // saved on the user's behalf: errors stay quiet
}

QWidget *Gui::MakeLanding() { return studio::MakeLanding(*this, root_, home_); }

void Gui::showHome() {
  if (root_) root_->showHome();
}

void Gui::openProjectDialog() {
  if (!services_.dialogs) return;
  services_.dialogs->openFolder(
      platform::OpenDialog{QStringLiteral("Open Project"), {}, {}},
      [this](std::optional<platform::Address> chosen, platform::Error error) {
        if (error) {
          services_.dialogs->showError(error, win_);
          return;
        }
        if (chosen) OpenProject(*chosen);
      },
      win_);
}

void Gui::saveFromMenu() {
  if (editors::Editor *e = tabs_->getCurrentEditor()) {
    // The split offsets are stored whether the save failed or there was no tab at all.
    if (const platform::Error err = e->Save(); err && services_.dialogs) services_.dialogs->showError(err, win_);
  }
  saveOffsets();
}

QMenuBar *Gui::makeMenu() { return makeMainMenu(*this, menu_); }

namespace {
// The values are the indices of the three buttons in the order mayClose lists them: 0 Save All, 1
// Discard, 2 Cancel.
enum QuitChoice { kSaveAll, kDiscard, kCancel };
}  // namespace

bool Gui::eventFilter(QObject *watched, QEvent *event) {
  // Ignoring the event and returning true stops the close; any other event goes on to the base
  // filter.
  if (watched == win_ && event->type() == QEvent::Close && !mayClose()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool Gui::mayClose() {
  // quitAllowed_ is set only by answerQuitQuestion, just before it closes the window again.
  if (quitAllowed_ || !tabs_) return true;
  const QStringList edited = tabs_->editedTabs();
  if (edited.isEmpty()) return true;
  // While the question is open, further close requests are refused instead of opening a second
  // dialog.
  if (quitAsked_) return false;  // asked once: the answer decides
  // Without a dialogs service there is no way to ask, so the window closes and the edits are lost.
  if (!services_.dialogs) return true;
  QStringList names;
  for (const QString &key : edited) names << tabs_->baseTitle(key);
  quitAsked_ = true;
  services_.dialogs->choose(
      platform::ChoiceDialog{QStringLiteral("Unsaved Changes"),
                             QStringLiteral("These files have changes that are not saved:\n\n") +
                                 names.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\nSave them before quitting?"),
                             {QStringLiteral("Save All"), QStringLiteral("Discard"), QStringLiteral("Cancel")},
                             kSaveAll, kCancel},
      [guard = QPointer<Gui>(this)](int choice) {
        if (guard) guard->answerQuitQuestion(choice);
      },
      win_);
  // This close is always refused; if the answer allows, answerQuitQuestion closes the window
  // again.
  return false;
}

void Gui::answerQuitQuestion(int choice) {
  // Cleared first so that a later close can ask again after Cancel or a failed save.
  quitAsked_ = false;
  if (choice == kSaveAll) {
    QStringList failures;
    for (const QString &key : tabs_->editedTabs()) {
      // A tab without an editor yields an empty error and counts as saved.
      const editors::EditorPtr editor = tabs_->openTabs().value(key).editor;
      if (const platform::Error err = editor ? editor->Save() : platform::Error())
        failures << err.wrap(QStringLiteral("Couldn't save ") + tabs_->baseTitle(key)).message();
    }
    if (!failures.isEmpty()) {
      // The edits that couldn't be written stay, and so does the studio.
      if (services_.dialogs)
        services_.dialogs->showError(
            platform::Error(failures.join(QLatin1Char('\n')) + QStringLiteral("\n\nTarvex stays open.")), win_);
      return;
    }
  } else if (choice != kDiscard) {
    // Cancel, or any value other than the three, leaves the studio and its edits as they are.
    return;
  }
  quitAllowed_ = true;
  // close() runs the filter again, which now passes; if something else still refuses, the flag is
  // reset so the next close asks again.
  if (!win_->close()) quitAllowed_ = false;
}

}  // namespace tarvex::studio
