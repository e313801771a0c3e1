#pragma once

// The design canvas of the GUI editor: the designed window drawn inside a
// phone, tablet or desktop frame under its own theme, with the selection
// outline. Designed objects are not live widgets, so a tap always selects:
// a primary tap on the design reports the object under it (the root when
// none), a tap beside the device reports the backdrop. The phone and tablet
// frames stay centred; the desktop window is centred once, on the view's
// first real size, and then stays where the user drags it by its title bar.

#include <QWidget>
#include <optional>

#include "canvas/device_scene.h"

namespace tarvex::canvas {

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
  // The object's fields or properties changed.
  void objectChanged(const vumo::Object &obj);

  DeviceMode deviceMode() const { return design_.mode; }
  bool mobile() const { return design_.mobile; }
  const QString &desktopTitle() const { return design_.title; }
  const SceneLayout &scene() const { return layout_.scene; }
  // Where the root sits in this widget's coordinates.
  QRectF rootRect() const { return layout_.root; }
  // The design area (frame content) in this widget's coordinates.
  QRectF designArea() const { return layout_.inner; }
  // The device frame (the desktop's inner window) in this widget's coordinates.
  QRectF frameRect() const { return layout_.frame; }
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
  void mouseMoveEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 private:
  void layoutFrames();
  QRectF deviceArea() const;

  DeviceDesign design_;
  PaintOptions paint_;
  const vumo::Object *selected_ = nullptr;
  DeviceScene layout_;
  // The desktop window's corner, set when it is first centred.
  std::optional<QPointF> desktopCorner_;
  std::optional<QPointF> dragFrom_;  // the press on the title bar, relative to the corner
};

}  // namespace tarvex::canvas
