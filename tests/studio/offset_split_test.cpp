// The split whose divider sits at a fraction of its width.
#include "studio/offset_split.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace tarvex::studio {
namespace {

class OffsetSplitTest : public testing::Test {
 protected:
  void SetUp() override {
    leading = new QWidget;
    trailing = new QWidget;
    // What needs the room lies deeper, as the code view in an editor does.
    auto *column = new QHBoxLayout(trailing);
    inner = new QWidget;
    column->addWidget(inner);
    split = std::make_unique<OffsetSplit>(leading, trailing, 0.27);
    split->resize(545, 300);
    split->show();
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  int leadingWidth() const { return split->sizes().value(0); }
  int atOffset() const { return int(std::lround((split->width() - split->handleWidth()) * split->Offset())); }

  QWidget *leading = nullptr;
  QWidget *trailing = nullptr;
  QWidget *inner = nullptr;
  std::unique_ptr<OffsetSplit> split;
};

// A side that needs more room than the offset leaves pushes the divider; once
// it needs less again (the code view beside a design closed), the divider
// goes back to the offset, not only at the next resize of the window.
TEST_F(OffsetSplitTest, TheDividerGoesBackToTheOffsetWhenASideNeedsLessRoom) {
  ASSERT_EQ(leadingWidth(), atOffset());

  inner->setMinimumWidth(450);
  settle();
  EXPECT_LE(leadingWidth(), split->width() - split->handleWidth() - 450);
  EXPECT_DOUBLE_EQ(split->Offset(), 0.27);  // the user didn't move it

  inner->setMinimumWidth(0);
  settle();
  EXPECT_EQ(leadingWidth(), atOffset());

  // The same when the split was resized while the side needed the room.
  split->resize(700, 300);
  settle();
  inner->setMinimumWidth(450);
  settle();
  split->resize(545, 300);
  settle();
  EXPECT_LE(leadingWidth(), split->width() - split->handleWidth() - 450);
  inner->setMinimumWidth(0);
  settle();
  EXPECT_EQ(leadingWidth(), atOffset());
}

}  // namespace
}  // namespace tarvex::studio
