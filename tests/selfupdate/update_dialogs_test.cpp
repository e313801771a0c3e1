/*
 * Tests UpdateDialogs with real Qt widgets (QtDialogs) or with the recording FakeDialogs. Each
 * question is asked on a worker thread through std::async, because a question asked on the UI
 * thread is answered No at once. The test thread meanwhile pumps the event loop, finds the visible
 * QMessageBox among the top-level widgets and acts on it, and the future then carries the answer.
 * The fixture's UnsavedWork reads `edited` and counts saves, clearing `edited` only when a save
 * succeeds. Progress, failure and exit callbacks are checked through the dialogs they open or the
 * FakeDialogs calls they record.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <thread>

#include "fake_dialogs.h"
#include "platform/dialogs.h"
#include "platform/error_log.h"
#include "print_qt.h"
#include "selfupdate/dialogs/update_dialogs.h"

using namespace tarvex;
using namespace tarvex::selfupdate;
using namespace std::chrono_literals;

namespace {

// Processes events in slices of up to 10 ms, with 2 ms sleeps between them, until done() holds or
// `ms` milliseconds have passed. It returns whether done() became true.
template <class Pred>
bool pumpUntil(Pred done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// A closed box that is still waiting for deferred deletion is hidden, so only a question that is
// really on screen is returned.
QMessageBox *visibleQuestion() {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

QMessageBox *waitForQuestion() {
  QMessageBox *box = nullptr;
  // The predicate stores what it finds, so the box is returned. The result is null after the
  // default 10 seconds.
  pumpUntil([&] { return (box = visibleQuestion()) != nullptr; });
  return box;
}

// Buttons are matched by their visible text. The result is null if no button has that text.
QPushButton *button(QMessageBox *box, const QString &text) {
  for (QAbstractButton *b : box->buttons()) {
    if (b->text() == text) return qobject_cast<QPushButton *>(b);
  }
  return nullptr;
}

template <class T>
T answerOf(std::future<T> &f) {
  // Blocking on the future would stall the event loop that the dialog needs. The future is
  // therefore polled with a zero wait while events are pumped.
  EXPECT_TRUE(pumpUntil([&] { return f.wait_for(0ms) == std::future_status::ready; }));
  return f.get();
}

class UpdateDialogsTest : public testing::Test {
 protected:
  void TearDown() override {
    // Closed questions are deleted later; let that happen between tests.
    pumpUntil([] { return !visibleQuestion(); }, 1000);
    QApplication::processEvents();
  }
  platform::QtDialogs qtDialogs;
  test::FakeDialogs fakeDialogs;
  QWidget window;
  bool edited = false;
  int saves = 0;
  bool saveSucceeds = true;
  // The first lambda reports whether there are unsaved edits. The save lambda counts each call,
  // clears `edited` only on success, and returns whether the save worked.
  UnsavedWork unsaved{[this] { return edited; }, [this] {
                        ++saves;
                        if (saveSucceeds) edited = false;
                        return saveSucceeds;
                      }};
};

TEST_F(UpdateDialogsTest, TheUpgradeQuestionAnswersWhatTheUserChose) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  // With a 0 ms limit the question waits for the user. The No and closed cases show that no answer
  // is given on its own.
  const auto ask = dialogs.NewUpgradeConfirmCallbackWithTimeout(&window, 0ms);
  const struct {
    const char *name;
    std::function<void(QMessageBox *)> act;
    bool expected;
  } cases[] = {
      {"Yes", [](QMessageBox *b) { button(b, "Yes")->click(); }, true},
      {"No", [](QMessageBox *b) { button(b, "No")->click(); }, false},
      {"closed", [](QMessageBox *b) { b->close(); }, false},
      {"Escape", [](QMessageBox *b) { b->reject(); }, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The question is asked off the UI thread, so it blocks there while this thread shows and
    // answers the box.
    auto answer = std::async(std::launch::async, [&] { return ask("New version found"); });
    QMessageBox *box = waitForQuestion();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "Application Update");
    EXPECT_EQ(box->text(), "New version found\n\nDo you wish to update?\n");
    ASSERT_TRUE(button(box, "Yes") && button(box, "No"));
    EXPECT_EQ(box->buttons().size(), 2);
    // Yes is the default button. The width check keeps the title "Application Update" from being
    // cut off.
    EXPECT_EQ(box->defaultButton(), button(box, "Yes"));
    EXPECT_GE(box->width(), 320) << "narrower than its title";
    // The No button, closing the box and rejecting it (as Escape does) all count as No.
    c.act(box);
    EXPECT_EQ(answerOf(answer), c.expected);
    // The old box must be gone before the next case, or waitForQuestion would find it again.
    EXPECT_TRUE(pumpUntil([] { return !visibleQuestion(); }));
  }
}

TEST_F(UpdateDialogsTest, NoAnswerInTimeIsYesAndAnEarlierAnswerStands) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  const auto ask = dialogs.NewUpgradeConfirmCallbackWithTimeout(&window, 150ms);
  auto unanswered = std::async(std::launch::async, [&] { return ask("New version found"); });
  // Left unanswered for 150 ms, the question resolves to Yes.
  EXPECT_TRUE(answerOf(unanswered));
  EXPECT_TRUE(pumpUntil([] { return !visibleQuestion(); }));

  // "No" shortly before the time-out: the answer is "No", and the time-out
  // neither closes anything nor answers again.
  auto answered = std::async(std::launch::async, [&] { return ask("New version found"); });
  QMessageBox *box = waitForQuestion();
  ASSERT_TRUE(box);
  // The click comes about 100 ms into the 150 ms limit. The pump that follows runs for 300 ms,
  // twice the limit, to show that the timer acts no more.
  QThread::msleep(100);
  button(box, "No")->click();
  EXPECT_FALSE(answerOf(answered));
  QElapsedTimer t;
  t.start();
  pumpUntil([&] { return t.elapsed() > 300; });
  EXPECT_FALSE(visibleQuestion());
}

TEST_F(UpdateDialogsTest, AQuestionAskedOnTheUiThreadIsAnsweredNoAtOnce) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  const auto upgrade = dialogs.NewUpgradeConfirmCallbackWithTimeout(&window, 0ms);
  const auto restart = dialogs.NewRestartConfirmCallbackWithTimeout(&window, 0ms);
  platform::ErrorLogCapture log;
  EXPECT_FALSE(upgrade("New version found"));
  EXPECT_FALSE(restart());
  EXPECT_FALSE(visibleQuestion());
  // One log line is written for each of the two questions asked on the UI thread.
  EXPECT_EQ(log.lines().size(), 2);
  EXPECT_TRUE(log.contains("Update question asked on the UI thread, answered No"));
}

TEST_F(UpdateDialogsTest, TheRestartQuestionNeverThrowsAwayUnsavedEdits) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  const struct {
    const char *name;
    bool edited;
    bool saveSucceeds;
    std::function<void(QMessageBox *)> act;  // empty: no answer, the time-out
    bool expected;
    int saves;
  } cases[] = {
      {"time-out, nothing edited", false, true, {}, true, 0},
      {"time-out with an edited tab", true, true, {}, false, 0},
      {"Yes with an edited tab saves first", true, true, [](QMessageBox *b) { button(b, "Yes")->click(); }, true, 1},
      {"Yes, but the save fails", true, false, [](QMessageBox *b) { button(b, "Yes")->click(); }, false, 1},
      {"No with an edited tab", true, true, [](QMessageBox *b) { button(b, "No")->click(); }, false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    edited = c.edited;
    saveSucceeds = c.saveSucceeds;
    saves = 0;
    // Cases with an action wait for it with a 0 ms limit. The others time out after 100 ms. A
    // time-out is Yes only when nothing is edited, and it never saves. Yes with edits saves once
    // and is Yes only if that save succeeds.
    const auto ask = dialogs.NewRestartConfirmCallbackWithTimeout(&window, c.act ? 0ms : 100ms);
    auto answer = std::async(std::launch::async, [&] { return ask(); });
    if (c.act) {
      QMessageBox *box = waitForQuestion();
      ASSERT_TRUE(box);
      EXPECT_EQ(box->windowTitle(), "Application Update");
      EXPECT_EQ(box->text(), "The application was updated.\nDo you wish to restart it?\n");
      c.act(box);
    }
    EXPECT_EQ(answerOf(answer), c.expected);
    EXPECT_EQ(saves, c.saves);
    EXPECT_TRUE(pumpUntil([] { return !visibleQuestion(); }));
  }
}

TEST_F(UpdateDialogsTest, ShuttingDownAnswersAWaitingQuestionNo) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  const auto ask = dialogs.NewUpgradeConfirmCallbackWithTimeout(&window, 0ms);
  auto answer = std::async(std::launch::async, [&] { return ask("New version found"); });
  ASSERT_TRUE(waitForQuestion());
  // Shutting down while the worker waits gives it No.
  dialogs.shutdown();
  EXPECT_FALSE(answerOf(answer));
  EXPECT_FALSE(ask("New version found"));  // later questions aren't shown
  // Shutdown leaves the box that is already shown on screen, so the test closes it.
  visibleQuestion()->close();
}

// The progress dialog is found by its title, "Application update" with a lower-case u, which
// differs from the questions' "Application Update".
QDialog *progressDialog() {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->windowTitle() == "Application update") return d;
  }
  return nullptr;
}

TEST_F(UpdateDialogsTest, TheProgressDialogFollowsTheDownload) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  const ProgressCallback progress = dialogs.NewProgressCallback(&window);
  // The first report opens the dialog. A fraction of 0.25 appears as value/maximum on the bar.
  progress(0.25, {});
  QDialog *d = progressDialog();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->findChildren<QPushButton *>().size(), 1);
  EXPECT_EQ(d->findChildren<QPushButton *>()[0]->text(), "Cancel");
  ASSERT_EQ(d->findChildren<QLabel *>().size(), 1);
  EXPECT_EQ(d->findChildren<QLabel *>()[0]->text(), "Downloading update");
  QProgressBar *bar = d->findChild<QProgressBar *>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(double(bar->value()) / bar->maximum(), 0.25);
  progress(0.5, {});
  EXPECT_EQ(progressDialog(), d);
  EXPECT_EQ(double(bar->value()) / bar->maximum(), 0.5);
  // A report of 1 closes the dialog.
  progress(1, {});
  EXPECT_FALSE(progressDialog());

  // No declared length: an endless bar, closed at the end.
  progress(-1, {});
  d = progressDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->findChild<QProgressBar *>()->maximum(), 0);
  progress(-1, {});
  EXPECT_EQ(progressDialog(), d);
  progress(1, {});
  EXPECT_FALSE(progressDialog());
}

TEST_F(UpdateDialogsTest, AFailedDownloadShowsItsErrorAndEachDownloadOpensOneDialog) {
  UpdateDialogs dialogs(fakeDialogs, unsaved);
  const ProgressCallback progress = dialogs.NewProgressCallback(&window);
  progress(0.1, {});
  // An error report first hides the progress dialog, which the recorded `hidden` shows as true. It
  // then opens an error dialog whose title is the message.
  progress(0.1, platform::Error("unexpected EOF"));
  ASSERT_EQ(fakeDialogs.calls.size(), 2);
  EXPECT_EQ(fakeDialogs.calls[0].kind, test::FakeDialogs::Kind::Custom);
  EXPECT_EQ(fakeDialogs.calls[0].title, "Application update");
  EXPECT_EQ(fakeDialogs.calls[0].texts, QStringList{"Downloading update"});
  EXPECT_TRUE(*fakeDialogs.calls[0].hidden);
  EXPECT_EQ(fakeDialogs.calls[1].kind, test::FakeDialogs::Kind::Error);
  EXPECT_EQ(fakeDialogs.calls[1].title, "unexpected EOF");

  // The last bytes reach 1 and the end of the stream reports 1 again: one
  // dialog, closed once.
  progress(0.5, {});
  progress(1, {});
  progress(1, {});
  ASSERT_EQ(fakeDialogs.count(test::FakeDialogs::Kind::Custom), 2);
  EXPECT_TRUE(*fakeDialogs.calls[2].hidden);
  EXPECT_EQ(fakeDialogs.calls.size(), 3);
}

TEST_F(UpdateDialogsTest, CancelEndsTheDownloadAndItsLastReportShowsNothing) {
  UpdateDialogs dialogs(qtDialogs, unsaved);
  int cancels = 0;
  dialogs.setCancelDownload([&] { ++cancels; });
  const ProgressCallback progress = dialogs.NewProgressCallback(&window);
  progress(0.25, {});
  QDialog *d = progressDialog();
  ASSERT_TRUE(d);
  // Cancel runs the cancel callback once and closes the dialog.
  d->findChild<QPushButton *>()->click();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(pumpUntil([] { return !progressDialog(); }));
  // The closed download fails: that is what Cancel asked for, not an error to show.
  progress(0.25, platform::Error("read on a closed download"));
  QApplication::processEvents();
  EXPECT_FALSE(progressDialog());
  EXPECT_FALSE(visibleQuestion());  // no error box either

  // The next download has its own dialog, which closing by the code doesn't cancel.
  progress(0.5, {});
  ASSERT_TRUE(progressDialog());
  progress(1, {});
  EXPECT_FALSE(progressDialog());
  EXPECT_EQ(cancels, 1);
}

TEST_F(UpdateDialogsTest, AnAgreedUpdateThatFailedIsShown) {
  UpdateDialogs dialogs(fakeDialogs, unsaved);
  const auto failed = dialogs.NewUpdateFailedCallback(&window);
  // The failure is reported from another thread. The dialog appears only once events are
  // processed, and its title carries the prefix "The update was not installed: ".
  std::thread([&] { failed(platform::Error("invalid ed25519 signature")); }).join();
  ASSERT_TRUE(pumpUntil([&] { return !fakeDialogs.calls.isEmpty(); }));
  EXPECT_EQ(fakeDialogs.calls[0].kind, test::FakeDialogs::Kind::Error);
  EXPECT_EQ(fakeDialogs.calls[0].title, "The update was not installed: invalid ed25519 signature");
  // After shutdown, further failures show nothing.
  dialogs.shutdown();
  std::thread([&] { failed(platform::Error("invalid ed25519 signature")); }).join();
  QApplication::processEvents();
  EXPECT_EQ(fakeDialogs.calls.size(), 1);
}

TEST_F(UpdateDialogsTest, AFailedStartIsShownAndASuccessfulOneQuits) {
  UpdateDialogs dialogs(fakeDialogs, unsaved);
  const ExitCallback exit = dialogs.NewExitCallback(&window);
  // A failed start is shown with its message unchanged.
  std::thread([&] { exit(platform::Error("fork/exec /x: no such file or directory")); }).join();
  ASSERT_TRUE(pumpUntil([&] { return !fakeDialogs.calls.isEmpty(); }));
  EXPECT_EQ(fakeDialogs.calls[0].kind, test::FakeDialogs::Kind::Error);
  EXPECT_EQ(fakeDialogs.calls[0].title, "fork/exec /x: no such file or directory");

  // An empty error means the start succeeded, and the application quits with status 0. The
  // 10-second timer exits with 7 instead, so a quit that never comes fails the check rather than
  // hanging the test.
  std::thread([&] { exit({}); }).join();
  QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });  // in case quitting never comes
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(fakeDialogs.calls.size(), 1);
}

}  // namespace
