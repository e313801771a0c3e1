#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editors/code_view.h"
#include "platform/error_log.h"
#include "test_support.h"

namespace tarvex::editors {
namespace {

// The colour of the cell where `needle` starts in the row.
QColor colorOf(const CodeGrid &grid, int row, const QString &needle) {
  const std::vector<QString> cells = grid.row(row).cells;
  QString joined;
  for (const QString &c : cells) joined += c.size() == 1 ? c : QStringLiteral("?");
  const int cell = int(joined.indexOf(needle));
  EXPECT_GE(cell, 0) << needle.toStdString();
  return grid.cellColor(row, cell);
}

TEST(CodeGrid, CellsCountTabsAsFourAndCharactersAsOne) {
  EXPECT_EQ(gridCells("\tx").size(), 5u);
  EXPECT_EQ(gridCells("\tx")[4], "x");
  EXPECT_EQ(gridCells(QString::fromUtf8("h\xc3\xa9\xf0\x9f\x98\x80!")).size(), 4u);  // é and an emoji are one cell each
  EXPECT_EQ(gridCells(QString::fromUtf8("\xf0\x9f\x98\x80!"))[1], "!");
  EXPECT_TRUE(gridCells("").empty());
}

TEST(CodeGrid, ColoursGoKeepingStateAcrossLines) {
  CodeGrid grid;
  grid.setText("package main\n"
               "\n"
               "var s = `first\n"
               "func notCode() {}\n"
               "`\n"
               "/* open\n"
               "var stillComment = 1\n"
               "*/\n"
               "func f() {}\n");
  ASSERT_EQ(grid.rowCount(), 10);
  const QColor keyword = colorOf(grid, 0, "package");
  const QColor string = colorOf(grid, 2, "first");
  const QColor comment = colorOf(grid, 5, "open");
  EXPECT_NE(keyword, string);
  EXPECT_NE(string, comment);
  // Inside the raw string and the block comment, keywords take the string's and the comment's colour.
  EXPECT_EQ(colorOf(grid, 3, "func"), string);
  EXPECT_EQ(colorOf(grid, 6, "var"), comment);
  // After them, code is code again.
  EXPECT_EQ(colorOf(grid, 8, "func"), keyword);
  EXPECT_EQ(keyword.alpha(), 255);
}

TEST(CodeGrid, TokensAfterWideCharactersStartInTheirCell) {
  CodeGrid grid;
  grid.setText(QString::fromUtf8("x := \"h\xc3\xa9llo \xf0\x9f\x98\x80\" // note\n\ty := 1 // two"));
  const QColor comment = colorOf(grid, 0, "// note");
  const QColor string = colorOf(grid, 0, "llo");
  EXPECT_NE(comment, string);
  // The cell right before the comment is the blank after the string, the one before that the closing quote.
  const int commentCell = int(grid.row(0).cells.size()) - 7;
  EXPECT_EQ(grid.cellColor(0, commentCell), comment);
  EXPECT_EQ(grid.cellColor(0, commentCell - 2), string);
  EXPECT_EQ(colorOf(grid, 1, "// two"), comment);
  EXPECT_EQ(grid.row(1).cells.at(4), "y");
}

TEST(CodeGrid, CellsAreCountedWithoutTheLineNumbers) {
  CodeGrid grid;
  QStringList lines;
  for (int i = 0; i < 120; ++i) lines << "// row";
  grid.setText(lines.join('\n'));
  const QSize cell = grid.cellSize();
  EXPECT_EQ(grid.gutterWidth(), 4 * cell.width());  // three digits and a blank
  EXPECT_EQ(grid.cellAt(QPoint(grid.gutterWidth() + 2 * cell.width() + 1, 5 * cell.height() + 1)), QPoint(2, 5));
  EXPECT_EQ(grid.cellAt(QPoint(1, 1)), QPoint(0, 0));  // a tap on a line number is column 0
  EXPECT_EQ(grid.rowTop(7), 7 * cell.height());
  EXPECT_TRUE(grid.highlightRect().isEmpty());
  grid.setHighlightRow(3);
  EXPECT_EQ(grid.highlightRect(), QRect(0, 3 * cell.height(), grid.sizeHint().width(), cell.height()));
}

TEST(CodeView, AnUnreadableFileGivesAnEmptyView) {
  QTemporaryDir dir;
  const QString path = dir.filePath("main.gui.go");
  CodeView *missing = newCodePreview(platform::Address::fromPath(path));
  EXPECT_FALSE(missing->loaded());
  EXPECT_EQ(missing->grid()->text(), "");
  delete missing;
  ASSERT_TRUE(tarvex::test::writeFile(path, "package main\n"));
  CodeView *view = newCodePreview(platform::Address::fromPath(path));
  EXPECT_TRUE(view->loaded());
  EXPECT_EQ(view->grid()->text(), "package main\n");
  EXPECT_EQ(view->grid()->rowCount(), 2);
  delete view;
}

}  // namespace
}  // namespace tarvex::editors
