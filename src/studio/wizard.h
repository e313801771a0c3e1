#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <functional>

#include "platform/address.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "studio/create_project.h"

namespace tarvex::studio {

// Makes a project: (name as typed, parent folder, overrides) -> the new folder.
using CreateCallback =
    std::function<platform::Result<platform::Address>(const QString &, const platform::Address &, const CreationOverrides &)>;
// Opens the created project.
using OpenCallback = std::function<void(const platform::Address &)>;

// A dialog that shows one page at a time from a stack of pages. The bottom
// entry is the initial content, never shown once a root page is set; the root
// page carries a close button, pushed pages a back button.
class Wizard : public QObject {
  Q_OBJECT
 public:
  // NewWizard: a wizard whose stack holds only `initial` (the wizard owns it).
  Wizard(const QString &title, QWidget *initial, platform::Dialogs *dialogs, QObject *parent = nullptr);
  ~Wizard() override;

  // Wraps the content with the close button, pushes it and shows it.
  void SetRoot(const QString &title, QWidget *content);
  // Wraps the content with the back button, pushes it and shows it.
  void Push(const QString &title, QWidget *content);
  // Drops the top page; does nothing while one page or none is left.
  void Pop();
  // Pushes a "Project Details" page (makeCreateDetail).
  void PushCreate(const QString &templateLabel, const CreationOverrides &files, QWidget *window,
                  CreateCallback create, OpenCallback open);
  // Shows the pages in a fresh dialog on the window, at the stored size
  // unless that is zero.
  void Show(QWidget *window);
  void Hide();
  void Resize(QSize size);

  // The number of pages, the placeholder included.
  int depth() const { return int(stack_.size()); }
  // The page on top, as wrapped by the wizard.
  QWidget *top() const { return stack_.isEmpty() ? nullptr : stack_.last().data(); }
  // Always holds exactly one object: the top page.
  QStackedWidget *content() const { return content_; }
  QDialog *dialog() const { return d_; }
  QWidget *window() const { return win_; }
  platform::Dialogs *dialogs() const { return dialogs_; }

 signals:
  // The dialog was hidden: by Hide, the root page's close button, or the
  // window's own close.
  void hidden();

 private:
  void push(const QString &title, QWidget *content, bool root);
  void showTop();

  QString title_;
  QList<QPointer<QWidget>> stack_;
  QPointer<QStackedWidget> content_;
  QPointer<QWidget> win_;
  QPointer<QDialog> d_;
  QSize size_;
  platform::Dialogs *dialogs_;
};

// The "Project Details" page: name, template (left out for "Blank App") and
// parent folder (starting at the home folder), with a submit button enabled
// only while the name is valid. Submitting calls `create`; an error is shown
// on `window` and the wizard stays; success hides the wizard and calls `open`.
QWidget *makeCreateDetail(Wizard *wizard, const QString &templateLabel, const CreationOverrides &files,
                          QWidget *window, CreateCallback create, OpenCallback open);

// A wizard titled "Create Project" with the "Project Details" page as root;
// not yet shown.
Wizard *NewCreateProjectWizard(const QString &templateLabel, const CreationOverrides &files, QWidget *window,
                               CreateCallback create, OpenCallback open, platform::Dialogs *dialogs,
                               QObject *parent = nullptr);

}  // namespace tarvex::studio
