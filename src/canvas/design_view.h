#pragma once

// The design canvas of the GUI editor: the designed window drawn inside a
// phone, tablet or desktop frame under its own theme, with the selection
// outline. Designed objects are not live widgets, so a tap always selects:
// a primary tap on the design reports the object under it (the root when
// none), a tap beside the device reports the backdrop.

#include <QWidget>
#include <optional>

#include "canvas/frames.h"
#include "canvas/geometry.h"
#include "canvas/paint.h"
#include "vumo/metadata.h"

namespace tarvex::canvas {

// The selection outline within the design area (the root padded by the
// theme's padding): the root's outline covers the whole padded area; any
// other object's is its rectangle moved by the padding. None when the object
// is not in the scene.
std::optional<QRectF> selectionOutline(const SceneLayout &scene, const vumo::Object &obj, float padding);

class DesignView : public QWidget {
  Q_OBJECT

 public:
  explicit DesignView(QWidget *parent = nullptr);

  // The screen to show and its property tables (both kept by the caller and
  // read on every layout).
  void setDesign(vumo::ObjectPtr root, const vumo::ObjectMetadata *meta);
  // The design's theme (kept by the caller) and the variant to ask it for.
  void setTheme(const vumo::theme::Theme *theme, vumo::theme::Variant variant);
  // The studio's own variant: the backdrop (grey 68 dark, 238 light) and the
  // desktop frame's window.
  void setStudioVariant(vumo::theme::Variant variant);
  // The frame; the caller applies deviceSettings() to the theme's multiplier.
  void setDeviceMode(DeviceMode mode, bool mobile);
  // The desktop frame's title and the window's designed content size (none
  // or a zero side: the window's natural size).
  void setDesktopWindow(const QString &title, std::optional<QSizeF> contentSize);
  void setIconPainter(IconPainter icons);

  // The object outlined, or none.
  void setSelected(const vumo::Object *obj);
  const vumo::Object *selected() const { return selected_; }

  // Lays the design out again and repaints; call after changing objects or the theme.
  void refresh();

  DeviceMode deviceMode() const { return mode_; }
  const SceneLayout &scene() const { return scene_; }
  // Where the root sits in this widget's coordinates.
  QRectF rootRect() const { return rootRect_; }
  // The design area (frame content) in this widget's coordinates.
  QRectF designArea() const { return inner_; }
  // What a primary tap at a point of this widget selects: the object under it,
  // the root for the design's empty area, none beside the device.
  const vumo::Object *objectAt(QPointF widgetPos) const;

  QSize minimumSizeHint() const override;

 signals:
  void objectTapped(const tarvex::vumo::Object *obj);
  void backdropTapped();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *) override;

 private:
  Style designStyle() const;
  Style chromeStyle() const;
  void layoutFrames();

  vumo::ObjectPtr root_;
  const vumo::ObjectMetadata *meta_ = nullptr;
  const vumo::theme::Theme *theme_ = &vumo::theme::baseTheme();
  vumo::theme::Variant variant_ = vumo::theme::Variant::Light;
  vumo::theme::Variant studioVariant_ = vumo::theme::Variant::Light;
  DeviceMode mode_ = DeviceMode::Smartphone;
  bool mobile_ = true;
  QString title_;
  std::optional<QSizeF> desktopContent_;
  PaintOptions paint_;
  const vumo::Object *selected_ = nullptr;

  SceneLayout scene_;
  QRectF frameRect_;  // the device frame in widget coordinates
  QRectF inner_;      // the design area
  QRectF rootRect_;
};

}  // namespace tarvex::canvas
