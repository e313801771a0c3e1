#pragma once

// The feedback dialog: four faces to rate the studio and a comment, sent as a
// feedback report.

#include <QString>
#include <functional>

#include "telemetry/report_format.h"

class QWidget;

namespace tarvex::platform {
class Dialogs;
}

namespace tarvex::telemetry {
class Telemetry;
}

namespace tarvex::feedback {

using telemetry::Feeling;

// The face buttons, left to right: label and the rating it sends.
struct Face {
  const char *emoji;  // UTF-8
  Feeling feeling;
};
inline constexpr Face kFaces[] = {
    {"\U0001F601", Feeling::Excited},
    {"\U0001F642", Feeling::Happy},
    {"\U0001F61F", Feeling::Sad},
    {"\U0001F621", Feeling::Frustrated},
};

// The content: the four faces (object names "face0".."face3"), "Optional
// comments:" and a multi-line comment entry ("comment"). `changed` receives the
// rating and the comment after every change. A tapped face is shown with high
// importance (property "importance" "high"), the others medium.
QWidget *makeUI(std::function<void(Feeling, const QString &)> changed);

inline constexpr const char *kFeedbackTitle = "Send Feedback";
inline constexpr const char *kCantSend =
    "Feedback can't be sent from this build: it has no telemetry server to send it to.";
inline constexpr const char *kSent = "Thank you! Your feedback is on its way.";

// "Send Feedback" with "Send" and "Cancel" on the window. "Send" sends the
// chosen rating (Happy when none was chosen) and the comment and thanks the
// user; "Cancel" sends nothing. A client without a server gets no form: an
// information dialog says that feedback can't be sent from this build.
void ShowFeedback(telemetry::Telemetry &t, platform::Dialogs &dialogs, QWidget *window);

}  // namespace tarvex::feedback
