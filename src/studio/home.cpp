/*
 * Builds the home page that slides over the workspace, and its parts. HomeOverlay is a layout that
 * puts the workspace and the home page in the same rectangle. It slides the page in from the left
 * or out to the left, and keeps a running slide's end point right when the window resizes.
 * BigButton is a large icon button that can track a QAction's enabled state and re-renders its
 * themed icon when the palette changes. RecentGrid shows the recent projects and opens a tapped
 * one only after checking that it exists. MakeHome assembles the page with a refresh closure, and
 * MakeLanding stacks the page over the workspace, so showHome reloads the recents before each
 * slide in.
 */
#include "studio/home.h"

#include <QApplication>
#include <QMainWindow>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "model/app_metadata.h"
#include "platform/browser.h"
#include "platform/storage.h"
#include "studio/banner.h"
#include "studio/workspace_host.h"
#include "studio/main_menu.h"
#include "studio/studio_theme.h"
#include "studio/web_links.h"
#include "studio/workspace_layout.h"

namespace tarvex::studio {

// HomeOverlay

HomeOverlay::HomeOverlay(QWidget *parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// The layout owns the QLayoutItem wrappers it holds, and QLayout itself never deletes them.
HomeOverlay::~HomeOverlay() { qDeleteAll(items_); }

QLayoutItem *HomeOverlay::takeAt(int index) {
  // Returns null outside the range, which callers that take items until null rely on to stop.
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize HomeOverlay::minimumSize() const {
  QSize size;
  // All items share one rectangle, so the minimum is the largest width and the largest height
  // taken separately: 400x300 and 600x200 give 600x300.
  for (QLayoutItem *item : items_) size = size.expandedTo(item->minimumSize());
  return size;
}

void HomeOverlay::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  // Read before placing items, because the page is left to the animation while a slide runs.
  const bool sliding = animation_ && animation_->state() == QAbstractAnimation::Running;
  for (QLayoutItem *item : items_) {
    // The slide owns the page's position, and a hidden page is placed out of
    // sight below, never in view first (that would repaint the whole window).
    if ((sliding || hidden_) && item->widget() == overlay) continue;
    item->setGeometry(rect);
  }
  if (!overlay) return;
  // One width to the left of the rectangle: for (0,0,800,600) this is (-800,0).
  const QPoint away(rect.x() - rect.width(), rect.y());
  if (sliding) {
    overlay->resize(rect.size());
    // On a resize during a slide, the page takes the new size and the running animation is
    // retargeted, so it ends at the new position instead of the old one.
    animation_->setEndValue(hidden_ ? away : rect.topLeft());
  } else if (hidden_) {
    // When hidden and still, the page is kept one width to the left at the new size.
    overlay->setGeometry(QRect(away, rect.size()));
  }
}

void HomeOverlay::slideTo(const QPoint &target) {
  if (!overlay) return;
  // Stopping the running slide first keeps two animations from driving pos at once.
  if (animation_) animation_->stop();
  auto *animation = new QPropertyAnimation(overlay, "pos", overlay);
  animation->setDuration(300);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  animation->setStartValue(overlay->pos());
  animation->setEndValue(target);
  animation_ = animation;
  // The animation is parented to the page and deletes itself when it ends or is stopped by the
  // next slide.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeOverlay::hideHome() {
  // hidden_ is set before the page check, so a later showHome still slides the page back in.
  if (hidden_) return;
  hidden_ = true;
  if (!overlay) return;
  // Not on screen yet (a project opened at start-up): there is no slide to
  // watch, so it goes out of sight at once.
  if (!overlay->isVisible()) {
    overlay->move(-overlay->width(), 0);
    return;
  }
  slideTo(QPoint(-overlay->width(), 0));
}

void HomeOverlay::showHome() {
  if (!hidden_) return;
  // The refresh runs before the slide, so the recents are current when the page comes into view.
  if (refresh) refresh();
  hidden_ = false;
  if (overlay) {
    // Raised so the incoming page is drawn above the workspace throughout the slide.
    overlay->raise();
    slideTo(QPoint(0, 0));
  }
}

// BigButton

void BigButton::setDisabledLook(bool disabled) {
  button->setEnabled(!disabled);
  // The same icon is rendered at 72x72 in Disabled mode for the greyed look.
  image->setPixmap(icon.pixmap(QSize(72, 72), disabled ? QIcon::Disabled : QIcon::Normal));
  label->setEnabled(!disabled);
}

void BigButton::changeEvent(QEvent *event) {
  // Only buttons given a themedIconName rebuild their icon for the new palette, keeping their
  // current enabled state.
  if (event->type() == QEvent::PaletteChange && !themedIconName.isEmpty() && button) {
    icon = themedIcon(themedIconName, palette());
    setDisabledLook(!button->isEnabled());
  }
  QWidget::changeEvent(event);
}

void BigButton::follow(QAction *action) {
  if (!action) return;
  setDisabledLook(!action->isEnabled());
  QPointer<QAction> a = action;
  // The guarded pointer covers the action being deleted before the button. Using this as the
  // context drops the connection when the button goes.
  connect(action, &QAction::changed, this, [this, a] {
    if (a) setDisabledLook(!a->isEnabled());
  });
}

BigButton *newBigButton(const QString &label, const QIcon &icon, std::function<void()> action, bool disabled) {
  auto *big = new BigButton;
  big->icon = icon;
  auto *box = new QVBoxLayout(big);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  auto *stack = new QGridLayout;
  big->button = new QPushButton(big);
  big->button->setMinimumSize(96, 96);
  big->button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  big->image = new QLabel(big);
  big->image->setAlignment(Qt::AlignCenter);
  big->image->setMinimumSize(72, 72);
  // The image shares the button's grid cell and lets mouse events through, so clicks on the image
  // reach the button underneath.
  big->image->setAttribute(Qt::WA_TransparentForMouseEvents);
  stack->addWidget(big->button, 0, 0);
  stack->addWidget(big->image, 0, 0, Qt::AlignCenter);
  box->addLayout(stack);
  big->label = new QLabel(label, big);
  big->label->setAlignment(Qt::AlignCenter);
  box->addWidget(big->label);
  // A null action is skipped on click.
  QObject::connect(big->button, &QPushButton::clicked, big, [action = std::move(action)] {
    if (action) action();
  });
  big->setDisabledLook(disabled);
  return big;
}

// Recent projects

std::optional<platform::ImageResource> projectIcon(const platform::Address &folder) {
  // Icon.png wins. If any step fails, the search falls through to VumoApp.toml, and then to
  // nullopt.
  if (const auto png = platform::storage::child(folder, QStringLiteral("Icon.png")); png.ok()) {
    if (const auto there = platform::storage::exists(png.value()); there.ok() && there.value()) {
      const auto resource = platform::loadImageResource(png.value());
      if (resource.ok()) return resource.value();
    }
  }
  if (const auto toml = platform::storage::child(folder, QStringLiteral("VumoApp.toml")); toml.ok()) {
    if (const auto there = platform::storage::exists(toml.value()); there.ok() && there.value()) {
      model::VumoApp app;
      // LoadApp's result is treated as an error: the icon is read only when it is false.
      if (!model::LoadApp(toml.value(), app)) {
        const model::AppIcon icon = app.IconResource();
        if (!icon.error && icon.resource) return icon.resource;
      }
    }
  }
  return std::nullopt;
}

namespace {

const QSize kRecentImage(126, 84);

// A project without an icon of its own shows the default app icon.
QIcon cellImage(const std::optional<platform::ImageResource> &resource) {
  QImage image;
  if (resource) image = resource->image();
  // A missing or unreadable image shows the default app icon at the cell size.
  if (image.isNull()) return QIcon(renderContained(kDefaultAppIcon, kRecentImage));
  QPixmap cell(kRecentImage);
  cell.fill(Qt::transparent);
  const QImage fitted = image.scaled(kRecentImage, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&cell);
  // Centres the scaled image: a 200x200 image scales to 84x84 and is drawn at ((126-84)/2, 0) =
  // (21, 0).
  painter.drawImage((kRecentImage.width() - fitted.width()) / 2, (kRecentImage.height() - fitted.height()) / 2, fitted);
  return QIcon(cell);
}

QLabel *markdownLabel(const QString &markdown) {
  auto *label = new QLabel;
  label->setTextFormat(Qt::MarkdownText);
  label->setText(markdown);
  return label;
}

QWidget *borderSection(QWidget *top, QWidget *centre) {
  auto *section = new QWidget;
  auto *box = new QVBoxLayout(section);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(top);
  box->addWidget(centre, 1);
  return section;
}

QString helpMarkdown() {
  const auto link = [](const QString &text, const QString &address) {
    return QStringLiteral("[%1](%2)").arg(text, address);
  };
  const QString more = QStringLiteral("Read more...");
  // The four placeholders are filled in order by the links below.
  return QStringLiteral(
             "### First Project\n\n"
             "To get started tap the \"Create Project\" below, enter some details and you will be taken to a basic "
             "project template. %1\n\n"
             "### Arranging widgets\n\n"
             "Widgets can be added to your user interface by selecting a container and choosing the new widget "
             "from the\n\"Add new widget\" panel. To arrange many widgets then place a container, select a layout, "
             "and then add more widgets. %2\n\n"
             "### Connecting with Code\n\n"
             "For times when you need to write code to configure your application widgets you can choose an "
             "\"id\" from the\nwidget palette. Once that is set you can access it from the `setupActions()` method "
             "in `main.go` using `g.myid`. %3\n\n"
             "### Support and Community\n\n"
             "If you would like support, or to chat with the community, join us %4\n")
      .arg(link(more, websitePage(QStringLiteral("/help/newproject"))),
           link(more, websitePage(QStringLiteral("/help/gui/container"))),
           link(more, websitePage(QStringLiteral("/help/code/connecting"))),
           link(QStringLiteral("On Slack"), websitePage(QStringLiteral("/community/"))));
}

}  // namespace

RecentGrid::RecentGrid(std::shared_ptr<QList<Recent>> list, WorkspaceHost &g,
                       std::function<void(const platform::Address &)> open)
    : list_(std::move(list)), g_(g), open_(std::move(open)) {
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setIconSize(kRecentImage);
  // Each grid cell is 150x128: 24 pixels of width and 44 of height around the image, for spacing
  // and the name beneath it.
  setGridSize(QSize(kRecentImage.width() + 24, kRecentImage.height() + 44));
  setWordWrap(true);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { tap(row(item)); });
  reload();
}

void RecentGrid::reload() {
  clear();
  for (const Recent &entry : *list_) {
    // Items are added in list order, so a row number is the list index that tap uses.
    auto *item = new QListWidgetItem(cellImage(projectIcon(entry.Dir)), entry.Name, this);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item->setToolTip(entry.Dir.path());
  }
}

void RecentGrid::tap(int index) {
  // The index is checked against the shared list, which refresh may have replaced since the grid
  // was filled.
  if (index >= 0 && index < list_->size()) {
    const platform::Address folder = list_->at(index).Dir;
    platform::Dialogs *dialogs = g_.studioServices().dialogs;
    const auto missing = [&] {
      if (dialogs)
        dialogs->showInformation(QStringLiteral("Project missing"),
                                 QStringLiteral("The requeted project could not be found"), g_.mainWindow());
    };
    // An empty address counts as missing, a failed existence check shows that error, and only a
    // folder that exists is opened.
    if (folder.isEmpty()) {
      missing();
    } else if (const platform::Result<bool> there = platform::storage::exists(folder); !there.ok()) {
      if (dialogs) dialogs->showError(there.error(), g_.mainWindow());
    } else if (there.value()) {
      if (open_) open_(folder);
    } else {
      missing();
    }
  }
  // The selection is cleared in every case, so no cell stays highlighted and the same cell can be
  // tapped again.
  clearSelection();
  setCurrentItem(nullptr);
}

HomePage MakeHome(WorkspaceHost &g) {
  HomePage home;
  auto *title = markdownLabel(QStringLiteral("# Tarvex: Universal App Studio"));
  title->setAlignment(Qt::AlignHCenter);

  // The button row: one equal cell each.
  auto *buttons = new QWidget;
  auto *row = new QGridLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const QPalette palette = QApplication::palette();
  BigButton *open = newBigButton(QStringLiteral("Open Project"), themedIcon(QStringLiteral("folder-open"), palette),
                                 [&g] { g.openProjectDialog(); }, false);
  QPointer<QAction> create = g.menuActions().create;
  BigButton *createButton = newBigButton(QStringLiteral("Create Project"),
                                         themedIcon(QStringLiteral("folder-new"), palette),
                                         [create] {
                                           // Checked at click time, since the menu action may be
                                           // deleted or disabled later.
                                           if (create && create->isEnabled()) create->trigger();
                                         },
                                         !create || !create->isEnabled());
  createButton->follow(create);
  // The names are set after construction and are used only on later palette changes.
  open->themedIconName = QStringLiteral("folder-open");
  createButton->themedIconName = QStringLiteral("folder-new");
  QList<BigButton *> all{open, createButton};
  // The shell's actions follow the two built-in buttons, in its order.
  for (const GuiAction &action : g.homeActions()) all << newBigButton(action.Text, action.Icon, action.Action, action.Disabled);
  for (int i = 0; i < all.size(); ++i) {
    row->addWidget(all[i], 0, i);
    // Equal stretch gives each button the same share: with four buttons, a quarter of the row
    // each.
    row->setColumnStretch(i, 1);
    home.buttons << all[i];
  }

  // The grid and the refresh closure share this list, so a list reassigned by refresh is what
  // reload reads.
  auto list = std::make_shared<QList<Recent>>();
  if (g.studioServices().preferences) *list = ListRecents(*g.studioServices().preferences);
  // The grid scrolls by itself: one scroll bar, not one of its own inside another.
  auto *grid = new RecentGrid(list, g, [&g](const platform::Address &folder) { g.OpenProject(folder); });
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QWidget *recent = borderSection(markdownLabel(QStringLiteral("## Recent Projects")), grid);
  recent->setObjectName(QStringLiteral("homeRecent"));
  home.recent = recent;
  home.grid = grid;

  auto *helpText = new QTextBrowser;
  helpText->setOpenLinks(false);
  helpText->setFrameShape(QFrame::NoFrame);
  helpText->setMarkdown(helpMarkdown());
  helpText->setObjectName(QStringLiteral("homeHelp"));
  helpText->viewport()->setAutoFillBackground(false);
  helpText->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
  // Links are not followed by the text browser itself; each is handed to the browser service,
  // which reports failures through the dialogs.
  QObject::connect(helpText, &QTextBrowser::anchorClicked, helpText, [&g](const QUrl &url) {
    openInBrowser(g.studioServices().browser, g.studioServices().dialogs, url, g.mainWindow());
  });
  QWidget *help = borderSection(markdownLabel(QStringLiteral("## Help & Getting Started")), helpText);

  // Half of the height each; without recent projects the help takes it all.
  auto *body = new QWidget;
  auto *column = new QGridLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(recent, 0, 0);
  column->addWidget(help, 1, 0);
  // Row 1 always stretches by 1. showRecent gives row 0 a stretch of 1, so the two rows split the
  // height, or 0 when the recents are hidden.
  column->setRowStretch(1, 1);
  const auto showRecent = [column, recent](bool shown) {
    recent->setVisible(shown);
    column->setRowStretch(0, shown ? 1 : 0);
  };
  // The recents section starts hidden when there are no recent projects.
  showRecent(!list->isEmpty());

  auto *homeBox = new QWidget;
  auto *border = new QVBoxLayout(homeBox);
  border->setContentsMargins(0, 0, 0, 0);
  border->addWidget(title);
  border->addWidget(body, 1);
  border->addWidget(buttons);

  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("homePage"));
  auto *pageBox = new QVBoxLayout(page);
  pageBox->setContentsMargins(0, 0, 0, 0);
  pageBox->setSpacing(0);
  pageBox->addWidget(makeBannerLogo(), 0, Qt::AlignHCenter);
  auto *separator = new QFrame;
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Plain);
  separator->setForegroundRole(QPalette::Mid);
  pageBox->addWidget(separator);
  auto *inset = new QWidget;
  inset->setObjectName(QStringLiteral("homeInset"));
  auto *insetLayout = new InsetLayout(inset);
  insetLayout->addWidget(homeBox);
  pageBox->addWidget(inset, 1);

  // Guarded pointers let refresh run safely after these widgets are gone; it then skips them.
  QPointer<QWidget> recentSection = recent;
  QPointer<RecentGrid> gridRef = grid;
  QPointer<QWidget> bodyRef = body;
  home.refresh = [&g, list, recentSection, gridRef, bodyRef, showRecent] {
    const StudioServices &services = g.studioServices();
    *list = services.preferences ? ListRecents(*services.preferences) : QList<Recent>();
    if (gridRef) gridRef->reload();
    if (recentSection && bodyRef) showRecent(!list->isEmpty());
  };
  home.page = page;
  return home;
}

QWidget *MakeLanding(WorkspaceHost &g, QPointer<HomeOverlay> &root, HomePage &homePage) {
  // The theme is installed before any widget of the landing is built.
  studio_theme::install(*qApp);
  auto *landing = new QWidget;
  auto *overlay = new HomeOverlay;  // set on the landing below, which then owns it
  root = overlay;
  // The workspace is built first and becomes the lower layer under the home page.
  QWidget *workspace = g.MakeGUI();

  HomePage home = MakeHome(g);
  // An opaque background under the page, in the window colour of the theme in force.
  auto *homeStack = new QWidget;
  homeStack->setObjectName(QStringLiteral("homeStack"));
  homeStack->setAutoFillBackground(true);
  homeStack->setBackgroundRole(QPalette::Window);
  auto *stackBox = new QVBoxLayout(homeStack);
  stackBox->setContentsMargins(0, 0, 0, 0);
  stackBox->addWidget(home.page);
  // The caller gets a copy of the home page, sharing its widgets and refresh closure.
  homePage = home;

  // Marks which item is the sliding page, which setGeometry and the slides treat apart from the
  // workspace.
  overlay->overlay = homeStack;
  overlay->refresh = home.refresh;
  overlay->addWidget(workspace);
  overlay->addWidget(homeStack);
  landing->setLayout(overlay);
  // The page starts raised above the workspace, so the studio opens on the home page.
  homeStack->raise();
  return landing;
}

}  // namespace tarvex::studio
