// The "Describe your app idea" page and the confirmation page, with a fake
// generator in place of the model service and the toolchain.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>

#include "app/ai/generate.h"
#include "app/describe_page.h"
#include "app/template_page.h"
#include "event_wait.h"
#include "fake_dialogs.h"
#include "platform/ui_thread.h"
#include "test_support.h"
#include "model/gui_definition.h"

using namespace tarvex;
using test::FakeDialogs;

namespace {

// A definition as the generation gives it: a vertical box with a label.
QByteArray generatedDefinition(const QByteArray &labelText = "Hello Tarvex!") {
  // The label text is spliced into the JSON as it is, without escaping, so it must not contain a
  // quote or backslash.
  return model::newWindowHead() +
         "{\n        \"Type\": \"*vumo.Container\",\n        \"Layout\": \"VBox\",\n        \"Objects\": [\n"
         "          {\n            \"Type\": \"*widget.Label\",\n            \"Struct\": {\n"
         "              \"Hidden\": false,\n              \"Text\": \"" +
         labelText +
         "\"\n            }\n          }\n        ]\n      }" + model::newWindowTail();
}

// Runs the description wizard page with a generator each test supplies, a recording dialogs object
// and a runner for the background work. Addresses the page asks to open as new projects are
// collected in opened.
class DescribePage : public ::testing::Test {
 protected:
  // Opens the wizard on the description page with the generator.
  void open(app::Generator generate) {
    wizard = app::setupWizard(
        QStringLiteral("Describe your app idea"),
        [&](studio::Wizard *w) {
          return app::aiContent(w, [this](const platform::Address &a) { opened << a; }, &window, generate, &runner);
        },
        &window, &dialogs);
  }
  void TearDown() override {
    // Deleting through a null QPointer does nothing, so tests that already deleted the wizard are
    // fine here.
    delete wizard.data();
    EXPECT_TRUE(runner.shutdown(std::chrono::seconds(5)));
    // Delivers events posted by finished tasks before the fixture's objects go away.
    QCoreApplication::sendPostedEvents();
  }

  // Reads the title of the wizard's current top page.
  QString pageTitle() const { return wizard->top()->findChild<QLabel *>("pageTitle")->text(); }
  QPlainTextEdit *description() const { return wizard->top()->findChild<QPlainTextEdit *>("description"); }
  // A missing button fails the test with its name instead of crashing.
  void click(const char *name) const {
    QPushButton *b = wizard->top()->findChild<QPushButton *>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }

  QWidget window;
  FakeDialogs dialogs;
  QPointer<studio::Wizard> wizard;
  QList<platform::Address> opened;
  platform::TaskRunner runner;
};

// Generate runs the generator off the UI thread behind a buttonless "Generating..." dialog. On
// success the wizard moves to the confirmation page showing the window, and Try Again goes back
// with the description kept.
TEST_F(DescribePage, GenerateRunsOffTheUiThreadBehindTheDialogAndShowsTheWindow) {
  std::atomic<bool> onUi{true};
  QString asked;
  open([&](const QString &text, const platform::CancelTokenPtr &) -> platform::Result<QByteArray> {
    // Recorded so the test can check that the generator did not run on the UI thread.
    onUi = platform::onUiThread();
    asked = text;
    // The pause keeps the work running after the click, while the dialog checks below run.
    QThread::msleep(50);
    return generatedDefinition();
  });
  EXPECT_EQ(pageTitle(), "Describe your app idea");
  // The wizard dialog opens at 520 by 460.
  EXPECT_EQ(wizard->dialog()->size(), QSize(520, 460));
  description()->setPlainText("A greeting app");
  click("generate");

  ASSERT_EQ(dialogs.count(FakeDialogs::Kind::Custom), 1);
  const FakeDialogs::Call generating = dialogs.calls.first();
  EXPECT_EQ(generating.title, "Generating...");
  EXPECT_TRUE(generating.message.isEmpty());  // no buttons
  EXPECT_TRUE(generating.texts.contains(app::generatingNotice()));
  EXPECT_TRUE(app::generatingNotice().contains("compiled and run on this machine"));

  ASSERT_TRUE(test::pumpUntil([&] { return pageTitle() == "Confirmation AI Solution"; }));
  EXPECT_FALSE(onUi);
  EXPECT_EQ(asked, "A greeting app");
  // The Generating dialog is hidden once the result has arrived.
  EXPECT_TRUE(*generating.hidden);
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Error), 0);

  auto *view = wizard->top()->findChild<QWidget *>("generatedWindow");
  ASSERT_NE(view, nullptr);
  // The preview of the generated window asks for at least 280 by 240.
  EXPECT_GE(view->minimumSizeHint().width(), 280);
  EXPECT_GE(view->minimumSizeHint().height(), 240);

  // Try Again: back on the description, its text kept.
  click("tryAgain");
  EXPECT_EQ(pageTitle(), "Describe your app idea");
  EXPECT_EQ(description()->toPlainText(), "A greeting app");
}

// Continue carries the generated definition into the project details page, and the created project
// gets it byte for byte as main.gui.json and as Go code in main.gui.go.
TEST_F(DescribePage, ContinueHandsTheGeneratedFilesToTheProjectDetails) {
  // A "%" in the design must reach the new project unchanged.
  const QByteArray definition = generatedDefinition("100% %s done");
  open([&](const QString &, const platform::CancelTokenPtr &) -> platform::Result<QByteArray> { return definition; });
  click("generate");
  ASSERT_TRUE(test::pumpUntil([&] { return pageTitle() == "Confirmation AI Solution"; }));
  click("continue");
  ASSERT_EQ(pageTitle(), "Project Details");
  EXPECT_EQ(wizard->top()->findChild<QLabel *>("template")->text(), "AI Assistant");

  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  // The next folder chooser returns this address.
  dialogs.folderAnswers << platform::Address::fromPath(tmp.path());
  click("parentDirectory");
  wizard->top()->findChild<QLineEdit *>("name")->setText("Greeter");
  click("submit");
  // Submit creates the project and asks to open it exactly once.
  ASSERT_EQ(opened.size(), 1);
  const QString dir = opened.first().path();
  EXPECT_EQ(test::readFile(dir + "/main.gui.json"), definition);
  const QByteArray code = test::readFile(dir + "/main.gui.go");
  // The "%s" survives into the Go source as written, so the text is not treated as a format string
  // on the way.
  EXPECT_TRUE(code.contains("\"100% %s done\"")) << code.toStdString();
  EXPECT_TRUE(code.contains("makeWindow")) << code.toStdString();
}

// A failing generation, or one that yields an empty window, shows an error and stays on the
// description page with its text kept. The third case checks only that some message is shown.
TEST_F(DescribePage, FailuresShowTheErrorAndKeepThePage) {
  struct Case {
    const char *name;
    platform::Result<QByteArray> result;
    QString error;
  };
  const QList<Case> cases{
      {"request error", platform::Error("No supported API key found"), "No supported API key found"},
      {"build error", platform::Error("go build: exit status 1"), "go build: exit status 1"},
      {"nothing written", model::newWindowHead() + model::newWindowTail(), {}},
  };
  for (const Case &c : cases) {
    // Clearing the record makes first() the Generating dialog and last() the error for this case.
    dialogs.calls.clear();
    open([&](const QString &, const platform::CancelTokenPtr &) { return c.result; });
    description()->setPlainText("kept");
    click("generate");
    ASSERT_TRUE(test::pumpUntil([&] { return dialogs.count(FakeDialogs::Kind::Error) == 1; })) << c.name;
    const QString shown = dialogs.calls.last().title;
    if (!c.error.isEmpty()) {
      EXPECT_EQ(shown, c.error) << c.name;
    }
    EXPECT_FALSE(shown.isEmpty()) << c.name;
    EXPECT_TRUE(*dialogs.calls.first().hidden) << c.name;
    EXPECT_EQ(pageTitle(), "Describe your app idea") << c.name;
    EXPECT_EQ(description()->toPlainText(), "kept") << c.name;
    // Each case opens a new wizard, so the previous one is deleted here.
    delete wizard.data();
  }
}

// A generation that runs until it is cancelled.
struct Endless {
  // Counts how many generations started.
  std::atomic<int> calls{0};
  std::atomic<bool> cancelled{false};
  app::Generator generator() {
    return [this](const QString &, const platform::CancelTokenPtr &token) -> platform::Result<QByteArray> {
      ++calls;
      // Waits on the token, which the tests expect to return as soon as the generation is
      // cancelled rather than after five minutes.
      token->sleepFor(std::chrono::minutes(5));
      cancelled = token->cancelled();
      // The page treats this error text as a cancel: the tests expect no error dialog for it.
      return platform::Error(app::ai::cancelledText());
    };
  }
};

// Closing the Generating dialog without confirming cancels the running generation and restores the
// page. While a generation runs, Generate is disabled, and a second one may start afterwards.
TEST_F(DescribePage, ClosingGeneratingCancelsAndLeavesThePageAsItWas) {
  Endless endless;
  open(endless.generator());
  description()->setPlainText("kept");
  click("generate");
  ASSERT_TRUE(test::pumpUntil([&] { return endless.calls == 1; }));
  EXPECT_TRUE(app::generationRunning());
  // Generate is refused while one runs.
  EXPECT_FALSE(wizard->top()->findChild<QPushButton *>("generate")->isEnabled());
  // QAbstractButton::click does nothing on a disabled button, so no second dialog appears.
  click("generate");
  ASSERT_EQ(dialogs.count(FakeDialogs::Kind::Custom), 1);

  // Escape or the title bar: the dialog closes unconfirmed.
  dialogs.calls.first().confirmed(false);
  // generationRunning turns false only once the background task has returned.
  ASSERT_TRUE(test::pumpUntil([&] { return !app::generationRunning(); }));
  EXPECT_TRUE(endless.cancelled);
  EXPECT_EQ(endless.calls, 1);
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Error), 0);
  EXPECT_EQ(pageTitle(), "Describe your app idea");
  EXPECT_EQ(description()->toPlainText(), "kept");
  EXPECT_TRUE(wizard->top()->findChild<QPushButton *>("generate")->isEnabled());

  // A new generation may start.
  click("generate");
  ASSERT_TRUE(test::pumpUntil([&] { return endless.calls == 2; }));
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Custom), 2);
  dialogs.calls.last().confirmed(false);
  ASSERT_TRUE(test::pumpUntil([&] { return !app::generationRunning(); }));
}

// Deleting the wizard while it generates cancels the work, hides the dialog and shows no error.
TEST_F(DescribePage, ClosingTheWizardCancelsTheGeneration) {
  Endless endless;
  open(endless.generator());
  click("generate");
  ASSERT_TRUE(test::pumpUntil([&] { return endless.calls == 1; }));
  delete wizard.data();
  ASSERT_TRUE(test::pumpUntil([&] { return !app::generationRunning(); }));
  EXPECT_TRUE(endless.cancelled);
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Error), 0);
  EXPECT_TRUE(*dialogs.calls.first().hidden);
}

}  // namespace
