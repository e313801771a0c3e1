#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QMenu;

namespace tarvex::studio {

class WorkspaceHost;

// The studio logo for the theme variant in force, fitted into its area
// ("contain"); it follows variant changes.
class BannerLogo : public QWidget {
  Q_OBJECT
 public:
  explicit BannerLogo(QWidget *parent = nullptr);
  // The resource shown now (logo-dark on light, logo-light on dark).
  QString resource() const { return resource_; }
  QSize minimumSizeHint() const override { return QSize(72, 30); }
  QSize sizeHint() const override { return QSize(96, 40); }

 protected:
  void paintEvent(QPaintEvent *) override;
  void changeEvent(QEvent *event) override;

 private:
  void follow();
  QString resource_;
};

// A new logo in its padded container; the banner and the home page each get their own.
QWidget *makeBannerLogo();

// The bar across the top of the studio window.
class Banner : public QWidget {
  Q_OBJECT
 public:
  explicit Banner(QWidget *parent = nullptr) : QWidget(parent) {}

  QPointer<QLabel> title;
  QPointer<QToolButton> home;
  QPointer<QLabel> appIcon1, appIcon2;  // the project icon on the wide and the compact face
  QPointer<QToolButton> mobileFiles, mobileToolsButton, mobilePalettes;
  QPointer<QStackedWidget> mLeft, mRight;  // [0] wide face, [1] compact face
  QList<QPointer<QWidget>> actions;        // what the Actions hook returned
  // The logo: centred over the bar where that leaves both sides clear, else
  // centred in the room between them, and hidden where that room is too small.
  QPointer<QWidget> logo;
  void placeLogo();
  QPointer<QWidget> leftDrawer, rightDrawer;
  QPointer<QWidget> leftPopup, rightPopup;  // made on first use
  // The file bytes of the project icon on show, so that a change of the
  // project that keeps its icon doesn't decode it again.
  std::optional<QByteArray> iconBytes;

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// The studio's own banner buttons: "Run" then "Install", both enabled.
QList<QWidget *> makeActions(WorkspaceHost &g);

// Builds the banner. `leftDrawer` and `rightDrawer` are what the compact
// face's drawer buttons show. Calls the workspace's Actions hook once with
// the buttons of makeActions and shows what it returns (the two buttons
// when there is no hook). Follows the open project: title and icon.
Banner *makeBanner(WorkspaceHost &g, QWidget *leftDrawer, QWidget *rightDrawer);

// Opens a drawer: a pop-up on the window just below the banner.
void showDrawer(WorkspaceHost &g, Banner &banner, bool left);

// The tools menu of the compact face: one item per action button (its text
// and icon), right-aligned under `anchor`. Returns the shown menu, or nullptr
// when an action is not a button ("Could not show unknown action in mobile
// menu" is logged).
QMenu *showMobileToolsMenu(const QList<QWidget *> &actions, QWidget *anchor);

}  // namespace tarvex::studio
