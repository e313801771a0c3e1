#pragma once

// The code view beside the design: the generated Go code in a grid of
// character cells with line numbers, coloured as Go in the "Solarized Dark"
// style, inside a scroll area. One row can be highlighted; primary and
// secondary taps on the grid are reported with their position.

#include <QColor>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/address.h"

namespace tarvex::editors {

// A run of cells of one row in one colour.
struct CellRun {
  int start = 0;
  int length = 0;
  QColor color;
};

// One row of the grid: its cells (a tab takes 4, every other character one)
// and their colours; cells not in a run have the default colour.
struct GridRow {
  QString text;          // as in the file
  std::vector<QString> cells;  // one character (or surrogate pair) per cell, tabs expanded to spaces
  std::vector<CellRun> runs;
};

inline constexpr int kGridTabWidth = 4;

// The cells of a line: tabs take kGridTabWidth blank cells, a surrogate pair one.
std::vector<QString> gridCells(const QString &line);

// Splits the text into rows at line feeds and colours it as Go with the
// highlighter's "Solarized Dark" style, keeping the highlighter's state from
// line to line (so raw strings and comments across lines stay coloured).
// Without the Go definition "Token error" is written to the standard log and
// the rows stay uncoloured.
std::vector<GridRow> highlightGoRows(const QString &text);

// The colours of the code view: the style's background, its normal text,
// the line numbers and the highlighted row.
struct CodeColors {
  QColor background;
  QColor text;
  QColor lineNumbers;
  QColor selection;
};
CodeColors codeColors();

// The grid itself: no scrolling of its own; its size is its content's.
class CodeGrid : public QWidget {
  Q_OBJECT
 public:
  explicit CodeGrid(QWidget *parent = nullptr);

  void setText(const QString &text);
  const QString &text() const { return text_; }
  QStringList rows() const { return text_.split(QLatin1Char('\n')); }
  int rowCount() const { return int(rows_.size()); }
  const GridRow &row(int r) const { return rows_.at(std::size_t(r)); }

  QSize cellSize() const { return cell_; }
  // Width of the line-number column, in pixels.
  int gutterWidth() const;
  // Top of a row in the grid's coordinates.
  int rowTop(int row) const { return row * cell_.height(); }
  // The cell under a point: row and column, the column counted within the
  // code (the line-number column left out); both may be past the text.
  QPoint cellAt(QPoint pos) const;
  // The colour a cell is painted with.
  QColor cellColor(int row, int cell) const;

  // The highlighted row (the selected object's code), or none.
  void setHighlightRow(std::optional<int> row);
  std::optional<int> highlightRow() const { return highlight_; }
  // The highlight's rectangle in the grid's coordinates (empty when none).
  QRect highlightRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void tapped(QPoint pos);
  void secondaryTapped(QPoint pos);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *) override;

 private:
  QString text_;
  std::vector<GridRow> rows_;
  int maxCells_ = 0;
  QSize cell_;
  CodeColors colors_;
  std::optional<int> highlight_;
};

// The code view: the grid of a code file in a scroll area over the code
// background.
class CodeView : public QScrollArea {
  Q_OBJECT
 public:
  explicit CodeView(QWidget *parent = nullptr);

  CodeGrid *grid() const { return grid_; }
  // Whether the file could be read (else the grid is empty).
  bool loaded() const { return loaded_; }

 signals:
  void scrolled();

 private:
  friend CodeView *newCodePreview(const platform::Address &, QWidget *);
  CodeGrid *grid_;
  bool loaded_ = false;
};

// Builds the code view of a code file; an unreadable file gives an empty one.
CodeView *newCodePreview(const platform::Address &codeFile, QWidget *parent = nullptr);

}  // namespace tarvex::editors
