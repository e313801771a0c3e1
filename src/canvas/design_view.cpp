#include "canvas/design_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvex::canvas {

namespace tsize = vumo::theme::size;
namespace tcolor = vumo::theme::color;

std::optional<QRectF> selectionOutline(const SceneLayout &scene, const vumo::Object &obj, float padding) {
  const std::optional<QRectF> r = scene.rectOf(obj);
  if (!r) return std::nullopt;
  if (&obj == scene.root()) return QRectF(0, 0, r->width() + 2 * padding, r->height() + 2 * padding);
  return r->translated(padding, padding);
}

DesignView::DesignView(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void DesignView::setDesign(vumo::ObjectPtr root, const vumo::ObjectMetadata *meta) {
  root_ = std::move(root);
  meta_ = meta;
  selected_ = nullptr;
  refresh();
}

void DesignView::setTheme(const vumo::theme::Theme *theme, vumo::theme::Variant variant) {
  theme_ = theme ? theme : &vumo::theme::baseTheme();
  variant_ = variant;
  refresh();
}

void DesignView::setStudioVariant(vumo::theme::Variant variant) {
  studioVariant_ = variant;
  update();
}

void DesignView::setDeviceMode(DeviceMode mode, bool mobile) {
  mode_ = mode;
  mobile_ = mobile;
  refresh();
}

void DesignView::setDesktopWindow(const QString &title, std::optional<QSizeF> contentSize) {
  title_ = title;
  desktopContent_ = contentSize;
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

Style DesignView::designStyle() const {
  Style s;
  s.theme = theme_;
  s.variant = variant_;
  s.meta = meta_;
  s.mobile = mobile_;
  return s;
}

Style DesignView::chromeStyle() const {
  Style s;
  s.variant = studioVariant_;
  return s;
}

void DesignView::layoutFrames() {
  const Style s = designStyle();
  const float pad = s.size(tsize::Padding);
  const QSizeF rootMin = root_ ? minSize(*root_, s) : QSizeF(0, 0);
  const QSizeF innerMin = rootMin + QSizeF(2 * pad, 2 * pad);
  const QRectF area = QRectF(rect()).adjusted(pad, pad, -pad, -pad);
  const auto centred = [&](QSizeF size) {
    return QRectF(area.left() + std::max<qreal>(0, (area.width() - size.width()) / 2),
                  area.top() + std::max<qreal>(0, (area.height() - size.height()) / 2), size.width(), size.height());
  };
  switch (mode_) {
    case DeviceMode::Smartphone:
      frameRect_ = centred(kPhoneFrameMinSize);
      inner_ = phoneFrame(frameRect_.size()).content.translated(frameRect_.topLeft());
      break;
    case DeviceMode::Tablet:
      frameRect_ = centred(tabletFrameMinSize(innerMin));
      inner_ = tabletFrame(frameRect_.size()).content.translated(frameRect_.topLeft());
      break;
    case DeviceMode::Desktop: {
      // A designed size makes the window (width + 3 paddings) x (height + the
      // window's chrome), as the editor sizes its inner window.
      const Style chrome = chromeStyle();
      QSizeF window = innerWindowSize(innerMin, chrome);
      if (desktopContent_ && desktopContent_->width() > 0 && desktopContent_->height() > 0) {
        const qreal chromeHeight = innerWindowSize(QSizeF(0, 0), chrome).height();
        window = window.expandedTo(
            QSizeF(desktopContent_->width() + 3 * pad, desktopContent_->height() + chromeHeight));
      }
      frameRect_ = centred(window);
      inner_ = innerWindow(frameRect_, chrome).content;
      break;
    }
  }
  rootRect_ = inner_.adjusted(pad, pad, -pad, -pad);
  scene_ = root_ ? SceneLayout::build(root_, rootRect_.size().expandedTo(QSizeF(0, 0)), s) : SceneLayout();
}

void DesignView::refresh() {
  layoutFrames();
  updateGeometry();
  update();
}

QSize DesignView::minimumSizeHint() const {
  const Style s = designStyle();
  const float pad = s.size(tsize::Padding);
  const QSizeF rootMin = root_ ? minSize(*root_, s) : QSizeF(0, 0);
  const QSizeF innerMin = rootMin + QSizeF(2 * pad, 2 * pad);
  QSizeF frame;
  switch (mode_) {
    case DeviceMode::Smartphone: frame = kPhoneFrameMinSize; break;
    case DeviceMode::Tablet: frame = tabletFrameMinSize(innerMin); break;
    case DeviceMode::Desktop: frame = innerWindowSize(innerMin, chromeStyle()); break;
  }
  return (frame + QSizeF(2 * pad, 2 * pad)).toSize();
}

const vumo::Object *DesignView::objectAt(QPointF pos) const {
  if (!root_ || !inner_.contains(pos)) return nullptr;
  const vumo::Object *o = scene_.objectAt(pos - rootRect_.topLeft());
  return o ? o : root_.get();
}

void DesignView::resizeEvent(QResizeEvent *) { layoutFrames(); }

void DesignView::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  if (const vumo::Object *o = objectAt(e->localPos()))
    emit objectTapped(o);
  else
    emit backdropTapped();
}

void DesignView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int grey = studioVariant_ == vumo::theme::Variant::Dark ? 68 : 238;
  p.fillRect(rect(), QColor(grey, grey, grey));
  const Style s = designStyle();
  const QColor background = s.color(tcolor::Background);
  p.save();
  p.translate(frameRect_.topLeft());
  switch (mode_) {
    case DeviceMode::Smartphone: paintPhoneFrameBack(p, phoneFrame(frameRect_.size()), background); break;
    case DeviceMode::Tablet: paintTabletFrameBack(p, tabletFrame(frameRect_.size()), background); break;
    case DeviceMode::Desktop: break;
  }
  p.restore();
  if (mode_ == DeviceMode::Desktop) paintInnerWindow(p, innerWindow(frameRect_, chromeStyle()), title_, chromeStyle());
  p.fillRect(inner_, background);

  p.save();
  p.setClipRect(inner_);
  p.translate(rootRect_.topLeft());
  paintScene(p, scene_, s, paint_);
  p.restore();

  p.save();
  p.translate(frameRect_.topLeft());
  switch (mode_) {
    case DeviceMode::Smartphone: paintPhoneFrameFront(p, phoneFrame(frameRect_.size())); break;
    case DeviceMode::Tablet: paintTabletFrameFront(p, tabletFrame(frameRect_.size())); break;
    case DeviceMode::Desktop: break;
  }
  p.restore();

  if (selected_) {
    if (const auto outline = selectionOutline(scene_, *selected_, s.size(tsize::Padding))) {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(s.color(tcolor::Primary), 2.5));
      p.drawRect(outline->translated(inner_.topLeft()));
    }
  }
}

}  // namespace tarvex::canvas
