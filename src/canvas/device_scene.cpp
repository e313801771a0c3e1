/*
 * Sizes, places and paints a design inside its device frame. deviceFrameSize gives the frame size
 * a mode needs, placeDevice turns a frame rectangle into the content area and the padded root
 * rectangle, and layoutDevice adds the laid-out scene. paintDevice draws the frame's back, the
 * desktop chrome, the background, the scene clipped to the content, the frame's front and the
 * selection outline, in that order. The design is drawn in the design's theme and variant; the
 * frame and chrome use chromeStyle, which sets only the studio's variant.
 */
#include "canvas/device_scene.h"

#include <algorithm>

namespace tarvex::canvas {

namespace tsize = vumo::theme::size;
namespace tcolor = vumo::theme::color;

Style DeviceDesign::designStyle() const {
  Style s;
  // No theme falls back to the base theme, as DesignView::setTheme does.
  s.theme = theme ? theme : &vumo::theme::baseTheme();
  s.variant = variant;
  s.meta = meta;
  s.mobile = mobile;
  return s;
}

Style DeviceDesign::chromeStyle() const {
  // Only the variant is set; every other field keeps its default.
  Style s;
  s.variant = studioVariant;
  return s;
}

namespace {

QSizeF paddedDesignMin(const DeviceDesign &d, const Style &s, MinSizeCache *cache) {
  const float pad = s.size(tsize::Padding);
  MinSizer sizer(s, cache);
  // Without a root the minimum is just twice the padding on each side.
  const QSizeF rootMin = d.root ? sizer.minSize(*d.root) : QSizeF(0, 0);
  return rootMin + QSizeF(2 * pad, 2 * pad);
}

}  // namespace

QSizeF deviceFrameSize(const DeviceDesign &d, MinSizeCache *cache) {
  // The phone frame has a fixed size, so it returns before any minimum size is measured or cached.
  if (d.mode == DeviceMode::Smartphone) return kPhoneFrameMinSize;
  const Style s = d.designStyle();
  const QSizeF innerMin = paddedDesignMin(d, s, cache);
  switch (d.mode) {
    case DeviceMode::Smartphone: return kPhoneFrameMinSize;
    case DeviceMode::Tablet: return tabletFrameMinSize(innerMin);
    case DeviceMode::Desktop: break;
  }
  const Style chrome = d.chromeStyle();
  QSizeF window = innerWindowSize(innerMin, chrome);
  // Only a designed size with both sides positive counts; otherwise the window keeps its natural
  // size.
  if (d.desktopContent && d.desktopContent->width() > 0 && d.desktopContent->height() > 0) {
    const float pad = s.size(tsize::Padding);
    const qreal chromeHeight = innerWindowSize(QSizeF(0, 0), chrome).height();
    // For example, content 400 x 300 with padding 10 and a chrome height of 30 makes the window at
    // least 430 x 330.
    window = window.expandedTo(QSizeF(d.desktopContent->width() + 3 * pad, d.desktopContent->height() + chromeHeight));
  }
  return window;
}

DeviceScene layoutDevice(const DeviceDesign &d, const QRectF &frame, MinSizeCache *cache) {
  DeviceScene out = placeDevice(d, frame);
  // expandedTo clamps a negative size, from a frame smaller than twice the padding, up to zero.
  if (d.root) out.scene = SceneLayout::build(d.root, out.root.size().expandedTo(QSizeF(0, 0)), d.designStyle(), cache);
  return out;
}

DeviceScene placeDevice(const DeviceDesign &d, const QRectF &frame) {
  const Style s = d.designStyle();
  DeviceScene out;
  out.frame = frame;
  switch (d.mode) {
    case DeviceMode::Smartphone: out.inner = phoneFrame(frame.size()).content.translated(frame.topLeft()); break;
    case DeviceMode::Tablet: out.inner = tabletFrame(frame.size()).content.translated(frame.topLeft()); break;
    // innerWindow works in the frame's own coordinates, so no translation is needed, unlike the
    // phone and tablet content rectangles, which are frame-local.
    case DeviceMode::Desktop: out.inner = innerWindow(frame, d.chromeStyle()).content; break;
  }
  const float pad = s.size(tsize::Padding);
  out.root = out.inner.adjusted(pad, pad, -pad, -pad);
  return out;
}

QRectF centredIn(const QRectF &area, QSizeF size) {
  // A size larger than the area starts at the area's corner rather than before it: size 120 in an
  // area 100 wide at x 0 starts at 0.
  return QRectF(area.left() + std::max<qreal>(0, (area.width() - size.width()) / 2),
                area.top() + std::max<qreal>(0, (area.height() - size.height()) / 2), size.width(), size.height());
}

QColor backdropColor(vumo::theme::Variant studioVariant) {
  const int grey = studioVariant == vumo::theme::Variant::Dark ? 68 : 238;
  return QColor(grey, grey, grey);
}

std::optional<QRectF> selectionOutline(const SceneLayout &scene, const vumo::Object &obj, float padding) {
  const std::optional<QRectF> r = scene.rectOf(obj);
  if (!r) return std::nullopt;
  // The root's outline covers the padded area from the content's corner; any other object is its
  // scene rectangle shifted by the padding into content coordinates.
  if (&obj == scene.root()) return QRectF(0, 0, r->width() + 2 * padding, r->height() + 2 * padding);
  return r->translated(padding, padding);
}

void paintDevice(QPainter &p, const DeviceDesign &d, const DeviceScene &ds, const PaintOptions &options,
                 const vumo::Object *selected) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const Style s = d.designStyle();
  const QColor background = s.color(tcolor::Background);
  p.save();
  p.translate(ds.frame.topLeft());
  switch (d.mode) {
    case DeviceMode::Smartphone: paintPhoneFrameBack(p, phoneFrame(ds.frame.size()), background); break;
    case DeviceMode::Tablet: paintTabletFrameBack(p, tabletFrame(ds.frame.size()), background); break;
    case DeviceMode::Desktop: break;
  }
  p.restore();
  if (d.mode == DeviceMode::Desktop) {
    const Style chrome = d.chromeStyle();
    paintInnerWindow(p, innerWindow(ds.frame, chrome), d.title, chrome);
  }
  p.fillRect(ds.inner, background);

  p.save();
  p.setClipRect(ds.inner);
  p.translate(ds.root.topLeft());
  if (options.exposed) {
    PaintOptions inRoot = options;
    // The exposed rectangle is moved into root coordinates and cut to the content area, matching
    // the clip.
    inRoot.exposed = options.exposed->translated(-ds.root.topLeft()).intersected(ds.inner.translated(-ds.root.topLeft()));
    paintScene(p, ds.scene, s, inRoot);
  } else {
    paintScene(p, ds.scene, s, options);
  }
  p.restore();

  p.save();
  // The frame's front is painted after the scene, so it lies over it.
  p.translate(ds.frame.topLeft());
  switch (d.mode) {
    case DeviceMode::Smartphone: paintPhoneFrameFront(p, phoneFrame(ds.frame.size())); break;
    case DeviceMode::Tablet: paintTabletFrameFront(p, tabletFrame(ds.frame.size())); break;
    case DeviceMode::Desktop: break;
  }
  p.restore();

  // The outline is drawn last, above the frame, in content coordinates moved to the widget's.
  if (selected) {
    if (const auto outline = selectionOutline(ds.scene, *selected, s.size(tsize::Padding))) {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(s.color(tcolor::Primary), 2.5));
      p.drawRect(outline->translated(ds.inner.topLeft()));
    }
  }
  p.restore();
}

}  // namespace tarvex::canvas
