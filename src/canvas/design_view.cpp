#include "canvas/design_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tarvex::canvas {

namespace tsize = vumo::theme::size;

DesignView::DesignView(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void DesignView::setDesign(vumo::ObjectPtr root, const vumo::ObjectMetadata *meta) {
  design_.root = std::move(root);
  design_.meta = meta;
  selected_ = nullptr;
  refresh();
}

void DesignView::setTheme(const vumo::theme::Theme *theme, vumo::theme::Variant variant) {
  design_.theme = theme ? theme : &vumo::theme::baseTheme();
  design_.variant = variant;
  refresh();
}

void DesignView::setStudioVariant(vumo::theme::Variant variant) {
  design_.studioVariant = variant;
  refresh();
}

void DesignView::setDeviceMode(DeviceMode mode, bool mobile) {
  design_.mode = mode;
  design_.mobile = mobile;
  refresh();
}

void DesignView::setDesktopWindow(const QString &title, std::optional<QSizeF> contentSize) {
  design_.title = title;
  design_.desktopContent = contentSize;
  refresh();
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

void DesignView::layoutFrames() {
  const QRectF area = deviceArea();
  const QSizeF size = deviceFrameSize(design_);
  QRectF frame = centredIn(area, size);
  if (design_.mode == DeviceMode::Desktop) {
    // Centred once, on the first size it is shown at; later sizes leave it in place.
    if (!desktopCorner_ && isVisible() && width() > 0 && height() > 0) desktopCorner_ = frame.topLeft();
    if (desktopCorner_) frame.moveTopLeft(*desktopCorner_);
  }
  layout_ = layoutDevice(design_, frame);
}

void DesignView::refresh() {
  layoutFrames();
  updateGeometry();
  update();
}

void DesignView::objectChanged(const vumo::Object &) { refresh(); }

QSize DesignView::minimumSizeHint() const {
  const float pad = design_.designStyle().size(tsize::Padding);
  return (deviceFrameSize(design_) + QSizeF(2 * pad, 2 * pad)).toSize();
}

const vumo::Object *DesignView::objectAt(QPointF pos) const {
  if (!design_.root || !layout_.inner.contains(pos)) return nullptr;
  const vumo::Object *o = layout_.scene.objectAt(pos - layout_.root.topLeft());
  return o ? o : design_.root.get();
}

void DesignView::resizeEvent(QResizeEvent *) { layoutFrames(); }

void DesignView::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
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
  const QSizeF size = layout_.frame.size();
  corner.setX(std::clamp(corner.x(), area.left() - size.width() + 40, area.right() - 40));
  corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() - 20)));
  desktopCorner_ = corner;
  layoutFrames();
  update();
}

void DesignView::mouseReleaseEvent(QMouseEvent *) { dragFrom_.reset(); }

void DesignView::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  p.fillRect(e->rect(), backdropColor(design_.studioVariant));
  PaintOptions options = paint_;
  options.exposed = QRectF(e->rect());
  paintDevice(p, design_, layout_, options, selected_);
}

}  // namespace tarvex::canvas
