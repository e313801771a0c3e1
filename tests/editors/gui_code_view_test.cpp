/*
 * Drives the GUI editor's code pane end to end. Opening it splits the editor, fills a CodeGrid
 * with the generated main.gui.go, highlights the row that creates the selected object, and places
 * a JoinLine from that row to the object in the design view. The fixture loads the links fixture
 * as main.gui.json, saves once so the Go file exists, shows the editor at 1200 by 700 and hands it
 * a TaskRunner. FakeAssistant and HeldFormatter replace the explain service and the Go formatter,
 * so tests can see what was asked, on which thread, and decide when formatting ends.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <mutex>

#include "../support/test_support.h"
#include "editors/device_modes.h"
#include "editors/gui_code_view.h"
#include "editors/gui_editor.h"
#include "editors/gui_save.h"
#include "guibuilder/go_format.h"
#include "gui_fixture.h"
#include "guibuilder/catalogue.h"
#include "platform/error_log.h"

namespace tarvex::editors {
namespace {

using vumo::ObjectPtr;

// Answers every question with a fixed result and records what it was asked, and on which thread.
class FakeAssistant : public model::Assistant {
 public:
  // The answer, or error, is fixed at construction and returned for every question.
  explicit FakeAssistant(platform::Result<QString> answer) : answer_(std::move(answer)) {}
  // Runs on a worker thread. The question and thread are therefore recorded under the mutex that
  // the test thread also takes when it polls `asked`.
  platform::Result<QString> Explain(const QString &code, int row, int column,
                                    const platform::CancelTokenPtr &cancel) override {
    {
      std::lock_guard lock(mutex);
      asked.push_back({code, row, column});
      thread = QThread::currentThread();
    }
    // Held: answers only once cancelled (or after a minute).
    if (hold) {
      // Waits on the cancel token for up to a minute. Closing the editor is expected to cut this
      // short, and the outcome goes into atomics that the test polls.
      cancel->sleepFor(std::chrono::minutes(1));
      cancelled = cancel->cancelled();
      returned = true;
    }
    return answer_;
  }
  struct Question {
    QString code;
    int row, column;
  };
  // Set before the question is asked; while false, Explain answers at once.
  bool hold = false;
  std::mutex mutex;
  std::vector<Question> asked;
  QThread *thread = nullptr;
  // Atomic because the worker writes them while the test thread reads them.
  std::atomic<bool> cancelled{false}, returned{false};

 private:
  platform::Result<QString> answer_;
};

// Holds every formatting until the test lets it end; the text stays as it is.
class HeldFormatter : public guibuilder::GoFormatter {
 public:
  // Synchronous formatting returns the source unchanged.
  platform::Result<std::string> format(const std::string &source) override { return source; }
  // Asynchronous formatting is only queued. Its callback runs when release() is called, and the
  // context object is ignored.
  void formatLater(const std::string &source, Formatted done, QObject *) override {
    held.push_back({source, std::move(done)});
  }
  // Ends the oldest formatting still held.
  void release() {
    ASSERT_FALSE(held.empty());
    Held first = std::move(held.front());
    held.erase(held.begin());
    first.done(first.source);
  }
  struct Held {
    std::string source;
    Formatted done;
  };
  std::vector<Held> held;
};

// The links fixture as main.gui.json, saved once so that main.gui.go exists.
class GuiCodeViewTest : public ::testing::Test {
 protected:
  // Each test starts from the links fixture saved once, so main.gui.go exists to compare with. The
  // editor is shown and exposed because join line ends and mouse taps depend on real widget
  // geometry.
  void SetUp() override {
    guibuilder::InitOnce();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.gui.json"),
                                        tarvex::test::readFile(tarvex::test::dataDir() + "/gui/links.gui.json")));
    auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath("main.gui.json")), ui);
    ASSERT_TRUE(made.ok()) << made.error().message().toStdString();
    editor = made.value();
    // Records each object the editor reports as selected to the workspace. Tests compare the
    // counts before and after.
    editor->SetSelectCallback([this](const ObjectPtr &o) { callbacks.push_back(o); });
    // The code pane's background work, explain questions included, runs on this runner, so a test
    // can wait until nothing is running.
    code().setTaskRunner(tasks);
    ASSERT_FALSE(editor->Save());
    editor->Content()->resize(1200, 700);
    editor->Content()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor->Content()));
  }

  GuiCodeView &code() { return *editor->codeView(); }
  CodeGrid *grid() { return code().codeView()->grid(); }
  // The root container's i-th child. Tests rely on the links fixture's order: 0 is the title
  // label, 2 the First button, 5 the unnamed Second button and 6 the button named ok.
  ObjectPtr child(std::size_t i) {
    return vumo::objectCast<vumo::Container>(editor->RootObject().get())->objects.at(i);
  }
  // The first row of the grid whose text, without indentation, starts so.
  int rowStarting(const QString &start) {
    const QStringList rows = grid()->rows();
    for (int r = 0; r < rows.size(); ++r)
      if (rows[r].trimmed().startsWith(start)) return r;
    // Fails without aborting and returns -1, so the caller goes on.
    ADD_FAILURE() << "no row " << start.toStdString();
    return -1;
  }
  QString highlighted() {
    const std::optional<int> row = grid()->highlightRow();
    // Empty when nothing is highlighted; otherwise the row's text without indentation.
    return row ? grid()->rows().at(*row).trimmed() : QString();
  }
  // Join line ends are in editor-content coordinates, so points from other widgets are mapped
  // there.
  QPoint inContent(QWidget *w, QPointF p) { return w->mapTo(editor->Content(), p.toPoint()); }
  // Where the join line must end at the object: its top-left corner, 2 down.
  QPointF objectEnd(const ObjectPtr &o) {
    canvas::DesignView *view = editor->designView();
    // rectOf gives the object's rectangle relative to the root. Adding the root's top-left puts it
    // in view coordinates before it is mapped to content.
    const QRectF r = *view->scene().rectOf(*o);
    return inContent(view, r.topLeft() + view->rootRect().topLeft() + QPointF(0, 2));
  }
  void open() {
    code().toggle();
    ASSERT_TRUE(code().isOpen());
    // Lets the split and the highlight settle before the test measures anything.
    QApplication::processEvents();
  }

  HeldFormatter held;  // outlives the editor, which may be told to use it
  // Like `held`, declared before `editor`, so it is destroyed after the editor.
  platform::TaskRunner tasks;
  QTemporaryDir dir;
  test::FakeUI ui;
  std::shared_ptr<GuiEditor> editor;
  std::vector<ObjectPtr> callbacks;
};

TEST_F(GuiCodeViewTest, ClosedViewFollowsNothingAndOpeningLinksTheSelectionAtOnce) {
  EXPECT_FALSE(code().isOpen());
  // While closed, the splitter holds only the design.
  EXPECT_EQ(code().split()->count(), 1);
  editor->SelectWidget(child(5));
  // A selection made while the pane is closed shows no line.
  EXPECT_FALSE(code().joinLine()->isVisible());

  // Opening links the code only: the workspace hears of no new selection (it
  // would switch the palette tab).
  const std::size_t told = callbacks.size();
  open();
  EXPECT_EQ(callbacks.size(), told);
  const QList<int> sizes = code().split()->sizes();
  ASSERT_EQ(sizes.size(), 2);
  // The two panes are split evenly, allowing two pixels for rounding.
  EXPECT_LE(std::abs(sizes[0] - sizes[1]), 2) << sizes[0] << " " << sizes[1] << " " << code().codeView()->minimumWidth();
  EXPECT_EQ(grid()->text(), QString::fromUtf8(tarvex::test::readFile(dir.filePath("main.gui.go"))));
  // The unnamed second button of the root is linked to its own row at once.
  EXPECT_EQ(highlighted(), "widget.NewButton(\"Second\", func() {}),");
  ASSERT_TRUE(code().joinLine()->isVisible());
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(child(5)));
  // The code end sits at the top of the highlighted row, in content coordinates, and left of the
  // code view's right edge.
  EXPECT_EQ(code().joinLine()->codeEnd().y(), inContent(grid(), QPointF(0, grid()->rowTop(*grid()->highlightRow()))).y());
  EXPECT_LT(code().joinLine()->codeEnd().x(), inContent(code().codeView(), QPointF(code().codeView()->width(), 0)).x());
}

TEST_F(GuiCodeViewTest, SelectionsMoveTheHighlightAndTheBackdropHidesIt) {
  open();
  editor->SelectWidget(child(0));  // named "title"
  EXPECT_EQ(highlighted(), "g.title = widget.NewLabel(\"Hello\")");
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(child(0)));
  editor->SelectWidget(child(6));  // named "ok": the first row holding "g.ok" is okay's
  EXPECT_EQ(highlighted(), "g.okay = widget.NewButton(\"Okay\", func() {})");
  // The root itself links to the row that builds it.
  editor->SelectWidget(editor->RootObject());
  EXPECT_EQ(highlighted(), "return container.NewVBox(");
  EXPECT_TRUE(code().joinLine()->isVisible());
  // Clearing the selection removes both the highlight and the line.
  editor->clearSelection();
  EXPECT_EQ(grid()->highlightRow(), std::nullopt);
  EXPECT_FALSE(code().joinLine()->isVisible());
}

TEST_F(GuiCodeViewTest, TheLineFollowsTheObjectWhenTheDesignChanges) {
  open();
  editor->SelectWidget(child(5));
  const ObjectPtr second = child(5);
  const QPointF before = code().joinLine()->objectEnd();
  // Removing First, which sits above Second, moves Second up. The selection stays, and the line's
  // end follows it without any reselection.
  ASSERT_FALSE(editor->document().remove(child(2)));  // "First", above it
  EXPECT_EQ(editor->current(), second);
  EXPECT_LT(code().joinLine()->objectEnd().y(), before.y());
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(second));
}

// Records the regions a widget paints, in the coordinates of `to`.
class PaintRecorder : public QObject {
 public:
  // Installs itself as the widget's event filter. Regions are translated by the widget's offset
  // inside `to`, so regions from the design and the code widgets compare in one coordinate space.
  PaintRecorder(QWidget *w, QWidget *to) : widget_(w), to_(to) { w->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint)
      painted += static_cast<QPaintEvent *>(e)->region().translated(widget_->mapTo(to_, QPoint(0, 0)));
    // Returning false lets the widget paint as usual.
    return false;
  }

 private:
  QWidget *widget_, *to_;
};

TEST_F(GuiCodeViewTest, ShowingMovingOrHidingTheLineRepaintsOnlyItsSpan) {
  open();
  editor->SelectWidget(child(5));
  JoinLine *line = code().joinLine();
  // The line is hidden and 50 ms are waited out, so pending paints finish before recording starts.
  line->hide();
  QTest::qWait(50);
  PaintRecorder design(editor->designView(), editor->Content()), codeView(grid(), editor->Content());
  // The line's expected geometry: the box around its two ends, grown by 3 pixels on each side.
  const auto spanOf = [](QPointF a, QPointF b) { return QRectF(a, b).normalized().toAlignedRect().adjusted(-3, -3, 3, 3); };
  struct Step {
    const char *what;
    QPointF from, to;
    bool hide;
  };
  const QPointF start = line->codeEnd(), end = line->objectEnd();
  // Shown first; then moved 20 down at the code end and 5 right at the object end; then hidden
  // with the same ends, so the hide's span equals the move's.
  const Step steps[] = {
      {"shown", start, end, false},
      {"moved", start + QPointF(0, 20), end + QPointF(5, 0), false},
      {"hidden", start + QPointF(0, 20), end + QPointF(5, 0), true},
  };
  QRect previous;
  for (const Step &step : steps) {
    design.painted = codeView.painted = QRegion();
    if (step.hide) line->hide();
    else line->place(step.from, step.to, Qt::red);
    QTest::qWait(50);
    const QRect span = spanOf(step.from, step.to);
    EXPECT_EQ(line->isVisible(), !step.hide) << step.what;
    if (!step.hide) {
      EXPECT_EQ(line->geometry(), span) << step.what;
    }
    // Each step may repaint its own span and the one the line left. Anything painted outside those
    // counts as a needless repaint.
    const QRegion allowed = QRegion(span) + previous;
    EXPECT_FALSE(design.painted.isEmpty()) << step.what;  // the line lies over the design
    EXPECT_TRUE((design.painted - allowed).isEmpty()) << step.what;
    EXPECT_TRUE((codeView.painted - allowed).isEmpty()) << step.what;
    previous = span;
  }
}

TEST_F(GuiCodeViewTest, TheLineFollowsAModeSwitchAndADragOfTheDesktopWindow) {
  open();
  editor->SelectWidget(child(5));
  const QPointF onPhone = code().joinLine()->objectEnd();
  // Switching to Desktop moves the object, and the line's end moves with it.
  editor->modeSelector()->choose(QStringLiteral("Desktop"));
  QApplication::processEvents();
  EXPECT_NE(code().joinLine()->objectEnd(), onPhone);
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(child(5)));

  // Dragging the window by its title bar moves the object and the line's end with it.
  canvas::DesignView *view = editor->designView();
  const QPointF before = code().joinLine()->objectEnd();
  // 60 pixels in and 8 down from the frame's top-left corner, on its title bar.
  const QPoint title = (view->frameRect().topLeft() + QPointF(60, 8)).toPoint();
  QTest::mousePress(view, Qt::LeftButton, {}, title);
  // The move is built by hand so it carries the held left button. The window and the line's end
  // then move by exactly (-30, 25).
  QMouseEvent drag(QEvent::MouseMove, title + QPoint(-30, 25), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(view, &drag);
  QTest::mouseRelease(view, Qt::LeftButton, {}, title + QPoint(-30, 25));
  EXPECT_EQ(code().joinLine()->objectEnd(), before + QPointF(-30, 25));
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(child(5)));
}

TEST_F(GuiCodeViewTest, TappingACodeRowSelectsTheObjectCreatedThere) {
  open();
  // 30 pixels into the code and 3 below the top of the First button's row.
  const QPoint firstButton(grid()->gutterWidth() + 30, grid()->rowTop(rowStarting("widget.NewButton(\"First\"")) + 3);
  QTest::mouseClick(grid(), Qt::LeftButton, {}, firstButton);
  EXPECT_EQ(editor->current(), child(2));
  EXPECT_EQ(editor->designView()->selected(), child(2).get());
  ASSERT_FALSE(callbacks.empty());
  EXPECT_EQ(callbacks.back(), child(2));
  EXPECT_EQ(highlighted(), "widget.NewButton(\"First\", func() {}),");

  // The first row, a comment, selects nothing.
  const std::size_t before = callbacks.size();
  // Row 0 is a comment in the generated code. Tapping it leaves the selection and the callbacks as
  // they were.
  QTest::mouseClick(grid(), Qt::LeftButton, {}, QPoint(grid()->gutterWidth() + 5, 3));
  EXPECT_EQ(editor->current(), child(2));
  EXPECT_EQ(callbacks.size(), before);
}

TEST_F(GuiCodeViewTest, ASaveRebuildsTheViewFromTheNewCode) {
  open();
  editor->SelectWidget(child(2));
  // A save replaces the CodeView widget, so the old pointer is kept only to compare with.
  CodeView *old = code().codeView();
  ASSERT_FALSE(editor->document().rename(child(2), "first"));
  ASSERT_FALSE(editor->Save());
  EXPECT_NE(code().codeView(), old);
  EXPECT_EQ(grid()->text(), QString::fromUtf8(tarvex::test::readFile(dir.filePath("main.gui.go"))));
  EXPECT_TRUE(grid()->text().contains("g.first = widget.NewButton(\"First\""));
  // The renamed button now has its own g.first row, and the highlight lands on it.
  EXPECT_EQ(highlighted(), "g.first = widget.NewButton(\"First\", func() {})");
  EXPECT_EQ(code().split()->count(), 2);
}

// The open view follows each change of the design, not only saves: a deleted
// widget's code goes at once, and tapping where it was selects only what the
// design still holds.
TEST_F(GuiCodeViewTest, TheViewFollowsEachChangeOfTheDesign) {
  open();
  const ObjectPtr first = child(2), second = child(5);
  editor->SelectWidget(first);
  // Found before the removal, so the tap below lands where First's code used to be.
  const int firstRow = rowStarting("widget.NewButton(\"First\"");
  ASSERT_FALSE(editor->document().remove(first));
  // Regeneration and formatting run in the background, so the test waits up to 20 s for First to
  // disappear.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grid()->text().contains("\"First\""); }, 20000));
  // Exactly what a save would write now.
  const WindowCode expected = windowCode(editor->window(), "main", &guibuilder::defaultGoFormatter());
  ASSERT_FALSE(expected.formatError);
  EXPECT_EQ(grid()->text().toStdString(), expected.text);
  EXPECT_EQ(highlighted(), "return container.NewVBox(");  // the selection passed to the container
  // Tapping First's old row selects whatever the new code has there, never the removed button.
  QTest::mouseClick(grid(), Qt::LeftButton, {}, QPoint(grid()->gutterWidth() + 30, grid()->rowTop(firstRow) + 3));
  ASSERT_TRUE(editor->current());
  EXPECT_NE(editor->current(), first);
  EXPECT_TRUE(editor->document().contains(*editor->current()));
  QTest::mouseClick(grid(), Qt::LeftButton, {},
                    QPoint(grid()->gutterWidth() + 30, grid()->rowTop(rowStarting("widget.NewButton(\"Second\"")) + 3));
  EXPECT_EQ(editor->current(), second);

  // A window setting reaches makeWindow; several changes at once give the last code only.
  QSignalSpy followed(&code(), &GuiCodeView::codeFollowed);
  ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::Title, vumo::Value(std::string("Draft"))));
  ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::Title, vumo::Value(std::string("Notes"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->text().contains("a.NewWindow(\"Notes\")"); }, 20000));
  // Two quick title changes end in one follow. After the last title appears, 100 ms more are
  // waited so that any late follow would be counted.
  QTest::qWait(100);
  EXPECT_EQ(followed.count(), 1);
  EXPECT_FALSE(grid()->text().contains("Draft"));
  // The saved file is what the view showed.
  const QString shown = grid()->text();
  // Saving after following writes byte for byte what the view showed.
  ASSERT_FALSE(editor->Save());
  EXPECT_EQ(QString::fromUtf8(tarvex::test::readFile(dir.filePath("main.gui.go"))), shown);
}

// Changes made while the code is being formatted wait for it, and are then
// formatted together: one formatting at a time, whatever the rate of changes.
TEST_F(GuiCodeViewTest, ChangesWhileTheCodeIsFormattedAreFormattedTogetherAfterIt) {
  HeldFormatter &formatter = held;
  // Set before opening, so the opening's formatting is the first one held.
  code().setFormatter(formatter);
  open();
  ASSERT_EQ(formatter.held.size(), 1u);
  QSignalSpy followed(&code(), &GuiCodeView::codeFollowed);
  for (const char *title : {"Draft", "Notes", "Final"}) {
    ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::Title, vumo::Value(std::string(title))));
    QApplication::processEvents();
  }
  // Three changes made while one formatting is held start no other formatting.
  EXPECT_EQ(formatter.held.size(), 1u);
  // Releasing the first formatting drops its code, which predates the changes, and starts one
  // formatting of the latest design.
  formatter.release();
  // The first code is dropped; the changes made meanwhile are formatted now.
  ASSERT_EQ(formatter.held.size(), 1u);
  EXPECT_EQ(followed.count(), 0);
  // The second release follows once, with only the Final title.
  formatter.release();
  EXPECT_TRUE(formatter.held.empty());
  EXPECT_EQ(followed.count(), 1);
  EXPECT_TRUE(grid()->text().contains("a.NewWindow(\"Final\")"));
  EXPECT_FALSE(grid()->text().contains("Notes"));
}

// Beside every frame the code keeps a readable width; the design beside it
// scrolls to the whole frame instead.
TEST_F(GuiCodeViewTest, TheCodeKeepsAReadableWidthAndTheDesignScrolls) {
  auto *scroll = editor->Content()->findChild<QScrollArea *>("designScroll");
  ASSERT_TRUE(scroll);
  // For each frame mode, resized to 900 by 500 and opened, the code pane keeps at least the gutter
  // plus kReadableColumns cells of width.
  for (const char *mode : {"Tablet", "Smartphone", "Desktop"}) {
    SCOPED_TRACE(mode);
    editor->modeSelector()->choose(QString::fromLatin1(mode));
    editor->Content()->resize(900, 500);
    open();
    QApplication::processEvents();
    const int readable = grid()->gutterWidth() + GuiCodeView::kReadableColumns * grid()->cellSize().width();
    EXPECT_GE(code().codeView()->width(), readable);
    canvas::DesignView *view = editor->designView();
    const QSize frame = view->minimumSizeHint();
    // The scroll range plus the viewport covers the whole frame in both directions.
    EXPECT_GE(scroll->horizontalScrollBar()->maximum() + scroll->viewport()->width(), frame.width());
    EXPECT_GE(scroll->verticalScrollBar()->maximum() + scroll->viewport()->height(), frame.height());
    // Scrolled to the end, the frame's bottom right corner is in sight.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QPoint corner = view->mapTo(scroll->viewport(), view->frameRect().bottomRight().toPoint());
    EXPECT_TRUE(scroll->viewport()->rect().contains(corner)) << corner.x() << "," << corner.y();
    // Closed again, so the next mode opens afresh.
    code().toggle();
  }
  // The editor asks for less room than the frame: a small window still shows it, scrolled.
  editor->modeSelector()->choose(QStringLiteral("Smartphone"));
  QApplication::processEvents();
  // The content asks for less height than the Smartphone frame, so a short window can still show
  // it by scrolling.
  EXPECT_LT(editor->Content()->minimumSizeHint().height(), editor->designView()->frameRect().height());
}

TEST_F(GuiCodeViewTest, ClosingDropsTheViewAndTheLine) {
  open();
  editor->SelectWidget(child(5));
  // Closing goes back to one pane and hides the line; later selections keep it hidden.
  code().toggle();
  EXPECT_FALSE(code().isOpen());
  EXPECT_EQ(code().split()->count(), 1);
  EXPECT_FALSE(code().joinLine()->isVisible());
  editor->SelectWidget(child(2));
  EXPECT_FALSE(code().joinLine()->isVisible());
  // The button opens it again.
  code().button()->click();
  EXPECT_TRUE(code().isOpen());
  EXPECT_EQ(highlighted(), "widget.NewButton(\"First\", func() {}),");
}

TEST_F(GuiCodeViewTest, ScrollingKeepsTheLineOnTheHighlightedRow) {
  // A short editor puts the ok row below the fold, so the code has room to scroll.
  editor->Content()->resize(1200, 260);
  open();
  editor->SelectWidget(child(6));  // a row below the fold of a short view
  const QPointF before = code().joinLine()->codeEnd();
  QScrollBar *bar = code().codeView()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 40);
  bar->setValue(40);
  // Scrolling by 40 lifts the code end by exactly 40, while the object end stays put.
  EXPECT_EQ(code().joinLine()->codeEnd().y(), before.y() - 40);
  EXPECT_EQ(code().joinLine()->codeEnd().y(), inContent(grid(), QPointF(0, grid()->rowTop(*grid()->highlightRow()))).y());
  EXPECT_EQ(code().joinLine()->objectEnd(), objectEnd(child(6)));
}

TEST_F(GuiCodeViewTest, ExplainIsDisabledWithoutAnAssistant) {
  open();
  // Without an assistant the menu still has its only entry, Explain..., but it is disabled.
  std::unique_ptr<QMenu> menu(code().contextMenu(QPoint(10, 10), grid()));
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Explain...");
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

TEST_F(GuiCodeViewTest, ExplainAsksOffTheUiThreadWithTheColumnInTheCode) {
  FakeAssistant assistant(QStringLiteral("It makes a <b>button</b>."));
  ui.assistant = &assistant;
  open();
  std::unique_ptr<QMenu> menu(code().contextMenu(QPoint(10, 10), grid()));
  EXPECT_TRUE(menu->actions()[0]->isEnabled());

  const int row = rowStarting("widget.NewButton(\"Second\"");
  const QSize cell = grid()->cellSize();
  // 10 cells and 1 pixel past the gutter, 2 pixels below the row top. That is column 10 of that
  // row, which is what the assistant receives.
  const QPoint tap(grid()->gutterWidth() + 10 * cell.width() + 1, grid()->rowTop(row) + 2);
  QSignalSpy finished(&code(), &GuiCodeView::explainFinished);
  code().showExplain(tap);
  ASSERT_TRUE(finished.wait(10000));
  ASSERT_EQ(assistant.asked.size(), 1u);
  // The assistant gets the whole grid text and is called off the UI thread.
  EXPECT_EQ(assistant.asked[0].code, grid()->text());
  EXPECT_EQ(assistant.asked[0].row, row);
  EXPECT_EQ(assistant.asked[0].column, 10);
  EXPECT_NE(assistant.thread, QThread::currentThread());
  // The answer is shown once, in an information dialog titled Explaining, with its text untouched.
  ASSERT_EQ(ui.dialogs.calls.size(), 1);
  EXPECT_EQ(ui.dialogs.calls[0].kind, tarvex::test::FakeDialogs::Kind::Information);
  EXPECT_EQ(ui.dialogs.calls[0].title, "Explaining");
  EXPECT_EQ(ui.dialogs.calls[0].message, "It makes a <b>button</b>.");
}

TEST_F(GuiCodeViewTest, AnExplainErrorGoesToTheErrorDialogAndTheLog) {
  FakeAssistant assistant(platform::Error(QStringLiteral("out of bounds on explanation request")));
  ui.assistant = &assistant;
  open();
  platform::StandardLogCapture log;
  QSignalSpy finished(&code(), &GuiCodeView::explainFinished);
  // The tap lies 30 rows past the last row, and the row is passed on as it is. The assistant's
  // error becomes the error dialog's title and one ERR line in the standard log.
  code().showExplain(QPoint(grid()->gutterWidth() + 1, grid()->rowTop(grid()->rowCount() + 30)));
  ASSERT_TRUE(finished.wait(10000));
  ASSERT_EQ(assistant.asked.size(), 1u);
  EXPECT_EQ(assistant.asked[0].row, grid()->rowCount() + 30);
  ASSERT_EQ(ui.dialogs.calls.size(), 1);
  EXPECT_EQ(ui.dialogs.calls[0].kind, tarvex::test::FakeDialogs::Kind::Error);
  EXPECT_EQ(ui.dialogs.calls[0].title, "out of bounds on explanation request");
  EXPECT_EQ(log.lines(), QStringList{"ERR out of bounds on explanation request"});
}

TEST_F(GuiCodeViewTest, ClosingTheEditorCancelsItsQuestion) {
  FakeAssistant assistant(QStringLiteral("Too late."));
  // The assistant holds its answer until it is cancelled.
  assistant.hold = true;
  ui.assistant = &assistant;
  open();
  QPointer<GuiCodeView> view(&code());
  QSignalSpy finished(view.data(), &GuiCodeView::explainFinished);
  code().showExplain(QPoint(grid()->gutterWidth() + 1, grid()->rowTop(0) + 2));
  // Waits until the worker has the question; the lock matches the one taken in Explain.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    std::lock_guard lock(assistant.mutex);
    return !assistant.asked.empty();
  }));
  // Dropping the only editor reference destroys the code pane, as the null QPointer shows. The
  // held question must then be cancelled and return within 10 s.
  editor.reset();
  ASSERT_FALSE(view);
  ASSERT_TRUE(QTest::qWaitFor([&] { return assistant.returned.load(); }, 10000));
  EXPECT_TRUE(assistant.cancelled);
  // Once the runner is idle and events are processed, neither a dialog nor explainFinished may
  // appear.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tasks.running().isEmpty(); }, 5000));
  QApplication::processEvents();
  EXPECT_TRUE(ui.dialogs.calls.isEmpty());
  EXPECT_TRUE(finished.isEmpty());
}

TEST(GuiCodeViewUri, AFileWithoutTheEndingLogsAndStaysClosed) {
  guibuilder::InitOnce();
  QTemporaryDir dir;
  // A valid window saved under a name without .gui.json. The editor opens, but the code pane can't
  // derive its Go file, so it logs the exact reason and stays closed.
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("plain.json"), test::kNotesWindow));
  test::FakeUI ui;
  auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath("plain.json")), ui);
  ASSERT_TRUE(made.ok());
  platform::ErrorLogCapture log;
  made.value()->codeView()->toggle();
  EXPECT_FALSE(made.value()->codeView()->isOpen());
  EXPECT_EQ(log.lines(), QStringList{"Failed to get code URI: Failed to find extension: .gui.json"});
}

}  // namespace
}  // namespace tarvex::editors
