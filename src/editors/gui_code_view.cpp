/*
 * Shows the generated Go code of the design beside the device preview and links the two.
 * GuiCodeView wraps the device in a splitter under a toggle button; toggle() inserts or deletes a
 * code preview built from the file's code URI. Design changes reach followCode(), which queues one
 * regenerate(). regenerate() formats the window's code asynchronously, using a generation counter
 * so that stale results are dropped. linkPath() highlights the code row of the chosen object, and
 * JoinLine draws a line from that row to the object. Tapping a row selects its object, and the
 * context menu asks the assistant to explain the code.
 */
#include "editors/gui_code_view.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/code_links.h"
#include "editors/gui_save.h"
#include "platform/dialogs.h"
#include "platform/error_log.h"
#include "platform/theme_icons.h"
#include "platform/ui_thread.h"

namespace tarvex::editors {

namespace {

// Two panes side by side.
constexpr char kSplitIconSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M3 5v14h8V5H3zm10 0v14h8V5h-8z" )"
    R"(fill="currentColor"/></svg>)";

// The colour is read in the theme's current variant, so it follows the variant the design is shown
// in.
QColor themeColor(GuiEditorHost &editor, std::string_view name) {
  const model::EditableTheme &theme = editor.document().theme();
  const vumo::Nrgba c = theme.color(name, theme.variant());
  return QColor(c.r, c.g, c.b, c.a);
}

}  // namespace

// A child of the content that lets mouse events through to the widgets beneath. It watches the
// content so it can stay on top, and it stays hidden until it is first placed.
JoinLine::JoinLine(QWidget *content) : QWidget(content) {
  setObjectName(QStringLiteral("joinLine"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  content->installEventFilter(this);
  hide();
}

void JoinLine::place(QPointF codeEnd, QPointF objectEnd, QColor color) {
  // An unchanged, visible line returns early, which avoids resetting the geometry and repainting.
  if (isVisible() && codeEnd == codeEnd_ && objectEnd == objectEnd_ && color == color_) return;
  codeEnd_ = codeEnd;
  objectEnd_ = objectEnd;
  color_ = color;
  // The span with room for the pen: moving the widget repaints where the
  // line was and where it goes.
  const QRect span = QRectF(codeEnd_, objectEnd_).normalized().toAlignedRect().adjusted(-3, -3, 3, 3);
  if (span != geometry()) setGeometry(span);
  raise();
  update();
  show();
}

bool JoinLine::eventFilter(QObject *watched, QEvent *event) {
  // A child added later would stack above the line, so raising here keeps the line on top.
  // Returning false lets the event continue.
  if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
  return false;
}

void JoinLine::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color_, 2));
  // The ends are stored in the content's coordinates, so the painter is shifted by the widget's
  // position.
  p.translate(-pos());
  p.drawLine(codeEnd_, objectEnd_);
}

GuiCodeView::GuiCodeView(GuiEditorHost &editor, QWidget *content, QWidget *device)
    : QObject(content), editor_(editor), content_(content), device_(device) {
  area_ = new QWidget;
  area_->setObjectName(QStringLiteral("deviceArea"));
  auto *column = new QVBoxLayout(area_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 4, 4, 4);
  button_ = new QToolButton;
  button_->setObjectName(QStringLiteral("codeViewButton"));
  button_->setToolTip(QStringLiteral("Show the code"));
  button_->setIcon(platform::svgThemeIcon(kSplitIconSvg));
  button_->setAutoRaise(true);
  connect(button_, &QToolButton::clicked, this, &GuiCodeView::toggle);
  buttons->addWidget(button_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  split_ = new QSplitter(Qt::Horizontal);
  split_->setObjectName(QStringLiteral("codeSplit"));
  // Neither pane can be collapsed to zero width.
  split_->setChildrenCollapsible(false);
  split_->addWidget(device_);
  column->addWidget(split_, 1);

  joinLine_ = new JoinLine(content_);
  // The object end follows the design when the split moves or the canvas is laid out again.
  connect(split_, &QSplitter::splitterMoved, this, [this] { placeJoinLine(); });
  device_->installEventFilter(this);
}

// On a failed code URI this logs the error and returns null, and callers then leave the current
// view as it is.
CodeView *GuiCodeView::buildView() {
  auto code = getCodeURI(editor_.file());
  if (!code.ok()) {
    platform::logError(QStringLiteral("Failed to get code URI"), code.error());
    return nullptr;
  }
  CodeView *view = newCodePreview(code.value());
  CodeGrid *grid = view->grid();
  connect(grid, &CodeGrid::tapped, this, &GuiCodeView::codeTapped);
  connect(grid, &CodeGrid::secondaryTapped, this, [this, grid](QPoint pos) {
    QMenu *menu = contextMenu(pos, grid);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(grid->mapToGlobal(pos));
  });
  connect(view, &CodeView::scrolled, this, &GuiCodeView::placeJoinLine);
  // Never squeezed below a readable width: the design beside it scrolls.
  view->setMinimumWidth(grid->gutterWidth() + kReadableColumns * grid->cellSize().width() +
                        view->verticalScrollBar()->sizeHint().width());
  return view;
}

void GuiCodeView::toggle() {
  if (!code_) {
    CodeView *view = buildView();
    if (!view) return;
    code_ = view;
    split_->insertWidget(0, view);
    // qMax keeps each half at least 1 even when the splitter has not been laid out yet and its
    // width is 0.
    const int half = qMax(2, split_->width()) / 2;
    split_->setSizes({half, half});
    button_->setIcon(platform::themeIcon(QStringLiteral("cancel")));
    button_->setToolTip(QStringLiteral("Hide the code"));
    // Only the code follows the selection: the palettes stay as they are.
    linkPath(editor_.chosen());
    // The file holds the last save; the design may have changed since.
    followCode();
  } else {
    // Deleting the view also removes it from the splitter. Clearing linked_ afterwards makes later
    // placeJoinLine calls do nothing.
    delete code_.data();
    linked_.reset();
    button_->setIcon(platform::svgThemeIcon(kSplitIconSvg));
    button_->setToolTip(QStringLiteral("Show the code"));
    joinLine_->hide();
  }
}

// The new view is built first, so a failure keeps the old one. The pane sizes and the linked
// object carry over.
void GuiCodeView::rebuild() {
  if (!code_) return;
  CodeView *view = buildView();
  if (!view) return;
  const QList<int> sizes = split_->sizes();
  delete code_.data();
  code_ = view;
  split_->insertWidget(0, view);
  split_->setSizes(sizes);
  linkPath(linked_);
  // Code asked for before the save describes the same design.
  ++generation_;
}

void GuiCodeView::followCode() {
  // Many changes within one event-loop turn cause a single queued regenerate.
  if (!code_ || followPosted_) return;
  followPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        followPosted_ = false;
        regenerate();
      },
      Qt::QueuedConnection);
}

void GuiCodeView::regenerate() {
  if (!code_) return;
  // Only one formatting runs at a time. A request made meanwhile sets followAgain_, and its result
  // replaces the pending one.
  if (formatting_) {
    followAgain_ = true;
    return;
  }
  formatting_ = true;
  const int generation = ++generation_;
  const std::string name = guiStem(editor_.file().name()).toStdString();
  windowCodeLater(
      editor_.document().window(), name, formatter_,
      [this, generation](WindowCode code) {
        formatting_ = false;
        if (followAgain_) {
          // The design changed meanwhile: its code replaces this one.
          followAgain_ = false;
          regenerate();
          return;
        }
        // For example, if regenerate takes generation 5 and a rebuild then raises it to 6, the
        // result for 5 is dropped. A result with an error is dropped too.
        if (generation != generation_ || code.error) return;
        showCode(QString::fromStdString(code.text));
      },
      this);
}

void GuiCodeView::showCode(const QString &text) {
  if (!code_) return;
  // The text is set and re-linked only when it differs. A linked object that is no longer in the
  // document loses its highlight, while codeFollowed is emitted in either case.
  if (text != code_->grid()->text()) {
    code_->grid()->setText(text);
    linkPath(linked_ && editor_.document().contains(*linked_) ? linked_ : nullptr);
  }
  emit codeFollowed();
}

void GuiCodeView::linkPath(const vumo::ObjectPtr &obj) {
  if (!code_) return;
  linked_ = obj;
  CodeGrid *grid = code_->grid();
  // The old highlight and line are cleared first, so a null object or a path with no code row
  // leaves nothing marked.
  grid->setHighlightRow(std::nullopt);
  joinLine_->hide();
  if (!obj) return;
  const std::optional<int> row =
      codeRowForPath(grid->rows(), pathToObj(obj, editor_.document().root(), editor_.document().metadata()));
  if (!row) return;
  grid->setHighlightRow(*row);
  placeJoinLine();
}

void GuiCodeView::placeJoinLine() {
  // The line needs the code view, a linked object, a highlighted row and a design view.
  if (!code_ || !linked_ || !code_->grid()->highlightRow()) return;
  canvas::DesignView *view = editor_.designView();
  if (!view) return;
  const QRectF rootRect = view->rootRect();
  QPointF objectEnd;
  if (linked_ == editor_.document().root()) {
    // For the root the end sits inside the padding left of and above the root. For example, a
    // padding of 20 gives the root's top-left plus (-10, -18).
    const qreal padding = rootRect.left() - view->designArea().left();
    objectEnd = rootRect.topLeft() + QPointF(-padding / 2, 2 - padding);
  } else {
    const std::optional<QRectF> rect = view->scene().rectOf(*linked_);
    if (!rect) return;
    // The object's rect is offset by the root's top-left and then moved 2 px down.
    objectEnd = rect->topLeft() + rootRect.topLeft() + QPointF(0, 2);
  }
  CodeGrid *grid = code_->grid();
  const int padding = 4;
  const QPoint rowTop = grid->mapTo(content_, QPoint(0, grid->rowTop(*grid->highlightRow())));
  // The code end is 4 px left of the code's right edge, excluding the scroll bar, at the top of
  // the highlighted row. Both ends are mapped into the content's coordinates, where JoinLine
  // lives.
  const QPoint codeRight = code_->mapTo(content_, QPoint(code_->width() - code_->verticalScrollBar()->sizeHint().width(), 0));
  joinLine_->place(QPointF(codeRight.x() - padding, rowTop.y()), view->mapTo(content_, objectEnd.toPoint()),
                   themeColor(editor_, vumo::theme::color::Primary));
}

void GuiCodeView::codeTapped(QPoint gridPos) {
  if (!code_) return;
  const int row = code_->grid()->cellAt(gridPos).y();
  // A row that maps to no object selects nothing.
  const vumo::ObjectPtr obj = objectAtCodeRow(code_->grid()->rows(), row, editor_.document().root(), editor_.document().metadata());
  if (obj) editor_.SelectWidget(obj);
}

QMenu *GuiCodeView::contextMenu(QPoint gridPos, QWidget *parent) {
  auto *menu = new QMenu(parent);
  // The assistant's icon is the application shell's; without the shell (tests) the item has none.
  const QString icon = QStringLiteral(":/app/ai.svg");
  QAction *explain = menu->addAction(QFile::exists(icon) ? QIcon(icon) : QIcon(), QStringLiteral("Explain..."));
  // The item is disabled when the UI has no assistant.
  explain->setEnabled(editor_.ui().Assistant() != nullptr);
  connect(explain, &QAction::triggered, this, [this, gridPos] { showExplain(gridPos); });
  return menu;
}

void GuiCodeView::showExplain(QPoint gridPos) {
  model::Assistant *assistant = editor_.ui().Assistant();
  if (!code_ || !assistant) return;
  const QPoint cell = code_->grid()->cellAt(gridPos);
  const QString text = code_->grid()->text();
  // The text and cell are copied for the task thread. self guards against this view being deleted
  // before the answer arrives.
  QPointer<GuiCodeView> self(this);
  UI *ui = &editor_.ui();
  explains_.add(tasks_->start(QStringLiteral("explain"), [assistant, text, cell, self,
                                                                ui](const platform::CancelTokenPtr &cancel) {
    platform::Result<QString> answer = assistant->Explain(text, cell.y(), cell.x(), cancel);
    // A cancelled task shows nothing. Otherwise the answer or the error is shown on the UI thread,
    // and explainFinished is emitted in both cases.
    if (cancel->cancelled()) return;
    platform::runOnUiThread([answer = std::move(answer), self, ui] {
      if (!self) return;
      platform::Dialogs *dialogs = ui->Dialogs();
      if (answer.ok()) {
        if (dialogs) dialogs->showInformation(QStringLiteral("Explaining"), answer.value(), ui->Window());
      } else {
        platform::logStandard(QStringLiteral("ERR ") + answer.error().message());
        if (dialogs) dialogs->showError(answer.error(), ui->Window());
      }
      emit self->explainFinished();
    });
  }));
}

bool GuiCodeView::eventFilter(QObject *watched, QEvent *event) {
  // A resize or move of the device repositions the line, and the event still passes on.
  if (watched == device_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeJoinLine();
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvex::editors
