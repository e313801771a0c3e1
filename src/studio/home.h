#pragma once

#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>

#include "platform/address.h"
#include "platform/image_resource.h"
#include "studio/recent.h"

class QPropertyAnimation;

namespace tarvex::studio {

class WorkspaceHost;

// The home page over the workspace, and the layout of the landing container
// that holds both: everything fills the container, and while the home page
// is hidden it stays out of sight on the left.
class HomeOverlay : public QLayout {
  Q_OBJECT
 public:
  explicit HomeOverlay(QWidget *parent = nullptr);
  ~HomeOverlay() override;

  // Slides the home page out to the left (300 ms), or moves it there at once
  // while it isn't shown yet; nothing when hidden already.
  void hideHome();
  // Re-reads the recent list, then slides the home page back; nothing when shown.
  void showHome();
  bool hidden() const { return hidden_; }

  QPointer<QWidget> overlay;      // the page that slides
  std::function<void()> refresh;  // re-reads the recent list and redraws the grid

  void setGeometry(const QRect &rect) override;
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  void addItem(QLayoutItem *item) override { items_.append(item); }
  QLayoutItem *itemAt(int index) const override { return items_.value(index); }
  QLayoutItem *takeAt(int index) override;
  int count() const override { return items_.size(); }

 private:
  void slideTo(const QPoint &target);

  bool hidden_ = false;
  QList<QLayoutItem *> items_;
  QPointer<QPropertyAnimation> animation_;
};

// A big home-page button: a large icon over its label. A disabled one can't
// be tapped and shows the icon greyed.
class BigButton : public QWidget {
  Q_OBJECT
 public:
  QPointer<QPushButton> button;
  QPointer<QLabel> image;
  QPointer<QLabel> label;
  QIcon icon;
  QString themedIconName;  // a built-in icon redrawn on theme changes ("" for the shell's pictures)
  // Follows the enabled state of `action` (a menu action) from now on.
  void follow(QAction *action);
  void setDisabledLook(bool disabled);

 protected:
  void changeEvent(QEvent *event) override;
};

BigButton *newBigButton(const QString &label, const QIcon &icon, std::function<void()> action, bool disabled);

// The project's icon: "Icon.png" in the folder, else the icon its metadata
// names; none when neither loads.
std::optional<platform::ImageResource> projectIcon(const platform::Address &folder);

// The grid of recent projects over a shared list; a tap on a cell opens its
// folder (or says it is missing) and unselects the cell.
class RecentGrid : public QListWidget {
  Q_OBJECT
 public:
  RecentGrid(std::shared_ptr<QList<Recent>> list, WorkspaceHost &g,
             std::function<void(const platform::Address &)> open);
  // Redraws every cell from the list.
  void reload();
  void tap(int index);

 private:
  std::shared_ptr<QList<Recent>> list_;
  WorkspaceHost &g_;
  std::function<void(const platform::Address &)> open_;
};

// The home page and its refresh function.
struct HomePage {
  QWidget *page = nullptr;
  std::function<void()> refresh;
  QPointer<QWidget> recent;  // the "Recent Projects" section
  QPointer<RecentGrid> grid;
  QList<QPointer<BigButton>> buttons;
};
HomePage MakeHome(WorkspaceHost &g);

// The landing: the home page over the workspace (built by MakeGUI). Creates
// the home overlay and stores it in `root` before the workspace is built, and
// the page in `homePage`.
QWidget *MakeLanding(WorkspaceHost &g, QPointer<HomeOverlay> &root, HomePage &homePage);

}  // namespace tarvex::studio
