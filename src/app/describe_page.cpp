/*
 * Builds the wizard pages that turn a plain-language app description into a new project.
 * aiContent's Generate button starts a task-runner job that calls the generator and posts the
 * result to the UI thread. There, finish decodes the window definition and pushes
 * confirmationContent. That page draws the generated window's first screen with
 * GeneratedWindowView and offers Try Again, which pops back, or Continue, which pushes the project
 * creation step with the definition and its generated Go code as files. The file-wide running flag
 * lets only one generation run at a time across all pages.
 */
#include "app/describe_page.h"

#include <QApplication>
#include <QMainWindow>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/ai/generate.h"
#include "app/template_page.h"
#include "canvas/device_scene.h"
#include "canvas/paint.h"
#include "guibuilder/go_format.h"
#include "platform/progress_content.h"
#include "platform/ui_thread.h"
#include "studio/tarvex_gui.h"

namespace tarvex::app {

namespace {

// The least content area of the generated window.
constexpr QSizeF kContentMin(280, 240);

vumo::theme::Variant studioVariant(const QPalette &palette) {
  // A window colour with lightness below 128 gives the dark variant, 128 and up the light one.
  return palette.color(QPalette::Window).lightness() < 128 ? vumo::theme::Variant::Dark
                                                           : vumo::theme::Variant::Light;
}

// The generated window's first screen drawn by the canvas inside an inner
// window, centred; the window's close button does nothing.
class GeneratedWindowView : public QWidget {
 public:
  // The window needs a first screen; aiContent builds this view only after checking that the first
  // screen and its Object exist.
  explicit GeneratedWindowView(model::WindowPtr window, QWidget *parent = nullptr)
      : QWidget(parent), window_(std::move(window)) {
    setObjectName(QStringLiteral("generatedWindow"));
    const model::Screen &screen = *window_->Screens.front();
    design_.root = screen.Object;
    design_.meta = &window_->Metadata;
    design_.mode = canvas::DeviceMode::Desktop;
    design_.mobile = false;
    design_.title = screen.Name.isEmpty() ? QStringLiteral("My New App") : screen.Name;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    followPalette();
  }

  QSize sizeHint() const override { return minimumSizeHint(); }
  QSize minimumSizeHint() const override {
    // The least size is the device frame plus the chrome's padding on each side.
    const float pad = design_.chromeStyle().size("padding");
    return (canvas::deviceFrameSize(design_) + QSizeF(2 * pad, 2 * pad)).toSize();
  }

 protected:
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::PaletteChange) followPalette();
    QWidget::changeEvent(event);
  }

  void resizeEvent(QResizeEvent *event) override {
    // The cached layout belongs to the old size, so it is dropped and rebuilt on the next paint.
    scene_.reset();
    QWidget::resizeEvent(event);
  }

  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    canvas::paintDevice(p, design_, scene());
  }

 private:
  // The design shows in the studio's own theme variant, on the studio
  // theme's background.
  void followPalette() {
    const vumo::theme::Variant variant = studioVariant(palette());
    design_.variant = variant;
    design_.studioVariant = variant;
    const canvas::Style style = design_.designStyle();
    const QSize natural = design_.root ? canvas::designSize(*design_.root, style) : QSize();
    // The content area is the design's natural size raised to at least 280 x 240: a natural 200 x
    // 300 gives 280 x 300.
    design_.desktopContent =
        QSizeF(std::max<qreal>(kContentMin.width(), natural.width()), std::max<qreal>(kContentMin.height(), natural.height()));
    // A new variant changes the style and so the frame size, hence the layout reset and
    // updateGeometry.
    scene_.reset();
    updateGeometry();
    update();
  }

  // The design laid out for the widget's size, once per size and palette.
  const canvas::DeviceScene &scene() {
    if (!scene_) {
      const QSizeF frame = canvas::deviceFrameSize(design_);
      // The frame is centred in the widget, so a widget larger than the frame shows margins around
      // it.
      scene_ = canvas::layoutDevice(design_, canvas::centredIn(QRectF(rect()), frame));
    }
    return *scene_;
  }

  model::WindowPtr window_;  // keeps the tree and its property tables alive
  canvas::DeviceDesign design_;
  std::optional<canvas::DeviceScene> scene_;
};

QPushButton *button(const QString &text, const QString &name, bool important) {
  auto *b = new QPushButton(text);
  b->setObjectName(name);
  // Default and auto-default make Enter press only the important button.
  b->setDefault(important);
  b->setAutoDefault(important);
  return b;
}

QWidget *progressContent() {
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  auto *notice = new QLabel(generatingNotice(), content);
  notice->setObjectName(QStringLiteral("notice"));
  notice->setWordWrap(true);
  layout->addWidget(notice);
  layout->addWidget(platform::makeProgressContent());
  content->setMinimumWidth(320);
  return content;
}

// Each '%' is doubled: "50%" becomes "50%%".
QString escapePercent(QString text) { return text.replace(QLatin1Char('%'), QStringLiteral("%%")); }

// The one generation that may run, on the UI thread: set while its job runs,
// until its result is handled.
bool running = false;

// The running generation of a page: its job and its "Generating..." dialog.
// Going away with the page cancels the job and closes the dialog.
class Generation : public QObject {
 public:
  using QObject::QObject;
  ~Generation() override {
    // ended is set before the dialog is hidden, so the dialog's answer handler, if hiding runs it,
    // does not cancel the job a second time.
    ended = true;
    cancel();
    if (progress) progress->hide();
  }

  void cancel() {
    if (task) task->cancel();
  }

  platform::TaskPtr task;
  std::shared_ptr<platform::DialogHandle> progress;
  bool ended = false;  // the job's result is being handled
};

}  // namespace

bool generationRunning() { return running; }

QString generatingNotice() {
  return QStringLiteral("The app's code is being written, then compiled and run on this machine to read its window.");
}

studio::CreationOverrides generatedOverrides(const QByteArray &definition) {
  // The definition text becomes main.gui.json and the Go code generated from it becomes
  // main.gui.go, both with '%' doubled.
  const QByteArray code = studio::windowCodeFor(definition, &guibuilder::defaultGoFormatter());
  return {{QStringLiteral("main.gui.json"), escapePercent(QString::fromUtf8(definition))},
          {QStringLiteral("main.gui.go"), escapePercent(QString::fromUtf8(code))}};
}

QWidget *confirmationContent(studio::Wizard *wizard, const QByteArray &definition, model::WindowPtr window,
                             studio::OpenCallback open, QWidget *mainWindow) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view takes the stretch, so the buttons keep their height below it.
  layout->addWidget(new GeneratedWindowView(std::move(window), page), 1);

  auto *tryAgain = button(QStringLiteral("Try Again"), QStringLiteral("tryAgain"), false);
  auto *next = button(QStringLiteral("Continue"), QStringLiteral("continue"), true);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(tryAgain);
  bottom->addWidget(next);
  layout->addLayout(bottom);

  QPointer<studio::Wizard> owner(wizard);
  QPointer<QWidget> parentWindow(mainWindow);
  // Both buttons reach the wizard through a QPointer, since it may be gone when they are clicked.
  QObject::connect(tryAgain, &QPushButton::clicked, page, [owner] {
    if (owner) owner->Pop();
  });
  // Continue captures the definition bytes, so the project files are built from the same text the
  // view was decoded from.
  QObject::connect(next, &QPushButton::clicked, page, [owner, parentWindow, definition, open] {
    if (!owner) return;
    owner->PushCreate(QStringLiteral("AI Assistant"), generatedOverrides(definition), parentWindow,
                      [](const QString &name, const platform::Address &parent, const studio::CreationOverrides &files) {
                        return studio::CreateProject(name, parent, files);
                      },
                      open);
  });
  return page;
}

QWidget *aiContent(studio::Wizard *wizard, studio::OpenCallback open, QWidget *window, Generator generate,
                   platform::TaskRunner *runner) {
  // Without a generator, the AI generator runs with the job's cancel token in its settings.
  if (!generate) {
    generate = [](const QString &description, const platform::CancelTokenPtr &cancel) {
      ai::BuildSettings settings;
      settings.cancel = cancel;
      return ai::aiGenerate(description, settings);
    };
  }
  platform::TaskRunner *jobs = runner ? runner : &platform::taskRunner();
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *intro =
      new QLabel(QStringLiteral("Without using any technical terms, describe the app you would like to create."), page);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto *description = new QPlainTextEdit(page);
  description->setObjectName(QStringLiteral("description"));
  description->setTabChangesFocus(true);
  layout->addWidget(description, 1);
  page->setFocusProxy(description);
  // The wizard shows the page once it is built: the description takes the
  // focus then.
  QTimer::singleShot(0, description, [description] { description->setFocus(Qt::OtherFocusReason); });

  auto *generateButton = button(QStringLiteral("Generate"), QStringLiteral("generate"), true);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(generateButton);
  layout->addLayout(bottom);

  QPointer<studio::Wizard> owner(wizard);
  QPointer<QWidget> parentWindow(window);
  QPointer<QWidget> guard(page);
  QObject::connect(generateButton, &QPushButton::clicked, page, [=] {
    // A click does nothing while the wizard is gone, any page's generation is still running, or
    // the runner is shutting down.
    if (!owner || running || jobs->shuttingDown()) return;
    platform::Dialogs *dialogs = owner->dialogs();
    running = true;
    generateButton->setEnabled(false);
    // The Generation is a child of the page, so destroying the page destroys it, which cancels the
    // job and hides the dialog.
    QPointer<Generation> generation(new Generation(page));
    // Escape or the title bar closes the dialog: that cancels the job, whose
    // result is then dropped.
    generation->progress = dialogs->showCustom(
        platform::CustomDialog{QStringLiteral("Generating..."), {}, progressContent(), {}, {},
                               [generation](bool) {
                                 // Once the result is being handled, closing the dialog no longer
                                 // cancels.
                                 if (generation && !generation->ended) generation->cancel();
                               }},
        parentWindow);
    const QString text = description->toPlainText();
    auto finish = [=](platform::Result<QByteArray> result, bool cancelled) {
      // running is cleared first and on every path, even when the page or wizard is gone, so a
      // later Generate is not blocked.
      running = false;
      if (generation) {
        generation->ended = true;
        if (generation->progress) generation->progress->hide();
        generation->deleteLater();
      }
      // generateButton belongs to the page, so it is touched only while the page is alive.
      if (!owner || !guard) return;
      generateButton->setEnabled(true);
      // A cancelled job's result, success or not, is dropped without a message.
      if (cancelled) return;
      if (!result.ok()) {
        dialogs->showError(result.error(), parentWindow);
        return;
      }
      platform::Result<model::WindowPtr> decoded = model::DecodeWindow(result.value());
      if (!decoded.ok()) {
        dialogs->showError(decoded.error(), parentWindow);
        return;
      }
      const auto &screens = decoded.value()->Screens;
      // An empty or contentless first screen is rejected here because GeneratedWindowView reads
      // Screens.front()->Object.
      if (screens.empty() || !screens.front() || !screens.front()->Object) {
        dialogs->showError(platform::Error(QStringLiteral("the generated window has no content")), parentWindow);
        return;
      }
      owner->Push(QStringLiteral("Confirmation AI Solution"),
                  confirmationContent(owner, result.value(), decoded.value(), open, parentWindow));
    };
    generation->task = jobs->start(QStringLiteral("generate an app"), [=](const platform::CancelTokenPtr &token) {
      // cancelled is read after generate returns, so a cancel that comes late still drops a
      // finished result.
      platform::Result<QByteArray> result = generate(text, token);
      const bool cancelled = token->cancelled();
      // The result and the flag are copied into the posted call; finish and everything it touches
      // run on the UI thread.
      platform::runOnUiThread([=] { finish(result, cancelled); });
    });
  });
  return page;
}

void showDescribeWizard(studio::TarvexGUI &gui) {
  // Uses the default generator and the shared task runner.
  showCreationWizard(gui, QStringLiteral("Describe your app idea"),
                     [](studio::Wizard *wizard, studio::OpenCallback open, QWidget *window) {
                       return aiContent(wizard, std::move(open), window);
                     });
}

}  // namespace tarvex::app
