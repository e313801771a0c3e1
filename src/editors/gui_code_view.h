#pragma once

// The GUI editor's code view beside the design: the code-view button, the
// split with the generated code on the left, the highlight of the selected
// object's code row and the join line from that row to the object, taps on
// code rows that select objects, and "Explain..." through the assistant.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "editors/code_view.h"
#include "editors/gui_editor_host.h"
#include "guibuilder/go_format.h"
#include "platform/task_runner.h"
#include "vumo/object.h"

class QMenu;
class QSplitter;
class QToolButton;

namespace tarvex::editors {


// A line between two points of the editor content, drawn over it; taps pass
// through it. The widget covers only the line's span, so showing, moving or
// hiding it repaints that span, not the whole editor under it.
class JoinLine : public QWidget {
 public:
  explicit JoinLine(QWidget *content);
  // Shows the line from `codeEnd` to `objectEnd` (content coordinates).
  void place(QPointF codeEnd, QPointF objectEnd, QColor color);
  QPointF codeEnd() const { return codeEnd_; }
  QPointF objectEnd() const { return objectEnd_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *) override;

 private:
  QPointF codeEnd_, objectEnd_;
  QColor color_;
};

class GuiCodeView : public QObject {
  Q_OBJECT
 public:
  // Builds the button row and the split around `device` inside the returned
  // area(), and the join line over `content`.
  GuiCodeView(GuiEditorHost &editor, QWidget *content, QWidget *device);
  // The runner of later questions to the assistant (the studio's by default).
  void setTaskRunner(platform::TaskRunner &tasks) { tasks_ = &tasks; }
  // The formatter of the code the view follows (the studio's by default).
  void setFormatter(guibuilder::GoFormatter &formatter) { formatter_ = &formatter; }

  // The editor's device area: the button row above the split.
  QWidget *area() const { return area_; }
  QToolButton *button() const { return button_; }
  QSplitter *split() const { return split_; }
  JoinLine *joinLine() const { return joinLine_; }
  // The open code view, or null while it is closed.
  CodeView *codeView() const { return code_; }
  bool isOpen() const { return code_ != nullptr; }

  // The code-view button: opens the view (selecting the current object
  // again, so it is linked at once) or closes it.
  void toggle();
  // Highlights the code row of the object and draws the join line to it;
  // none hides both. Nothing happens while the view is closed.
  void linkPath(const vumo::ObjectPtr &obj);
  // After a change of the design: the join line moves to where the object now is.
  void followDesign() { placeJoinLine(); }
  // After a save: the view is built again from the new code file and the
  // selection linked again.
  void rebuild();
  // After a change of the design: the open view shows the code a save would
  // write now. The code is generated at once and formatted without waiting;
  // changes made meanwhile are taken together, and only the latest code is
  // shown. One formatting runs at a time: changes made while it runs are
  // formatted together once it ends.
  void followCode();
  // The code view's narrowest width: a readable number of columns. The
  // design beside it scrolls instead.
  static constexpr int kReadableColumns = 32;
  // A primary tap at a point of the code grid: selects the object whose code
  // is on that row, if any.
  void codeTapped(QPoint gridPos);
  // The secondary-tap menu: "Explain...", disabled without an assistant.
  QMenu *contextMenu(QPoint gridPos, QWidget *parent);
  // Asks the assistant about the tapped cell in a job of the task runner; the
  // answer opens "Explaining", an error the error dialog and "ERR" in the
  // log. The question is cancelled when this view goes.
  void showExplain(QPoint gridPos);

 signals:
  // An explanation or its error was shown (for tests).
  void explainFinished();
  // The open view took newly generated code (for tests).
  void codeFollowed();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  CodeView *buildView();
  void regenerate();
  void showCode(const QString &text);
  // Draws the join line from the highlighted row to the linked object, where
  // both are now (after a selection, a scroll of the code, a move of the split).
  void placeJoinLine();

  GuiEditorHost &editor_;
  QWidget *content_;
  QWidget *device_;
  QWidget *area_;
  QToolButton *button_;
  QSplitter *split_;
  JoinLine *joinLine_;
  QPointer<CodeView> code_;
  vumo::ObjectPtr linked_;
  platform::TaskRunner *tasks_ = &platform::taskRunner();
  platform::OwnedTasks explains_;  // cancelled when the view goes
  guibuilder::GoFormatter *formatter_ = &guibuilder::defaultGoFormatter();
  bool followPosted_ = false;  // a regeneration waits in the event queue
  bool formatting_ = false;    // a formatting runs
  bool followAgain_ = false;   // the design changed while it ran
  int generation_ = 0;         // the latest code asked for; older answers are dropped
};

}  // namespace tarvex::editors
