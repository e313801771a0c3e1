#pragma once

// A design inside its device frame: where the frame, the design area and the
// root go for a frame placed in an area, and the painting of the whole, so
// the editor's canvas and the canvas-shot tool draw the same picture.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>

#include "canvas/frames.h"
#include "canvas/geometry.h"
#include "canvas/paint.h"
#include "vumo/metadata.h"

namespace tarvex::canvas {

// What a device frame shows.
struct DeviceDesign {
  vumo::ObjectPtr root;
  const vumo::ObjectMetadata *meta = nullptr;
  const vumo::theme::Theme *theme = &vumo::theme::baseTheme();
  vumo::theme::Variant variant = vumo::theme::Variant::Light;  // asked of `theme`
  DeviceMode mode = DeviceMode::Smartphone;
  bool mobile = true;
  // The studio's own variant: the backdrop and the desktop window's chrome.
  vumo::theme::Variant studioVariant = vumo::theme::Variant::Light;
  QString title;                         // the desktop window's title
  std::optional<QSizeF> desktopContent;  // the designed size; none or a zero side: natural

  Style designStyle() const;
  Style chromeStyle() const;
};

// The laid-out frame, in the coordinates of the area it was placed in.
struct DeviceScene {
  QRectF frame;  // the device frame (the desktop's inner window)
  QRectF inner;  // the design area: the frame's content
  QRectF root;   // the root inside the design area's padding
  SceneLayout scene;
};

// The size the frame takes: the phone's 260 x 480, the tablet's at least
// 560 x 420 around the padded design, the desktop window around the padded
// design or the designed size (width + 3 paddings, height + the chrome).
// A cache keeps the design's minimum sizes between calls.
QSizeF deviceFrameSize(const DeviceDesign &d, MinSizeCache *cache = nullptr);
// The frame at `frame` (its size from deviceFrameSize) with the design laid
// out inside.
DeviceScene layoutDevice(const DeviceDesign &d, const QRectF &frame, MinSizeCache *cache = nullptr);
// The frame's, design area's and root's rectangles alone, the design not laid out.
DeviceScene placeDevice(const DeviceDesign &d, const QRectF &frame);
// A rectangle of `size` centred in `area`, never left of or above its corner.
QRectF centredIn(const QRectF &area, QSizeF size);

// The grey behind the device: 68 on a dark studio, 238 on a light one.
QColor backdropColor(vumo::theme::Variant studioVariant);

// The selection outline within the design area (the root padded by the
// theme's padding): the root's outline covers the whole padded area; any
// other object's is its rectangle moved by the padding. None when the object
// is not in the scene.
std::optional<QRectF> selectionOutline(const SceneLayout &scene, const vumo::Object &obj, float padding);

// Paints the frame, the design and, for a selected object in the scene, its
// outline in the theme's primary colour. The backdrop is the caller's.
void paintDevice(QPainter &p, const DeviceDesign &d, const DeviceScene &s, const PaintOptions &options = {},
                 const vumo::Object *selected = nullptr);

}  // namespace tarvex::canvas
