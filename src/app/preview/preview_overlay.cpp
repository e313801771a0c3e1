/*
 * PreviewDevice draws the device frame and lays out and paints the screen's object tree with the
 * canvas. It feeds taps and keys through tapPreview and typeInto, repainting or laying out again
 * after each change. The frame's size comes from the root's measured minimum size, and the screen
 * layout follows the frame, so measure must run before relayout. PreviewOverlay fills the main
 * window's content area with a backdrop, the bar and the device, and keeps the keyboard while
 * shown. It records the focus when shown, pulls the focus back when it strays onto covered
 * widgets, and restores it on dismiss before a deferred delete.
 */
#include "app/preview/preview_overlay.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preview/preview_input.h"
#include "canvas/device_scene.h"
#include "canvas/frames.h"
#include "canvas/icons.h"
#include "canvas/paint.h"
#include "studio/studio_theme.h"

// Resources of a static library are registered by name, outside any namespace.
static void initPreviewAssets() { Q_INIT_RESOURCE(app_assets); }

namespace tarvex::app::preview {

namespace tcolor = vumo::theme::color;
namespace tsize = vumo::theme::size;

namespace {

// The bar's texts, light on the dark backdrop whatever the studio's theme.
const QColor kBarText(243, 243, 243);
const QColor kBackdrop(10, 5, 16);
// Side in pixels of the close button and of the icon's cell.
constexpr int kBarButton = 36;

// The bar, with the preview logo centred over the whole of it.
class PreviewBarWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // The logo is rendered at the bar's current size on each paint; the bar's child widgets are
    // drawn over it.
    p.drawPixmap(0, 0, studio::renderContained(QStringLiteral(":/app/logo-preview.svg"), size(), devicePixelRatioF()));
  }
};

QLabel *barText(const QString &text, int pixelSize, bool bold, QWidget *parent = nullptr) {
  auto *label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kBarText);
  label->setPalette(palette);
  return label;
}

// The cancel icon as the toolkit's dark theme draws it.
QIcon closeIcon(qreal pixelRatio) {
  const int side = 20;
  // Allocated in device pixels and tagged with the ratio, so the 20x20 logical icon is, for
  // example, 40x40 pixels at ratio 2.
  QPixmap picture(QSize(side, side) * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  const vumo::Nrgba c = vumo::theme::baseTheme().color(tcolor::Foreground, vumo::theme::Variant::Dark);
  canvas::paintThemeIcon(p, QRectF(0, 0, side, side), "cancel", QColor(c.r, c.g, c.b, c.a));
  return QIcon(picture);
}

// The size of the frame around the screen: the root's natural size padded by
// the theme's padding and the frame's 16, never below the frame's minimum.
// The minimum sizes measured stay in `sizes` for the layout.
QSizeF frameSizeFor(const vumo::Object &root, const canvas::Style &style, canvas::MinSizeCache &sizes) {
  const float pad = style.size(tsize::Padding);
  // Each side gets the padding on both ends plus 16 for the frame on both ends, hence 32: a
  // 200x100 root with padding 4 gives 240x140 before previewFrame sizes the frame's background
  // from it.
  const QSizeF natural = canvas::MinSizer(style, &sizes).minSize(root) + QSizeF(2 * pad + 32, 2 * pad + 32);
  return canvas::previewFrame(natural).background.size();
}

}  // namespace

// PreviewDevice

PreviewDevice::PreviewDevice(PreviewScreen screen, std::shared_ptr<const ScaledTheme> theme, QWidget *parent)
    : QWidget(parent), screen_(std::move(screen)), theme_(std::move(theme)) {
  // The style points into theme_ and screen_, which are declared before it and so outlive it; the
  // metadata is null when the screen failed to decode.
  style_.theme = theme_.get();
  style_.variant = vumo::theme::Variant::Dark;
  style_.meta = screen_.window ? &screen_.window->Metadata : nullptr;
  // The device only takes keys, for a focused entry, after it has been clicked.
  setFocusPolicy(Qt::ClickFocus);
  // relayout needs rootRect, which depends on the frameSize_ that measure sets.
  measure();
  relayout();
}

QSize PreviewDevice::sizeHint() const { return frameSize_.toSize(); }

QRectF PreviewDevice::frameRect() const { return canvas::centredIn(QRectF(rect()), frameSize_); }

void PreviewDevice::measure() {
  const QSizeF size = frameSizeFor(*screen_.root, style_, sizes_);
  // An unchanged size skips updateGeometry, so the parent layout isn't asked to recompute.
  if (size == frameSize_) return;
  frameSize_ = size;
  updateGeometry();
}

QRectF PreviewDevice::rootRect() const {
  const QRectF frame = frameRect();
  const float pad = style_.size(tsize::Padding);
  // The frame's screen area, moved into widget coordinates and inset by the theme's padding on
  // every side.
  return canvas::previewFrame(frame.size()).screen.translated(frame.topLeft()).adjusted(pad, pad, -pad, -pad);
}

void PreviewDevice::relayout() {
  // The size is clamped to non-negative in case the padding exceeds the screen, and the layout
  // shares the sizes_ cache that measure filled.
  scene_ = canvas::SceneLayout::build(screen_.root, rootRect().size().expandedTo(QSizeF(0, 0)), style_, &sizes_);
  // A focused entry with no node in the new layout loses the focus, so painting and keys never act
  // on an unplaced entry.
  if (focus_ && !scene_.find(*focus_)) focus_.reset();
  update();
}

void PreviewDevice::changed(const vumo::Object &object) {
  // When the scene absorbs the change in its current layout, a repaint suffices; otherwise the
  // frame is measured again and the whole screen laid out again.
  if (scene_.update(object, style_, sizes_)) {
    update();
    return;
  }
  measure();
  relayout();
}

void PreviewDevice::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  const QRectF frameArea = frameRect();
  const canvas::PreviewFrame f = canvas::previewFrame(frameArea.size());
  const QColor background = style_.color(tcolor::Background);
  // Painting runs in frame coordinates: the frame's back layer, the screen filled with the theme
  // background, the clipped scene, the focus marks, then the frame's front layer on top.
  p.translate(frameArea.topLeft());
  canvas::paintPreviewFrameBack(p, f, background);
  p.fillRect(f.screen, background);

  const QRectF root = rootRect().translated(-frameArea.topLeft());
  p.save();
  p.setClipRect(f.screen);
  p.translate(root.topLeft());
  canvas::PaintOptions options;
  // The damaged region, expressed in the root's coordinates where the scene was laid out.
  options.exposed = QRectF(event->rect()).translated(-rootRect().topLeft());
  canvas::paintScene(p, scene_, style_, options);
  if (const canvas::Node *n = focus_ ? scene_.find(*focus_) : nullptr) {
    // A focused entry: its outline in the primary colour and, on one line,
    // the caret after its text.
    const QColor primary = style_.color(tcolor::Primary);
    const float radius = style_.size(tsize::InputRadius);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(primary, std::max(1.0f, style_.size(tsize::InputBorder))));
    p.setBrush(Qt::NoBrush);
    const QRectF r = n->rect;
    // The half-pixel inset keeps the antialiased outline inside the entry's rect.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (!focus_->multiLine) {
      const float ip = style_.size(tsize::InnerPadding);
      const canvas::TextFont font = style_.font({}, focus_->textStyle.bold, focus_->textStyle.italic,
                                                focus_->textStyle.monospace);
      std::string shown = focus_->text;
      if (focus_->password) {
        std::string dots;
        for (unsigned char c : shown)
          if ((c & 0xc0) != 0x80) dots += "\u2022";
        shown = dots;
      }
      // The caret follows the shown text's width but is clamped to the inner right edge, so
      // overlong text puts it at the edge.
      const qreal x = std::min<qreal>(r.left() + ip + style_.metrics().width(shown, font), r.right() - ip);
      const qreal h = style_.metrics().lineHeight(font);
      p.setPen(QPen(primary, 1.5));
      p.drawLine(QPointF(x, r.center().y() - h / 2), QPointF(x, r.center().y() + h / 2));
    }
  }
  p.restore();
  canvas::paintPreviewFrameFront(p, f);
}

void PreviewDevice::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  // The press position mapped into the root's coordinates, the space tapPreview and the scene use.
  const TapResult tap = tapPreview(screen_.root, scene_, QPointF(event->pos()) - rootRect().topLeft());
  // Every tap replaces the focus, so a tap off any entry clears it.
  focus_ = tap.focus;
  // A changed object needs layout; otherwise only the focus marks need repainting.
  if (tap.changed)
    changed(*tap.changed);
  else
    update();
}

void PreviewDevice::keyPressEvent(QKeyEvent *event) {
  // With no focused entry, keys take QWidget's default path and reach the parent.
  if (!focus_) {
    QWidget::keyPressEvent(event);
    return;
  }
  bool edited = false;
  switch (event->key()) {
    case Qt::Key_Backspace: edited = typeInto(*focus_, EntryKey::Backspace); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: edited = typeInto(*focus_, EntryKey::Return); break;
    case Qt::Key_Escape:
      // The entry loses the focus; the key goes on to whoever holds the device.
      focus_.reset();
      update();
      event->ignore();
      return;
    default:
      // Keys that carry no text, such as arrows or bare modifiers, aren't consumed here.
      if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
      }
      edited = typeInto(*focus_, EntryKey::Text, event->text().toUtf8().toStdString());
  }
  // Accepted even when nothing changed, so typed keys never reach the overlay behind.
  event->accept();
  if (edited) changed(*focus_);
}

// PreviewOverlay

PreviewOverlay::PreviewOverlay(PreviewContent content, QWidget *parent)
    : QWidget(parent), theme_(content.theme.theme) {
  // The bar's logo is read from these resources.
  initPreviewAssets();
  setObjectName(QStringLiteral("livePreview"));
  auto *page = new QVBoxLayout(this);
  const int pad = static_cast<int>(vumo::theme::baseTheme().size(tsize::Padding));
  page->setContentsMargins(pad, pad, pad, pad);
  page->addWidget(makeBar(content.bar));
  device_ = new PreviewDevice(std::move(content.screen), theme_, this);
  page->addWidget(device_, 1, Qt::AlignCenter);
  setFocusPolicy(Qt::StrongFocus);
  // Every focus change in the application is watched, so the focus can be pulled back from the
  // covered studio.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocus(now); });
}

void PreviewOverlay::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  // The focus goes back first: hiding the focused overlay would hand it to
  // the next widget in the window's chain.
  if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
    focusBefore_->setFocus(Qt::OtherFocusReason);
  // Deferred deletion, since dismiss runs from the close button's signal and from this widget's
  // own key handler.
  hide();
  deleteLater();
}

void PreviewOverlay::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QWidget *had = QApplication::focusWidget();
  // Only a widget outside the overlay and in the same window is recorded, so dismiss returns the
  // focus to something the overlay covered.
  if (had && had != this && !isAncestorOf(had) && had->window() == window()) focusBefore_ = had;
  // Takes the focus unless the overlay or one of its children already has it.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
}

void PreviewOverlay::keepFocus(QWidget *now) {
  // Nothing is done for a cleared focus, a move within the overlay or to another window, or after
  // dismissal or hiding.
  if (!now || dismissed_ || isHidden() || now == this || isAncestorOf(now) || now->window() != window()) return;
  // A later overlay over this one keeps what it has.
  for (QWidget *w = now; w; w = w->parentWidget())
    if (qobject_cast<PreviewOverlay *>(w)) return;
  setFocus(Qt::OtherFocusReason);
}

bool PreviewOverlay::event(QEvent *event) {
  // Every key is the overlay's: no shortcut of the window's menus fires.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void PreviewOverlay::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) dismiss();
  event->accept();  // keys the overlay doesn't use go nowhere
}

bool PreviewOverlay::focusNextPrevChild(bool next) {
  // After dismissal Tab follows the window's usual chain.
  if (dismissed_) return QWidget::focusNextPrevChild(next);
  // Tab cycles among the overlay and its own controls.
  QList<QWidget *> chain{this};
  for (QWidget *w : findChildren<QWidget *>())
    if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) chain << w;
  const int at = static_cast<int>(chain.indexOf(QApplication::focusWidget()));
  const int count = static_cast<int>(chain.size());
  // Wraps around: with a chain [overlay, A, B] and the focus on B (at 2), Tab gives (2+1)%3 = 0,
  // the overlay, and Backtab from the overlay gives (0+2)%3 = 2; a focus outside the chain counts
  // as 0.
  chain[((at < 0 ? 0 : at) + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason
                                                                              : Qt::BacktabFocusReason);
  return true;
}

QWidget *PreviewOverlay::makeBar(const PreviewBar &bar) {
  auto *widget = new PreviewBarWidget(this);
  auto *border = new QHBoxLayout(widget);
  border->setContentsMargins(0, 0, 0, 0);

  close_ = new QToolButton(widget);
  close_->setObjectName(QStringLiteral("previewClose"));
  close_->setToolTip(QStringLiteral("Close"));
  close_->setAutoRaise(true);
  close_->setIcon(closeIcon(devicePixelRatioF()));
  close_->setIconSize(QSize(20, 20));
  close_->setFixedSize(kBarButton, kBarButton);
  close_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; border-radius: 4px; }"
                                       "QToolButton:hover { background: rgba(255, 255, 255, 40); }"));
  connect(close_, &QToolButton::clicked, this, &PreviewOverlay::dismiss);

  icon_ = new QLabel(widget);
  icon_->setFixedSize(kBarButton, kBarButton);
  icon_->setAlignment(Qt::AlignCenter);
  // With no icon, or an image that comes out null, the label hides and its grid column takes no
  // space, so the title sits beside the close button.
  const QImage picture = bar.icon ? bar.icon->image() : QImage();
  if (picture.isNull()) {
    icon_->hide();
  } else {
    const qreal ratio = devicePixelRatioF();
    // Scaled to 28 logical pixels at the screen's ratio, keeping aspect, inside the 36-pixel cell.
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(QSize(28, 28) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    icon_->setPixmap(pixmap);
  }

  // Close button and icon in two equal cells (a hidden icon takes none),
  // then the app's name.
  auto *cells = new QWidget(widget);
  auto *grid = new QGridLayout(cells);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(close_, 0, 0);
  grid->addWidget(icon_, 0, 1);
  title_ = barText(bar.title, 14, true, widget);
  border->addWidget(cells);
  border->addWidget(title_);
  border->addStretch(1);

  // "Live Preview" over "Generic Tablet", right-aligned, 16 in from the edge.
  auto *right = new QWidget(widget);
  // 100 pixels for the two right-aligned lines plus the 16 margin; the lines are 14 high at y 2
  // and y 16.
  right->setFixedSize(100 + 16, 32);
  QLabel *live = barText(QStringLiteral("Live Preview"), 12, false, right);
  live->setGeometry(0, 2, 100, 14);
  live->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QLabel *tablet = barText(QStringLiteral("Generic Tablet"), 12, true, right);
  tablet->setGeometry(0, 16, 100, 14);
  tablet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  border->addWidget(right);
  return widget;
}

void PreviewOverlay::coverParent() {
  QWidget *host = parentWidget();
  if (!host) return;
  auto *window = qobject_cast<QMainWindow *>(host);
  // On a main window only the central widget's area is covered, leaving its menu bar visible; any
  // other parent is covered whole.
  QWidget *canvasArea = window && window->centralWidget() ? window->centralWidget() : nullptr;
  setGeometry(canvasArea ? canvasArea->geometry() : host->rect());
  QWidget *watched = canvasArea ? canvasArea : host;
  // Removing first keeps repeated calls from installing the filter twice.
  watched->removeEventFilter(this);
  watched->installEventFilter(this);
  raise();
}

bool PreviewOverlay::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
    auto *area = qobject_cast<QWidget *>(watched);
    // The parent is followed by its rect, in its own coordinates; a central widget by its
    // geometry, which is in the parent's coordinates, the overlay's own space.
    if (area) setGeometry(area == parentWidget() ? area->rect() : area->geometry());
  }
  // The event is passed on, never consumed.
  return QWidget::eventFilter(watched, event);
}

void PreviewOverlay::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The backdrop fills the whole overlay; the bar and the device paint on top of it.
  p.fillRect(rect(), kBackdrop);
}

}  // namespace tarvex::app::preview
