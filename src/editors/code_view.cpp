/*
 * Turns Go source text into rows of fixed-width character cells, colours them, and paints them
 * with line numbers inside a scroll area. newCodePreview reads the file and hands the text to
 * CodeGrid::setText. setText calls highlightGoRows, which splits the text into GridRows, expands
 * each line into cells with gridCells, and lets RowHighlighter record coloured runs by cell index.
 * paintEvent then draws each non-blank cell at its fixed column in its run's colour. gridCells and
 * cellStarts must count tabs and surrogate pairs the same way, or runs would land on the wrong
 * cells.
 */
#include "editors/code_view.h"

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/State>
#include <KSyntaxHighlighting/Theme>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "editors/go_highlighting.h"
#include "platform/error_log.h"
#include "platform/storage.h"

namespace tarvex::editors {

namespace ksh = KSyntaxHighlighting;

namespace {

// The theme is looked up by name each time; it is invalid when the repository lacks it, and every
// caller checks isValid before use.
ksh::Theme codeTheme() { return syntaxRepository().theme(QStringLiteral("Solarized Dark")); }

// Forces full alpha so painted text and fills never blend with what lies beneath.
QColor opaque(QColor c) {
  c.setAlpha(255);
  return c;
}

// The cell where each character of a line starts, plus the cell count at the end.
std::vector<int> cellStarts(const QString &line) {
  // One entry more than the line has characters, so the end of a format that reaches the line's
  // end (offset + length == size) can be looked up; for "\tab" the result is {0, 4, 5, 6}.
  std::vector<int> starts(std::size_t(line.size()) + 1);
  int cell = 0;
  for (int i = 0; i < line.size(); ++i) {
    starts[std::size_t(i)] = cell;
    const QChar c = line.at(i);
    if (c == QLatin1Char('\t')) {
      cell += kGridTabWidth;
    } else if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
      // The low surrogate gets the same start as the high one and the cell advances once: for
      // "x😀y" the starts are {0, 1, 1, 2} and the end is 3.
      starts[std::size_t(++i)] = cell;  // the pair shares one cell
      ++cell;
    } else {
      ++cell;
    }
  }
  starts[std::size_t(line.size())] = cell;
  return starts;
}

// Runs the Go definition over the rows one after the other, handing the
// state of each line to the next, and records the coloured runs.
class RowHighlighter : public ksh::AbstractHighlighter {
 public:
  // The State returned for one line is passed into the next, so constructs spanning lines keep
  // their colour.
  void highlight(std::vector<GridRow> &rows) {
    const QColor normal = opaque(QColor::fromRgba(theme().textColor(ksh::Theme::Normal)));
    // Used by applyFormat for formats whose style sets no text colour of its own.
    normal_ = normal;
    ksh::State state;
    for (GridRow &row : rows) {
      row_ = &row;
      // applyFormat is called back from inside highlightLine with offsets into the current line,
      // so row_ and starts_ must point at that line before the call.
      starts_ = cellStarts(row.text);
      state = highlightLine(QStringView(row.text), state);
    }
    // Cleared so a callback outside highlight() finds no row and records nothing.
    row_ = nullptr;
  }

 protected:
  void applyFormat(int offset, int length, const ksh::Format &format) override {
    // Because starts_ holds size + 1 entries, this admits exactly the ranges with offset + length
    // at most the line's length.
    if (!row_ || length <= 0 || offset < 0 || std::size_t(offset) + std::size_t(length) >= starts_.size()) return;
    const int start = starts_[std::size_t(offset)];
    const int end = starts_[std::size_t(offset + length)];
    // A format covering only the high half of a surrogate pair maps to an empty cell range (both
    // halves start at the same cell) and is dropped.
    if (end <= start) return;
    const QColor color = format.hasTextColor(theme()) ? opaque(format.textColor(theme())) : normal_;
    // Runs are appended in the order the highlighter reports them; where runs overlap, cellColor
    // and paintEvent let the later one win.
    row_->runs.push_back({start, end - start, color});
  }

 private:
  GridRow *row_ = nullptr;
  std::vector<int> starts_;
  QColor normal_;
};

}  // namespace

// The number of cells always equals the cell count cellStarts gives for the same line.
std::vector<QString> gridCells(const QString &line) {
  std::vector<QString> cells;
  cells.reserve(std::size_t(line.size()));
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('\t')) {
      for (int k = 0; k < kGridTabWidth; ++k) cells.emplace_back(QLatin1Char(' '));
    } else if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
      // The pair stays one two-character string, so it fills one cell and is drawn as one glyph.
      cells.push_back(line.mid(i, 2));
      ++i;
    } else {
      cells.emplace_back(c);
    }
  }
  return cells;
}

std::vector<GridRow> highlightGoRows(const QString &text) {
  std::vector<GridRow> rows;
  // A trailing line feed gives a final empty row, and empty text gives one empty row.
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    GridRow row;
    row.text = line;
    row.cells = gridCells(line);
    rows.push_back(std::move(row));
  }
  const ksh::Definition go = syntaxRepository().definitionForName(QStringLiteral("Go"));
  const ksh::Theme theme = codeTheme();
  // The rows keep their cells but have no runs, so every cell is painted in the default text
  // colour.
  if (!go.isValid() || !theme.isValid()) {
    platform::logStandard(QStringLiteral("Token error: no Go syntax definition or \"Solarized Dark\" style"));
    return rows;
  }
  RowHighlighter highlighter;
  highlighter.setDefinition(go);
  highlighter.setTheme(theme);
  highlighter.highlight(rows);
  return rows;
}

CodeColors codeColors() {
  const ksh::Theme theme = codeTheme();
  // Four fixed colours take the theme's place, in the same order as the theme-derived ones below.
  if (!theme.isValid()) return {QColor(0x00, 0x2b, 0x36), QColor(0x83, 0x94, 0x96), QColor(0x58, 0x6e, 0x75),
                                QColor(0x07, 0x36, 0x42)};
  return {opaque(QColor::fromRgba(theme.editorColor(ksh::Theme::BackgroundColor))),
          opaque(QColor::fromRgba(theme.textColor(ksh::Theme::Normal))),
          opaque(QColor::fromRgba(theme.editorColor(ksh::Theme::LineNumbers))),
          opaque(QColor::fromRgba(theme.editorColor(ksh::Theme::TextSelection)))};
}

CodeGrid::CodeGrid(QWidget *parent) : QWidget(parent), colors_(codeColors()) {
  setObjectName(QStringLiteral("codeGrid"));
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics fm(font());
  // Cell width comes from the advance of 'M' and height from the line height; both are at least 1,
  // so the divisions in cellAt and paintEvent never divide by zero.
  cell_ = QSize(qMax(1, fm.horizontalAdvance(QLatin1Char('M'))), qMax(1, fm.height()));
  // paintEvent fills the whole exposed rectangle itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Starts with one empty row and a matching size.
  setText(QString());
}

void CodeGrid::setText(const QString &text) {
  text_ = text;
  rows_ = highlightGoRows(text);
  maxCells_ = 0;
  for (const GridRow &row : rows_) maxCells_ = qMax(maxCells_, int(row.cells.size()));
  // A row number from the old text need not point at the same code in the new one.
  highlight_.reset();
  updateGeometry();
  // The grid never scrolls itself, so it must take its full content size at once.
  resize(sizeHint());
  update();
}

int CodeGrid::gutterWidth() const {
  // One cell per digit plus one spare: 120 rows give 3 digits and a 4-cell gutter, and the spare
  // cell is the gap left of the code.
  const int digits = int(QString::number(qMax(1, rowCount())).size());
  return (digits + 1) * cell_.width();
}

QPoint CodeGrid::cellAt(QPoint pos) const {
  // Integer division: a point above the grid gives row -1, and a point in the gutter gives column
  // 0.
  const int row = pos.y() < 0 ? -1 : pos.y() / cell_.height();
  const int x = pos.x() - gutterWidth();
  const int column = x < 0 ? 0 : x / cell_.width();
  return {column, row};
}

QColor CodeGrid::cellColor(int row, int cell) const {
  if (row < 0 || row >= rowCount()) return colors_.text;
  QColor color = colors_.text;
  // All runs are checked and the last covering the cell wins, matching paintEvent.
  for (const CellRun &run : rows_[std::size_t(row)].runs) {
    if (cell >= run.start && cell < run.start + run.length) color = run.color;
  }
  return color;
}

void CodeGrid::setHighlightRow(std::optional<int> row) {
  // An unchanged row triggers no repaint.
  if (row == highlight_) return;
  highlight_ = row;
  update();
}

QRect CodeGrid::highlightRect() const {
  if (!highlight_) return {};
  return QRect(0, rowTop(*highlight_), sizeHint().width(), cell_.height());
}

QSize CodeGrid::sizeHint() const {
  // One spare cell column past the longest row; the height is at least one row even with no rows.
  return QSize(gutterWidth() + (maxCells_ + 1) * cell_.width(), qMax(1, rowCount()) * cell_.height());
}

void CodeGrid::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  p.fillRect(event->rect(), colors_.background);
  if (highlight_) p.fillRect(highlightRect(), colors_.selection);
  const QFontMetrics fm(font());
  const int firstRow = qMax(0, event->rect().top() / cell_.height());
  // Only rows touching the exposed rectangle are drawn, and lastRow is clamped to the last real
  // row.
  const int lastRow = qMin(rowCount() - 1, event->rect().bottom() / cell_.height());
  const int gutter = gutterWidth();
  for (int r = firstRow; r <= lastRow; ++r) {
    const int top = rowTop(r);
    const int baseline = top + fm.ascent();
    p.setPen(colors_.lineNumbers);
    // The line number is right-aligned in the gutter minus its spare cell.
    p.drawText(QRect(0, top, gutter - cell_.width(), cell_.height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(r + 1));
    const GridRow &row = rows_[std::size_t(r)];
    // Colours per cell, then one drawText per cell so every character sits in its cell.
    std::vector<QColor> colors(row.cells.size(), colors_.text);
    for (const CellRun &run : row.runs) {
      // Bounded by the cell count, so a run reaching past the row's cells writes nothing out of
      // range.
      for (int c = run.start; c < run.start + run.length && c < int(colors.size()); ++c) colors[std::size_t(c)] = run.color;
    }
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const QString &ch = row.cells[c];
      // Blank cells, including expanded tabs, need nothing drawn because the background is already
      // filled.
      if (ch == QLatin1String(" ")) continue;
      p.setPen(colors[c]);
      // Each cell is drawn at its own column, so a glyph wider or narrower than the cell does not
      // shift the ones after it.
      p.drawText(QPoint(gutter + int(c) * cell_.width(), baseline), ch);
    }
  }
}

void CodeGrid::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    emit tapped(event->pos());
  } else if (event->button() == Qt::RightButton) {
    emit secondaryTapped(event->pos());
  }
  // Accepted for every button, so no press passes on to the parent.
  event->accept();
}

CodeView::CodeView(QWidget *parent) : QScrollArea(parent), grid_(new CodeGrid) {
  setObjectName(QStringLiteral("codeView"));
  setWidget(grid_);
  // With minimumSizeHint equal to sizeHint, the area can stretch the grid but never shrink it
  // below its content, so scroll bars appear instead.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  QPalette pal = palette();
  // The area around a grid smaller than the viewport shows the code background.
  pal.setColor(QPalette::Window, codeColors().background);
  setPalette(pal);
  viewport()->setAutoFillBackground(true);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CodeView::scrolled);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CodeView::scrolled);
}

// The file's bytes are decoded as UTF-8; if the read fails, the view stays empty and loaded()
// stays false.
CodeView *newCodePreview(const platform::Address &codeFile, QWidget *parent) {
  auto *view = new CodeView(parent);
  const platform::Result<QByteArray> data = platform::storage::readAll(codeFile);
  if (!data.ok()) return view;
  view->grid_->setText(QString::fromUtf8(data.value()));
  view->loaded_ = true;
  return view;
}

}  // namespace tarvex::editors
