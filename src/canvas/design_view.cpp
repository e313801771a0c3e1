/*
 * Keeps the canvas laid out lazily: each setter records how much is stale and calls invalidate,
 * which repaints, may update the geometry and posts at most one queued layout. laidOutScene lays
 * out only when something is stale, so painting, hit tests and the geometry accessors each see a
 * current scene whichever comes first. layOut reuses the laid-out design when only the frame moved
 * and the design area kept its size; refresh also clears the minimum-size cache. Presses either
 * select through objectAt or start a title-bar drag of the desktop window.
 */
#include "canvas/design_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tarvex::canvas {

namespace tsize = vumo::theme::size;

DesignView::DesignView(QWidget *parent) : QWidget(parent) {
  // paintEvent fills every exposed rectangle with the backdrop, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, move events arrive only while a button is held, which is all the title-bar
  // drag needs.
  setMouseTracking(false);
}

void DesignView::setDesign(vumo::ObjectPtr root, const vumo::ObjectMetadata *meta) {
  design_.root = std::move(root);
  design_.meta = meta;
  // The old selection may belong to the replaced design, so it is dropped.
  selected_ = nullptr;
  refresh();
}

void DesignView::setTheme(const vumo::theme::Theme *theme, vumo::theme::Variant variant) {
  design_.theme = theme ? theme : &vumo::theme::baseTheme();
  design_.variant = variant;
  refresh();
}

void DesignView::setVariant(vumo::theme::Variant variant) {
  // The variant only changes colours, so a repaint is enough.
  if (variant == design_.variant) return;
  design_.variant = variant;
  update();
}

void DesignView::setStudioVariant(vumo::theme::Variant variant) {
  if (variant == design_.studioVariant) return;
  design_.studioVariant = variant;
  // Only the frame is laid out again; the minimum size is not reported as changed.
  invalidate(Stale::Frame, false);
}

void DesignView::setDeviceMode(DeviceMode mode, bool mobile) {
  if (mode == design_.mode && mobile == design_.mobile) return;
  design_.mode = mode;
  design_.mobile = mobile;
  refresh();  // the theme's sizes follow the mode
}

void DesignView::setDesktopWindow(const QString &title, std::optional<QSizeF> contentSize) {
  if (title == design_.title && contentSize == design_.desktopContent) return;
  design_.title = title;
  design_.desktopContent = contentSize;
  invalidate(Stale::Frame);
}

void DesignView::setIconPainter(IconPainter icons) {
  paint_.icons = std::move(icons);
  update();
}

void DesignView::setSelected(const vumo::Object *obj) {
  selected_ = obj;
  update();
}

QRectF DesignView::deviceArea() const {
  const float pad = design_.designStyle().size(tsize::Padding);
  return QRectF(rect()).adjusted(pad, pad, -pad, -pad);
}

void DesignView::invalidate(Stale what, bool geometry) {
  // Stale is ordered None, Frame, Design, so a later Frame request never lowers a pending Design.
  if (what > stale_) stale_ = what;
  if (geometry) updateGeometry();
  update();
  // Laid out before the next paint, or when asked, and at the latest once
  // the events already posted are handled, so laidOut() follows every change.
  if (!layoutPosted_) {
    // The flag keeps one queued layout in flight however many changes come before it runs.
    layoutPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared first, so a change made during this layout can post another one.
          layoutPosted_ = false;
          (void)laidOutScene();
        },
        Qt::QueuedConnection);
  }
}

const DeviceScene &DesignView::laidOutScene() const {
  // const_cast lets the const accessors bring the layout up to date.
  if (stale_ != Stale::None) const_cast<DesignView *>(this)->layOut();
  return layout_;
}

void DesignView::layOut() {
  const QRectF area = deviceArea();
  const QSizeF size = deviceFrameSize(design_, &sizes_);
  QRectF frame = centredIn(area, size);
  if (design_.mode == DeviceMode::Desktop) {
    // Centred once, on the first size it is shown at; later sizes leave it in place.
    if (!desktopCorner_ && isVisible() && width() > 0 && height() > 0) desktopCorner_ = frame.topLeft();
    if (desktopCorner_) frame.moveTopLeft(*desktopCorner_);
  }
  DeviceScene placed = placeDevice(design_, frame);
  // Any change of the design area's size needs a full layout, because the design fills that area.
  if (stale_ == Stale::Design || placed.root.size() != layout_.root.size()) {
    layout_ = layoutDevice(design_, frame, &sizes_);
  } else {
    // The same design area elsewhere: the design inside it is laid out already.
    placed.scene = std::move(layout_.scene);
    layout_ = std::move(placed);
  }
  stale_ = Stale::None;
  emit laidOut();
}

void DesignView::refresh() {
  sizes_.clear();
  invalidate(Stale::Design);
}

void DesignView::objectChanged(const vumo::Object &obj) {
  // A pending full layout covers this object too.
  if (stale_ == Stale::Design) return;  // all of it is laid out again anyway
  (void)laidOutScene();
  // update returns false when it can't lay out the change on its own; a full layout follows.
  if (!design_.root || !layout_.scene.update(obj, design_.designStyle(), sizes_)) {
    invalidate(Stale::Design);  // the cache forgot the sizes that changed
    (void)laidOutScene();
    return;
  }
  update();
  emit laidOut();
}

QSize DesignView::minimumSizeHint() const {
  const float pad = design_.designStyle().size(tsize::Padding);
  // The const_cast lets this const method fill the minimum-size cache.
  return (deviceFrameSize(design_, &const_cast<DesignView *>(this)->sizes_) + QSizeF(2 * pad, 2 * pad)).toSize();
}

const vumo::Object *DesignView::objectAt(QPointF pos) const {
  (void)laidOutScene();
  if (!design_.root || !layout_.inner.contains(pos)) return nullptr;
  const vumo::Object *o = layout_.scene.objectAt(pos - layout_.root.topLeft());
  // Inside the design area but on no object: the root.
  return o ? o : design_.root.get();
}

void DesignView::resizeEvent(QResizeEvent *) { invalidate(Stale::Frame, false); }

void DesignView::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  (void)laidOutScene();
  if (design_.mode == DeviceMode::Desktop) {
    const InnerWindow w = innerWindow(layout_.frame, design_.chromeStyle());
    if (w.closeButton.contains(e->localPos())) return;  // closing the window does nothing
    if (w.titleBar.contains(e->localPos())) {
      dragFrom_ = e->localPos() - layout_.frame.topLeft();
      return;
    }
  }
  if (const vumo::Object *o = objectAt(e->localPos()))
    emit objectTapped(o);
  else
    emit backdropTapped();
}

void DesignView::mouseMoveEvent(QMouseEvent *e) {
  if (!dragFrom_ || design_.mode != DeviceMode::Desktop) return;
  // The title bar stays within the view so the window can't be lost.
  const QRectF area = rect();
  QPointF corner = e->localPos() - *dragFrom_;
  const QSizeF size = laidOutScene().frame.size();
  // At least 40 px of the window stays on either side: with the view 800 wide and the frame 300, x
  // is held between -260 and 760.
  corner.setX(std::clamp(corner.x(), area.left() - size.width() + 40, area.right() - 40));
  // The title bar stays between the top and 20 px above the bottom; std::max keeps the range valid
  // in a view shorter than that.
  corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() - 20)));
  desktopCorner_ = corner;
  invalidate(Stale::Frame, false);
  (void)laidOutScene();
}

// Any release ends the drag, even one that did not start on the title bar.
void DesignView::mouseReleaseEvent(QMouseEvent *) { dragFrom_.reset(); }

void DesignView::paintEvent(QPaintEvent *e) {
  (void)laidOutScene();
  QPainter p(this);
  p.fillRect(e->rect(), backdropColor(design_.studioVariant));
  PaintOptions options = paint_;
  // Lets the scene skip what lies outside the exposed rectangle.
  options.exposed = QRectF(e->rect());
  paintDevice(p, design_, layout_, options, selected_);
}

}  // namespace tarvex::canvas
