#pragma once

#include <QLayout>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace tarvex::studio {

// Below this window width the workspace takes its compact arrangement.
inline constexpr int kCompactBelowWidth = 720;
inline bool isCompactWidth(int width) { return width < kCompactBelowWidth; }
// The smallest workspace: 540 wide, the banner and 100 more high.
QSize workspaceMinSize(int bannerMinHeight);
// The home page's padding on each side for a size: 100, or 20 when narrower
// than 720 or lower than 620.
int homeInset(const QSize &size);

// A container that holds at most one widget, filling it. Setting another
// widget hides the previous one and keeps it as a child; a widget held by
// another slot is taken from there first.
class SingleSlot : public QWidget {
  Q_OBJECT
 public:
  explicit SingleSlot(QWidget *parent = nullptr);
  QWidget *held() const { return held_; }
  void set(QWidget *widget);
  // Stops holding `widget` (hidden, still a child); nothing when not held.
  void take(QWidget *widget);
  void clear() { take(held_); }

 private:
  QPointer<QWidget> held_;
};

// Lays out the workspace: the banner across the top, the divider under it
// and `root` below. At a width under 720 `root` shows the editor stack alone
// (the compact arrangement); otherwise the main split, with the editor stack
// back in `body`. After every pass `layoutMobile` learns which it was.
// The widgets it is given are its items; the layout works on its fields.
class TarvexLayout : public QLayout {
  Q_OBJECT
 public:
  TarvexLayout(QWidget *top, QWidget *editor, QWidget *mainUI, QWidget *divider, SingleSlot *root, SingleSlot *body,
               std::function<void(bool)> layoutMobile, QWidget *parent = nullptr);
  ~TarvexLayout() override;

  void setGeometry(const QRect &rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void addItem(QLayoutItem *item) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override { return items_.size(); }

 private:
  void layoutCompact(const QSize &size);

  QPointer<QWidget> top_, editor_, mainUI_, divider_;
  QPointer<SingleSlot> root_, body_;
  std::function<void(bool)> layoutMobile_;
  QList<QLayoutItem *> items_;
};

// Pads its one widget by the container's size (see homeInset).
class InsetLayout : public QLayout {
  Q_OBJECT
 public:
  explicit InsetLayout(QWidget *parent = nullptr) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
  ~InsetLayout() override;

  void setGeometry(const QRect &rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void addItem(QLayoutItem *item) override;
  QLayoutItem *itemAt(int index) const override { return index == 0 ? item_ : nullptr; }
  QLayoutItem *takeAt(int index) override;
  int count() const override { return item_ ? 1 : 0; }

 private:
  QLayoutItem *item_ = nullptr;
};

// The compact switch: moves the explorer and the palette area between the
// wide holders and the drawer holders and turns the banner's faces (index 0
// wide, 1 compact). A call with the arrangement already in place does nothing.
class CompactSwitch {
 public:
  CompactSwitch(QWidget *leftFull, QWidget *rightFull, QWidget *leftMobile, QWidget *rightMobile,
                QStackedWidget *mLeft, QStackedWidget *mRight);
  void operator()(bool small);
  bool compact() const { return compact_; }

 private:
  QPointer<QWidget> leftFull_, rightFull_, leftMobile_, rightMobile_;
  QPointer<QStackedWidget> mLeft_, mRight_;
  bool compact_ = false;
};

}  // namespace tarvex::studio
