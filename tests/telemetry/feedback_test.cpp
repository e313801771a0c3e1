/*
 * Tests the feedback form and ShowFeedback. FeedbackContent drives the widget from
 * feedback::makeUI directly, clicking its four face buttons and typing a comment, and checks what
 * the callback receives. The FeedbackTest fixture starts Telemetry against a LocalHttpServer that
 * answers everything with 200, waits for the session report and clears it, so only feedback
 * reports remain to inspect. ShowFeedback runs once through FakeDialogs, which records each dialog
 * call and lets the test answer it, and once through platform::QtDialogs, where the real dialog is
 * found among the top-level widgets and its buttons are clicked.
 */
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/dialogs.h"
#include "telemetry/feedback/feedback.h"
#include "telemetry/telemetry.h"

using namespace tarvex;
using telemetry::Feeling;

namespace {

// Faces are found by object names face0 to face3, in the order they are shown; findChild gives
// null for a missing name.
QPushButton *face(QWidget *content, int i) { return content->findChild<QPushButton *>(QString("face%1").arg(i)); }

// The "importance" property of each face, in face order; the highlighted face reads "high", the
// others "medium".
QStringList importances(QWidget *content) {
  QStringList out;
  for (int i = 0; i < 4; ++i) out << face(content, i)->property("importance").toString();
  return out;
}

class FeedbackTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every path gets a 200 reply with an empty body, so no reply body is logged.
    server.routeAll([](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
    t = telemetry::Telemetry::InitWithID("app.tarvex", "u", "s", "ABCDEFGHIJK",
                                         telemetry::Service{server.baseUrl(), nullptr});
    // InitWithID sends the session report at once; waiting for it and then clearing the requests
    // leaves only what the test itself causes.
    ASSERT_TRUE(t->waitForReports(20'000));
    server.clearRequests();
  }
  // The queries of the feedback reports received.
  QList<QByteArray> feedbackQueries() {
    // Reports go out in the background, so all of them are waited for before the server's list is
    // read; queries are compared as the encoded bytes received.
    EXPECT_TRUE(t->waitForReports(20'000));
    QList<QByteArray> out;
    for (const auto &r : server.requests())
      if (r.path == "/api/v1/feedback") out << r.query;
    return out;
  }

  test::LocalHttpServer server;
  std::unique_ptr<telemetry::Telemetry> t;
};

}  // namespace

// Clicking face 0 and then face 3 gives Excited and then Frustrated; typing then reports the
// current face, Frustrated, with the whole comment.
TEST(FeedbackContent, FacesInOrderAndOnlyTheLastTappedIsHighlighted) {
  QList<std::pair<Feeling, QString>> changes;
  std::unique_ptr<QWidget> content(
      feedback::makeUI([&](Feeling f, const QString &detail) { changes.append({f, detail}); }));
  QStringList labels;
  for (int i = 0; i < 4; ++i) labels << face(content.get(), i)->text();
  EXPECT_EQ(labels, QStringList({"\U0001F601", "\U0001F642", "\U0001F61F", "\U0001F621"}));
  EXPECT_EQ(importances(content.get()), QStringList({"medium", "medium", "medium", "medium"}));
  EXPECT_EQ(face(content.get(), 0)->font().pixelSize(), 32);
  auto *label = content->findChild<QLabel *>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Optional comments:");

  face(content.get(), 0)->click();
  face(content.get(), 3)->click();
  // Face 0 loses its highlight when face 3 is tapped.
  EXPECT_EQ(importances(content.get()), QStringList({"medium", "medium", "medium", "high"}));
  content->findChild<QPlainTextEdit *>("comment")->setPlainText("line 1\nline 2");
  // Each click and the one setPlainText call the callback once each: three changes.
  ASSERT_EQ(changes.size(), 3);
  EXPECT_EQ(changes[0], std::make_pair(Feeling::Excited, QString()));
  EXPECT_EQ(changes[1], std::make_pair(Feeling::Frustrated, QString()));
  EXPECT_EQ(changes[2], std::make_pair(Feeling::Frustrated, QString("line 1\nline 2")));

  // Each face sends its own rating.
  const Feeling expected[] = {Feeling::Excited, Feeling::Happy, Feeling::Sad, Feeling::Frustrated};
  // Face order maps to Excited, Happy, Sad, Frustrated, which is not the order of the enum's
  // numbers.
  for (int i = 0; i < 4; ++i) {
    face(content.get(), i)->click();
    EXPECT_EQ(changes.last().first, expected[i]) << i;
  }
}

TEST_F(FeedbackTest, SendWithoutChoosingSendsRatingZeroAndCancelSendsNothing) {
  test::FakeDialogs dialogs;
  feedback::ShowFeedback(*t, dialogs, nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1);
  const auto &call = dialogs.calls[0];
  EXPECT_EQ(call.kind, test::FakeDialogs::Kind::Custom);
  EXPECT_EQ(call.title, "Send Feedback");
  EXPECT_EQ(call.confirmText, "Send");
  EXPECT_EQ(call.message, "Cancel");  // the dismiss button
  EXPECT_TRUE(call.texts.contains("Optional comments:"));
  // Confirming with no face chosen sends feeling=0 and an empty detail, with the fixture's session
  // "s".
  call.confirmed(true);
  EXPECT_EQ(feedbackQueries(), QList<QByteArray>{"feeling=0&detail=&session=s"});
  // A sent report is acknowledged.
  ASSERT_EQ(dialogs.calls.size(), 2);
  EXPECT_EQ(dialogs.calls[1].kind, test::FakeDialogs::Kind::Information);
  EXPECT_EQ(dialogs.calls[1].title, "Send Feedback");
  EXPECT_EQ(dialogs.calls[1].message, QString::fromLatin1(feedback::kSent));

  server.clearRequests();
  feedback::ShowFeedback(*t, dialogs, nullptr);
  // The second ShowFeedback added one Custom call; answering it with false cancels.
  dialogs.calls.last().confirmed(false);
  EXPECT_TRUE(feedbackQueries().isEmpty());
  // Three calls in all: the cancel adds no acknowledgement.
  EXPECT_EQ(dialogs.calls.size(), 3);  // cancelled: nothing to acknowledge
}

// Without a server the form isn't offered: feedback would go nowhere.
TEST(FeedbackWithoutServer, SaysItCantBeSentAndOffersNoSend) {
  // An empty Service has no server address, so telemetry starts disabled.
  const auto t = telemetry::Telemetry::InitWithID("app.tarvex", "u", "s", "ABCDEFGHIJK", telemetry::Service{});
  ASSERT_FALSE(t->enabled());
  test::FakeDialogs dialogs;
  feedback::ShowFeedback(*t, dialogs, nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1);
  EXPECT_EQ(dialogs.calls[0].kind, test::FakeDialogs::Kind::Information);
  EXPECT_EQ(dialogs.calls[0].title, "Send Feedback");
  EXPECT_EQ(dialogs.calls[0].message,
            "Feedback can't be sent from this build: it has no telemetry server to send it to.");
  EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Custom), 0);
}

TEST_F(FeedbackTest, TheDialogSendsTheChosenFaceAndTheCommentIntact) {
  // The real dialogs are shown over a visible window so the test can find the dialog and click it.
  platform::QtDialogs dialogs;
  QWidget window;
  window.show();
  // The cancelled round runs first and the server isn't cleared between rounds, so the single
  // query found at the end shows the cancel sent nothing.
  for (const bool send : {false, true}) {
    feedback::ShowFeedback(*t, dialogs, &window);
    QDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->windowTitle() == "Send Feedback") dialog = d;
    ASSERT_NE(dialog, nullptr);
    face(dialog, 1)->click();
    // The last tapped face, face 2 (Sad), is the one sent: feeling=1.
    face(dialog, 2)->click();
    // The ampersand, equals sign, spaces and newline test the encoding: "%26", "%3D", "+" and
    // "%0A".
    dialog->findChild<QPlainTextEdit *>("comment")->setPlainText("a & b = c\nd");
    QStringList buttons;
    QPushButton *sendButton = nullptr, *cancelButton = nullptr;
    // Buttons are matched by their text, so the check does not depend on their order in the box.
    for (QAbstractButton *b : dialog->findChild<QDialogButtonBox *>()->buttons()) {
      buttons << b->text();
      if (b->text() == "Send") sendButton = qobject_cast<QPushButton *>(b);
      if (b->text() == "Cancel") cancelButton = qobject_cast<QPushButton *>(b);
    }
    ASSERT_TRUE(sendButton && cancelButton) << buttons.join(',').toStdString();
    // The QPointer turns null if the dialog is deleted on closing, so a deleted dialog and a
    // hidden one both pass.
    const QPointer<QDialog> shown = dialog;
    (send ? sendButton : cancelButton)->click();
    // Lets the button's close take effect before the dialog is checked.
    QApplication::processEvents();
    EXPECT_TRUE(!shown || !shown->isVisible());
    if (!send) {
      EXPECT_TRUE(feedbackQueries().isEmpty());
    }
  }
  EXPECT_EQ(feedbackQueries(), QList<QByteArray>{"feeling=1&detail=a+%26+b+%3D+c%0Ad&session=s"});
}
