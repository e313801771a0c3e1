/*
 * Implements a stack of dialog pages and the project-details form used to create a project. Wizard
 * keeps its pages in stack_ and shows only the top one in one QStackedWidget, content_. push wraps
 * a content widget in a page with a close or back button, Pop drops the top page, and showTop puts
 * the new top page in content_. Show makes a fresh QDialog each time and moves content_ into it;
 * Hide and the dialog's finished signal both emit hidden. CreateDetailPage collects a name and a
 * parent folder, calls the create callback, then hides the wizard and opens the new folder.
 */
#include "studio/wizard.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvex::studio {

using platform::Address;

Wizard::Wizard(const QString &title, QWidget *initial, platform::Dialogs *dialogs, QObject *parent)
    : QObject(parent), title_(title), content_(new QStackedWidget), dialogs_(dialogs) {
  stack_.append(initial);
  content_->addWidget(initial);
}

// When a dialog exists, it holds content_ through its layout, so deleting the dialog deletes
// content_. Otherwise content_ has no parent and is deleted directly. Either way, pages that
// showTop removed from content_ are still its children and are deleted with it.
Wizard::~Wizard() {
  if (d_) {
    delete d_.data();  // holds the content
  } else {
    delete content_.data();
  }
}

void Wizard::SetRoot(const QString &title, QWidget *content) { push(title, content, true); }

void Wizard::Push(const QString &title, QWidget *content) { push(title, content, false); }

void Wizard::push(const QString &title, QWidget *content, bool root) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *top = new QHBoxLayout;
  auto *nav = new QToolButton(page);
  nav->setAutoRaise(true);
  // A root page gets a close button that hides the whole wizard; every other page gets a back
  // button that returns to the page below.
  if (root) {
    nav->setObjectName(QStringLiteral("close"));
    nav->setIcon(page->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(nav, &QToolButton::clicked, this, &Wizard::Hide);
  } else {
    nav->setObjectName(QStringLiteral("back"));
    nav->setIcon(page->style()->standardIcon(QStyle::SP_ArrowBack));
    connect(nav, &QToolButton::clicked, this, &Wizard::Pop);
  }
  auto *label = new QLabel(title, page);
  label->setObjectName(QStringLiteral("pageTitle"));
  top->addWidget(nav);
  top->addWidget(label, 1);
  layout->addLayout(top);
  layout->addWidget(content, 1);
  // Keyboard focus goes to the page's content (its first field), not to the
  // navigation button.
  page->setFocusProxy(content);
  stack_.append(page);
  showTop();
}

void Wizard::Pop() {
  // The bottom entry is never popped, so the wizard always has a page to show.
  if (stack_.size() <= 1) return;
  QPointer<QWidget> page = stack_.takeLast();
  showTop();
  // deleteLater rather than delete, because Pop usually runs from the back button's clicked
  // signal, and that button belongs to the page being removed.
  if (page) page->deleteLater();
}

void Wizard::showTop() {
  if (!content_) return;
  while (content_->count() > 0) content_->removeWidget(content_->widget(0));
  if (QWidget *page = top()) {
    content_->addWidget(page);
    content_->setCurrentWidget(page);
    // Focus is moved only while the dialog is on screen; Show sets it itself when it opens.
    if (d_ && d_->isVisible()) page->setFocus();
  }
}

void Wizard::PushCreate(const QString &templateLabel, const CreationOverrides &files, QWidget *window,
                        CreateCallback create, OpenCallback open) {
  Push(QStringLiteral("Project Details"),
       makeCreateDetail(this, templateLabel, files, window, std::move(create), std::move(open)));
}

void Wizard::Show(QWidget *window) {
  win_ = window;
  if (d_) {
    // Each Show makes a fresh dialog; the pages move over to it.
    content_->setParent(nullptr);
    d_->disconnect(this);
    d_->deleteLater();
  }
  auto *dialog = new QDialog(window);
  dialog->setWindowTitle(title_);
  // With a window, the dialog blocks only that window; without one, it blocks the whole
  // application.
  dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(content_);
  content_->show();
  connect(dialog, &QDialog::finished, this, [this] { emit hidden(); });
  d_ = dialog;
  // The size given to an earlier Resize carries over to each new dialog.
  if (!size_.isEmpty()) dialog->resize(size_);
  if (QWidget *page = top()) page->setFocus();
  dialog->show();
  if (QWidget *page = top()) page->setFocus();
}

void Wizard::Hide() {
  // Only a visible dialog is hidden, so repeated Hide calls emit hidden once.
  if (d_ && d_->isVisible()) {
    d_->hide();
    emit hidden();
  }
}

void Wizard::Resize(QSize size) {
  size_ = size;
  if (d_) d_->resize(size);
}

namespace {

// A button showing a whole path, elided in the middle when it is too long
// for the button; the full path is its tool tip.
class PathButton : public QPushButton {
 public:
  explicit PathButton(QWidget *parent) : QPushButton(parent) {
    // Expanding horizontally lets the layout give the button the row's spare width, which
    // updateText then fills with more of the path.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  void setPath(const QString &path) {
    path_ = path;
    setToolTip(path);
    updateText();
  }
  const QString &path() const { return path_; }

  // As wide as the whole path (up to a limit), whatever part of it shows.
  QSize sizeHint() const override {
    QSize hint = QPushButton::sizeHint();
    // Adds back the width that elision took away. For example, with a 600px path showing as 200px
    // of text and a base hint of 220, the hint is 620, capped at 480.
    hint.rwidth() += qMax(0, fontMetrics().horizontalAdvance(path_) - fontMetrics().horizontalAdvance(text()));
    return QSize(qMin(hint.width(), 480), hint.height());
  }
  // An 80px minimum lets the layout shrink the button well below the path's width; the text is
  // then elided to fit.
  QSize minimumSizeHint() const override { return QSize(80, QPushButton::minimumSizeHint().height()); }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    QPushButton::resizeEvent(event);
    // The elided text depends on the width, so it is recomputed after every resize.
    updateText();
  }

 private:
  void updateText() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The room is the contents rectangle less the button margin on both sides, and never less than
    // 0.
    const int room = qMax(0, inside.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this));
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, room));
  }

  QString path_;
};

// The "Project Details" form.
class CreateDetailPage : public QWidget {
 public:
  // The parent folder starts as the user's home directory.
  CreateDetailPage(Wizard *wizard, const QString &templateLabel, const CreationOverrides &files, QWidget *window,
                   CreateCallback create, OpenCallback open)
      : wizard_(wizard), files_(files), window_(window), create_(std::move(create)), open_(std::move(open)),
        chosen_(Address::fromPath(QDir::homePath())) {
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    form->addRow(QStringLiteral("Name"), name_);
    // The Template row is shown only for templates other than "Blank App".
    if (templateLabel != QLatin1String("Blank App")) {
      auto *label = new QLabel(templateLabel, this);
      label->setObjectName(QStringLiteral("template"));
      form->addRow(QStringLiteral("Template"), label);
    }
    parentButton_ = new PathButton(this);
    parentButton_->setObjectName(QStringLiteral("parentDirectory"));
    parentButton_->setPath(QDir::toNativeSeparators(chosen_.path()));
    form->addRow(QStringLiteral("Parent Directory"), parentButton_);
    layout->addLayout(form);
    validation_ = new QLabel(this);
    validation_->setObjectName(QStringLiteral("validation"));
    validation_->setStyleSheet(QStringLiteral("color: #f44336;"));
    layout->addWidget(validation_);
    submit_ = new QPushButton(QStringLiteral("Submit"), this);
    submit_->setObjectName(QStringLiteral("submit"));
    submit_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(submit_);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The name's message waits until the user has typed or tried to submit.
    connect(name_, &QLineEdit::textEdited, this, [this] {
      touched_ = true;
      validate();
    });
    connect(name_, &QLineEdit::textChanged, this, [this] { validate(); });
    connect(name_, &QLineEdit::returnPressed, this, [this] {
      touched_ = true;
      validate();
      // Enter submits only when the name is valid, as the Submit button does.
      if (submit_->isEnabled()) submit();
    });
    setFocusProxy(name_);
    connect(parentButton_, &QPushButton::clicked, this, [this] { chooseParent(); });
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    // The first check disables Submit for the empty name without showing a message, since touched_
    // is still false.
    validate();
  }

 private:
  void validate() {
    // Only emptiness is checked here; any other rule on the name is left to the create callback,
    // whose error is shown by submit.
    const bool valid = !name_->text().isEmpty();
    validation_->setText(valid || !touched_ ? QString() : QStringLiteral("project name is required"));
    submit_->setEnabled(valid);
  }

  void chooseParent() {
    platform::Dialogs *dialogs = wizard_ ? wizard_->dialogs() : nullptr;
    if (!dialogs) return;
    // The folder dialog answers later, when the page may be gone; a cancelled or failed choice
    // keeps the previous folder.
    QPointer<CreateDetailPage> self(this);
    dialogs->openFolder(
        platform::OpenDialog{QStringLiteral("Parent Directory"), chosen_, {}},
        [self](std::optional<Address> folder, platform::Error error) {
          if (!self || error || !folder) return;
          self->chosen_ = *folder;
          self->parentButton_->setPath(QDir::toNativeSeparators(folder->path()));
        },
        window_);
  }

  void submit() {
    if (!create_) return;
    auto created = create_(name_->text(), chosen_, files_);
    // On failure the error is shown and the form stays open with its input, so the user can
    // correct it.
    if (!created.ok()) {
      if (wizard_ && wizard_->dialogs()) wizard_->dialogs()->showError(created.error(), window_);
      return;
    }
    const Address folder = created.value();
    const OpenCallback open = open_;  // the wizard (and this page) may go once hidden
    if (wizard_) wizard_->Hide();
    if (open) open(folder);
  }

  QPointer<Wizard> wizard_;
  CreationOverrides files_;
  QPointer<QWidget> window_;
  CreateCallback create_;
  OpenCallback open_;
  Address chosen_;
  QLineEdit *name_;
  PathButton *parentButton_;
  bool touched_ = false;
  QLabel *validation_;
  QPushButton *submit_;
};

}  // namespace

// The page is made without a parent; push puts it into a wrapper page.
QWidget *makeCreateDetail(Wizard *wizard, const QString &templateLabel, const CreationOverrides &files,
                          QWidget *window, CreateCallback create, OpenCallback open) {
  return new CreateDetailPage(wizard, templateLabel, files, window, std::move(create), std::move(open));
}

Wizard *NewCreateProjectWizard(const QString &templateLabel, const CreationOverrides &files, QWidget *window,
                               CreateCallback create, OpenCallback open, platform::Dialogs *dialogs,
                               QObject *parent) {
  // The label is the wizard's first entry on the stack, and the "Project Details" root page is
  // pushed above it.
  auto *wizard = new Wizard(QStringLiteral("Create Project"), new QLabel(QStringLiteral("temp")), dialogs, parent);
  wizard->SetRoot(QStringLiteral("Project Details"),
                  makeCreateDetail(wizard, templateLabel, files, window, std::move(create), std::move(open)));
  return wizard;
}

}  // namespace tarvex::studio
