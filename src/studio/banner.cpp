/*
 * Builds the studio's top bar, which has a wide face (home button, project icon, title and action
 * buttons) and a compact face (drawer and tools-menu buttons), each held in a pair of stacked
 * widgets, with a themed logo laid over the bar by hand. The banner watches its own events and,
 * through an event filter, those of both stacks and both wide faces, and calls placeLogo after
 * each resize, move, show, hide or layout request, so the logo fits between what the sides show or
 * hides. A project listener keeps the title and both icon labels current. Drawer buttons open
 * pop-ups that are built on first use, and the tools button turns the action buttons into a menu.
 */
#include "studio/banner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "platform/error_log.h"
#include "studio/workspace_host.h"
#include "studio/studio_theme.h"

namespace tarvex::studio {

// BannerLogo

BannerLogo::BannerLogo(QWidget *parent) : QWidget(parent) {
  setMinimumSize(72, 30);
  // Runs once here so resource_ is set before the first paint; after that it runs again on each
  // palette change.
  follow();
}

void BannerLogo::follow() {
  const QString now = logoResource(studio_theme::variantOf(palette()));
  // A palette change that keeps the same theme variant maps to the same resource and causes no
  // repaint.
  if (now == resource_) return;
  resource_ = now;
  update();
}

void BannerLogo::changeEvent(QEvent *event) {
  // The base handler still runs after the logo has updated, so normal change handling is kept.
  if (event->type() == QEvent::PaletteChange) follow();
  QWidget::changeEvent(event);
}

void BannerLogo::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The resource is drawn at the widget's current size and device pixel ratio, so it stays sharp
  // on high-density screens.
  painter.drawPixmap(0, 0, renderContained(resource_, size(), devicePixelRatioF()));
}

QWidget *makeBannerLogo() {
  auto *padded = new QWidget;
  auto *layout = new QHBoxLayout(padded);
  const int pad = 4;
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->addWidget(new BannerLogo(padded));
  return padded;
}

// Actions

namespace {

QPushButton *actionButton(const QString &text, const QString &icon, std::function<void()> tapped) {
  auto *button = new QPushButton(text);
  setThemedIcon(button, icon);
  // A null function makes the button do nothing, which avoids a bad_function_call.
  QObject::connect(button, &QPushButton::clicked, button, [tapped = std::move(tapped)] {
    if (tapped) tapped();
  });
  return button;
}

// Runs a menu action's work; an item whose feature is not built yet (a
// disabled menu action) does nothing.
std::function<void()> runMenuAction(QAction *action) {
  // The QPointer skips an action that has been deleted, and the enabled state is read at each tap,
  // so an action that becomes enabled later does run.
  QPointer<QAction> a = action;
  return [a] {
    if (a && a->isEnabled()) a->trigger();
  };
}

QToolButton *iconButton(const QString &icon, QWidget *parent) {
  auto *b = new QToolButton(parent);
  setThemedIcon(b, icon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(24, 24));
  return b;
}

QWidget *oneRowGrid(const QList<QWidget *> &cells, QWidget *parent, bool alignRight = false) {
  auto *w = new QWidget(parent);
  auto *grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  // Equal cells, as wide as the widest one.
  int side = 0;
  // Each column gets the widest cell's hint as its minimum; for example, hints of 30 and 40 give
  // two columns of at least 40.
  for (QWidget *cell : cells) side = qMax(side, cell->sizeHint().width());
  const int first = alignRight ? 1 : 0;
  for (int i = 0; i < cells.size(); ++i) {
    grid->addWidget(cells[i], 0, first + i);
    grid->setColumnMinimumWidth(first + i, side);
  }
  // With alignRight the cells start at column 1 and column 0 stretches, which pushes them right;
  // otherwise the column after the last cell stretches, for example column 2 for two cells.
  grid->setColumnStretch(alignRight ? 0 : cells.size(), 1);
  return w;
}

void setProjectIcon(Banner &banner, const model::ProjectPtr &project) {
  QString name = QStringLiteral("App Creator");
  std::optional<platform::ImageResource> resource;
  if (project) {
    name = project->Meta.Details.Name;
    model::AppIcon found = project->Meta.IconResource();
    if (found.error) platform::logError(QStringLiteral("Failed to load icon for project"), found.error);
    resource = std::move(found.resource);
  }
  banner.title->setText(name);
  const QByteArray bytes = resource ? resource->content : QByteArray();
  // An iconless project gives empty bytes, so switching between two projects without icons also
  // returns here; iconBytes is unset before the first call, so the first call always goes through.
  // The title is already updated above.
  if (banner.iconBytes && *banner.iconBytes == bytes) return;  // the same picture is on show
  banner.iconBytes = bytes;
  QPixmap icon;
  if (resource) icon = QPixmap::fromImage(resource->image());
  // A null QPointer (a deleted label) is skipped.
  for (QLabel *label : {banner.appIcon1.data(), banner.appIcon2.data()}) {
    if (!label) continue;
    if (icon.isNull()) {
      label->clear();
      label->hide();
    } else {
      // 28 matches the fixed label size set in makeBanner and is used while the label has no
      // height yet.
      const int side = label->height() > 0 ? label->height() : 28;
      label->setPixmap(icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      label->show();
    }
  }
}

}  // namespace

QList<QWidget *> makeActions(WorkspaceHost &g) {
  const MenuActions &m = g.menuActions();
  return {actionButton(QStringLiteral("Run"), QStringLiteral("media-play"), runMenuAction(m.run)),
          actionButton(QStringLiteral("Install"), QStringLiteral("computer"), runMenuAction(m.install))};
}

Banner *makeBanner(WorkspaceHost &g, QWidget *leftDrawer, QWidget *rightDrawer) {
  auto *banner = new Banner;
  banner->setObjectName(QStringLiteral("banner"));
  banner->leftDrawer = leftDrawer;
  banner->rightDrawer = rightDrawer;
  auto *title = new QLabel(QStringLiteral("App Creator"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  title->setFont(bold);
  banner->title = title;

  banner->home = iconButton(QStringLiteral("home"), nullptr);
  banner->home->setToolTip(QStringLiteral("Home"));
  // g is captured by reference, so the workspace host must outlive the banner.
  QObject::connect(banner->home, &QToolButton::clicked, banner, [&g] { g.showHome(); });
  for (QPointer<QLabel> *icon : {&banner->appIcon1, &banner->appIcon2}) {
    *icon = new QLabel;
    (*icon)->setFixedSize(28, 28);
    (*icon)->setAlignment(Qt::AlignCenter);
    (*icon)->hide();
  }

  auto *left = new QWidget;
  auto *leftBox = new QHBoxLayout(left);
  leftBox->setContentsMargins(0, 0, 0, 0);
  // appIcon1 sits in the wide face and appIcon2 in the compact face, because one widget can have
  // only one parent.
  leftBox->addWidget(oneRowGrid({banner->home, banner->appIcon1}, left));
  leftBox->addWidget(title);
  leftBox->addStretch(1);

  // The action list: the studio's buttons through the shell's hook, once.
  const QList<QWidget *> own = makeActions(g);
  const ActionsHook &hook = g.actionsHook();
  // The hook may reorder, drop or add widgets; only the widgets it returns are laid out and
  // recorded in actions.
  const QList<QWidget *> shown = hook ? hook(own) : own;
  auto *right = new QWidget;
  auto *rightBox = new QHBoxLayout(right);
  rightBox->setContentsMargins(0, 0, 0, 0);
  rightBox->addStretch(1);
  for (QWidget *w : shown) {
    rightBox->addWidget(w);
    banner->actions << w;
  }
  // Buttons the hook left out are not shown but stay owned by the banner.
  for (QWidget *w : own)
    if (!shown.contains(w)) {
      // Reparenting ties each dropped button's lifetime to the banner, so it is deleted with the
      // banner.
      w->setParent(banner);
      w->hide();
    }

  banner->mobileFiles = iconButton(QStringLiteral("drawer-left"), nullptr);
  banner->mobileToolsButton = iconButton(QStringLiteral("menu"), nullptr);
  banner->mobilePalettes = iconButton(QStringLiteral("drawer-right"), nullptr);
  // true selects the left drawer (leftDrawer/leftPopup).
  QObject::connect(banner->mobileFiles, &QToolButton::clicked, banner, [&g, banner] { showDrawer(g, *banner, true); });
  QObject::connect(banner->mobilePalettes, &QToolButton::clicked, banner,
                   [&g, banner] { showDrawer(g, *banner, false); });
  QObject::connect(banner->mobileToolsButton, &QToolButton::clicked, banner, [banner] {
    QList<QWidget *> list;
    // A deleted action gives null here, which showMobileToolsMenu reports as an unknown action,
    // and then no menu is shown.
    for (const QPointer<QWidget> &w : banner->actions) list << w.data();
    showMobileToolsMenu(list, banner->mobileToolsButton);
  });

  // Index 0 of each stack is the wide face and index 1 the compact face.
  banner->mLeft = new QStackedWidget;
  banner->mLeft->addWidget(left);
  banner->mLeft->addWidget(oneRowGrid({banner->mobileFiles, banner->appIcon2}, nullptr));
  banner->mRight = new QStackedWidget;
  banner->mRight->addWidget(right);
  banner->mRight->addWidget(oneRowGrid({banner->mobileToolsButton, banner->mobilePalettes}, nullptr, true));
  // A fixed vertical policy keeps the bar's height at the faces' size hints.
  for (QStackedWidget *s : {banner->mLeft.data(), banner->mRight.data()})
    s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  // The bar, with the logo over the whole of it, centred.
  auto *bar = new QWidget;
  auto *border = new QHBoxLayout(bar);
  border->setContentsMargins(6, 4, 6, 4);
  border->addWidget(banner->mLeft, 0, Qt::AlignLeft | Qt::AlignVCenter);
  border->addStretch(1);
  border->addWidget(banner->mRight, 0, Qt::AlignRight | Qt::AlignVCenter);
  // The bar fills the grid's only cell; the logo is a child of the banner but not in this layout,
  // so placeLogo sets its geometry directly.
  auto *stack = new QGridLayout(banner);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(bar, 0, 0);
  // The logo lies over the bar, placed by placeLogo() whenever the bar or a
  // side is laid out again.
  QWidget *logo = makeBannerLogo();
  logo->setParent(banner);
  // Clicks on the area the logo covers pass through to the bar beneath.
  logo->setAttribute(Qt::WA_TransparentForMouseEvents);
  logo->raise();
  banner->logo = logo;
  // This keeps the bar at least as tall as the logo's smallest size.
  stack->setRowMinimumHeight(0, logo->minimumSizeHint().height());  // room for the logo at its smallest
  // Events of these four widgets reach eventFilter, which places the logo again.
  for (QWidget *side : std::initializer_list<QWidget *>{banner->mLeft.data(), banner->mRight.data(), left, right})
    side->installEventFilter(banner);

  // The listener is not removed when the banner is destroyed, so the QPointer check stops it from
  // touching a deleted banner.
  QPointer<Banner> alive = banner;
  g.Project().AddListener([alive](const model::ProjectPtr &p) {
    if (alive) setProjectIcon(*alive, p);
  });
  return banner;
}

bool Banner::event(QEvent *event) {
  // The base handler runs first so the new geometry is in place before placeLogo reads it.
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
    placeLogo();
  return handled;
}

bool Banner::eventFilter(QObject *, QEvent *event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest: placeLogo(); break;
    default: break;
  }
  // Returning false lets the watched widgets still handle their own events.
  return false;
}

void Banner::placeLogo() {
  if (!logo) return;
  // The height is capped to the banner's height; for example, a 30 px banner caps a taller hint at
  // 30.
  const QSize wanted(logo->sizeHint().width(), qMin(logo->sizeHint().height(), height()));
  QRect centred(QPoint(), wanted);
  centred.moveCenter(rect().center());
  // The room between what the two sides show now.
  const auto shownRect = [this](QStackedWidget *side) {
    QWidget *face = side ? side->currentWidget() : nullptr;
    if (!face || !side->isVisible()) return QRect();
    const QRect r = face->childrenRect();
    return r.isEmpty() ? QRect() : r.translated(face->mapTo(this, QPoint()));
  };
  const QRect leftShown = shownRect(mLeft), rightShown = shownRect(mRight);
  const int gap = 8;
  // Example: the left side shows x 0..119 and the right side starts at 600, so from = 128, to =
  // 592 and room = 464.
  const int from = leftShown.isEmpty() ? 0 : leftShown.right() + 1 + gap;
  const int to = rightShown.isEmpty() ? width() : rightShown.left() - gap;
  QRect placed = centred;
  // The centred rect is kept only when it lies wholly inside [from, to).
  if (centred.left() < from || centred.right() >= to) {
    const int room = to - from;
    // When the room is narrower than the logo's minimum width, the logo is hidden rather than
    // squeezed.
    if (room < logo->minimumSizeHint().width()) {
      logo->hide();
      return;
    }
    placed.setWidth(qMin(wanted.width(), room));
    // The logo is centred in the room; for example, from 128, room 120 and width 104 give left
    // 136.
    placed.moveLeft(from + (room - placed.width()) / 2);
  }
  logo->setGeometry(placed);
  logo->show();
  // Raising the logo again after showing it keeps it above the bar.
  logo->raise();
}

void showDrawer(WorkspaceHost &g, Banner &banner, bool left) {
  QWidget *content = left ? banner.leftDrawer : banner.rightDrawer;
  QWidget *window = g.mainWindow();
  // When the drawer content or the window is gone, nothing opens.
  if (!content || !window) return;
  QPointer<QWidget> &popup = left ? banner.leftPopup : banner.rightPopup;
  // The frame is built once and reused, and the content moves into it on that first call. A
  // Qt::Popup closes when the user clicks outside it.
  if (!popup) {
    auto *frame = new QFrame(window, Qt::Popup);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->show();
    popup = frame;
  }
  // Example: with a canvas of 400×800 and off 40, the popup is 360×760 at (0,40) for the left
  // drawer or at (40,40) for the right.
  const int off = banner.home->height() + studio_theme::kInnerPadding;
  QWidget *canvas = window;
  // The central widget's area leaves out the main window's menus and toolbars.
  if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget()) canvas = main->centralWidget();
  const QSize area = canvas->size();
  // qMax keeps the size from going negative in a very small window.
  popup->resize(qMax(0, area.width() - off), qMax(0, area.height() - off));
  popup->move(canvas->mapToGlobal(QPoint(left ? 0 : off, off)));
  popup->show();
}

QMenu *showMobileToolsMenu(const QList<QWidget *> &actions, QWidget *anchor) {
  QList<QAbstractButton *> buttons;
  for (QWidget *w : actions) {
    auto *button = qobject_cast<QAbstractButton *>(w);
    // This is all-or-nothing: a single non-button stops the call before any menu is built.
    if (!button) {
      platform::logError(QStringLiteral("Could not show unknown action in mobile menu"));
      return nullptr;
    }
    buttons << button;
  }
  auto *menu = new QMenu(anchor);
  // The menu deletes itself when it closes, so each call builds a new one.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAbstractButton *button : buttons) {
    QAction *item = menu->addAction(button->icon(), button->text());
    QPointer<QAbstractButton> target = button;
    // A disabled button still runs from here: its tap is signalled directly.
    QObject::connect(item, &QAction::triggered, menu, [menu, target] {
      menu->hide();
      // clicked(false) stands for a plain, unchecked tap; the QPointer skips a button that has
      // been deleted.
      if (target) emit target->clicked(false);
    });
  }
  const QPoint corner = anchor->mapToGlobal(QPoint(0, 0));
  // The menu's right edge lines up with the right edge of the anchor's minimum size hint, just
  // below it; for example, an anchor at (300,10) with a 32×32 hint and a 150-wide menu pops up at
  // (182,42).
  menu->popup(QPoint(corner.x() + anchor->minimumSizeHint().width() - menu->sizeHint().width(),
                     corner.y() + anchor->minimumSizeHint().height()));
  return menu;
}

}  // namespace tarvex::studio
