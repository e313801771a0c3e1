/*
 * Builds the feedback form and the dialog that sends it. makeUI keeps its own Data, shared by the
 * face and comment handlers, and passes the full state to `changed` after each edit. ShowFeedback
 * keeps a second Data that only that callback fills; when the answer is Send, the answer handler
 * reads it, passes it to Telemetry::Feedback and then shows a thank-you. The chosen face is shown
 * by restyling every button on each tap.
 */
#include "telemetry/feedback/feedback.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/dialogs.h"
#include "telemetry/telemetry.h"

namespace tarvex::feedback {

namespace {

// The feedback being composed.
struct Data {
  // Happy is the default, so Send without tapping a face sends Happy.
  Feeling feeling = Feeling::Happy;
  QString detail;
};

constexpr int kFaceTextSize = 32;

// The faces have no background of their own; the chosen one shows the
// high-importance colour.
void setImportance(QPushButton *button, bool high) {
  // The property records the state, and the style sheet is what actually draws the highlight or
  // the transparent face.
  button->setProperty("importance", high ? QStringLiteral("high") : QStringLiteral("medium"));
  button->setStyleSheet(high ? QStringLiteral("QPushButton { background-color: palette(highlight); border: none;"
                                              " border-radius: 4px; padding: 4px; }")
                             : QStringLiteral("QPushButton { background-color: transparent; border: none;"
                                              " padding: 4px; }"));
}

QPushButton *faceButton(const Face &face, QWidget *parent) {
  auto *button = new QPushButton(QString::fromUtf8(face.emoji), parent);
  QFont font = button->font();
  // The emoji font is tried first, with the button's own family as the fallback.
  font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
  font.setPixelSize(kFaceTextSize);
  button->setFont(font);
  // Horizontal expansion together with an equal column stretch gives the four faces equal widths.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setImportance(button, false);
  return button;
}

}  // namespace

QWidget *makeUI(std::function<void(Feeling, const QString &)> changed) {
  auto *content = new QWidget;
  // Each handler below holds the shared pointer, so the state lasts as long as the connections do.
  auto data = std::make_shared<Data>();
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *faces = new QWidget(content);
  auto *grid = new QGridLayout(faces);
  grid->setContentsMargins(0, 0, 0, 0);
  QList<QPushButton *> buttons;
  for (const Face &face : kFaces) {
    QPushButton *button = faceButton(face, faces);
    button->setObjectName(QStringLiteral("face%1").arg(buttons.size()));
    grid->addWidget(button, 0, static_cast<int>(buttons.size()));
    grid->setColumnStretch(static_cast<int>(buttons.size()), 1);
    buttons << button;
  }
  layout->addWidget(faces);
  layout->addWidget(new QLabel(QStringLiteral("Optional comments:"), content));
  auto *comment = new QPlainTextEdit(content);
  comment->setObjectName(QStringLiteral("comment"));
  layout->addWidget(comment);

  for (int i = 0; i < buttons.size(); ++i) {
    // `[=]` copies i, the button list, the data and the callback; using `content` as the context
    // ends the connection along with the form.
    QObject::connect(buttons[i], &QPushButton::clicked, content, [=] {
      data->feeling = kFaces[i].feeling;
      for (QPushButton *b : buttons) setImportance(b, b == buttons[i]);
      // Each call carries both the rating and the comment, so the receiver never has to merge
      // partial updates.
      if (changed) changed(data->feeling, data->detail);
    });
  }
  QObject::connect(comment, &QPlainTextEdit::textChanged, content, [=] {
    // The whole text is copied on every edit.
    data->detail = comment->toPlainText();
    if (changed) changed(data->feeling, data->detail);
  });
  return content;
}

void ShowFeedback(telemetry::Telemetry &t, platform::Dialogs &dialogs, QWidget *window) {
  // With telemetry disabled only the information dialog is shown, and no form is built.
  if (!t.enabled()) {
    // Nowhere to send it: say so rather than take feedback and drop it.
    dialogs.showInformation(QString::fromLatin1(kFeedbackTitle), QString::fromLatin1(kCantSend), window);
    return;
  }
  // This Data is separate from makeUI's own copy; the form updates it only through the callback
  // below.
  auto data = std::make_shared<Data>();
  platform::CustomDialog dialog;
  dialog.title = QString::fromLatin1(kFeedbackTitle);
  dialog.confirmText = QStringLiteral("Send");
  dialog.dismissText = QStringLiteral("Cancel");
  dialog.content = makeUI([data](Feeling feeling, const QString &detail) {
    data->feeling = feeling;
    data->detail = detail;
  });
  // `t` and `dialogs` are captured by address, so both must outlive the answer; the window is held
  // as a QPointer, which reads null if the window is destroyed first.
  dialog.answered = [client = &t, data, dialogs = &dialogs, window = QPointer<QWidget>(window)](bool send) {
    if (!send) return;
    client->Feedback(data->feeling, data->detail);
    dialogs->showInformation(QString::fromLatin1(kFeedbackTitle), QString::fromLatin1(kSent), window);
  };
  dialogs.showCustom(dialog, window);
}

}  // namespace tarvex::feedback
