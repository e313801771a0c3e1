#pragma once

// The design canvas of the GUI editor: the designed window drawn inside a
// phone, tablet or desktop frame under its own theme, with the selection
// outline. Designed objects are not live widgets, so a tap always selects:
// a primary tap on the design reports the object under it (the root when
// none), a tap beside the device reports the backdrop. The phone and tablet
// frames stay centred; the desktop window is centred once, on the view's
// first real size, and then stays where the user drags it by its title bar.
//
// Layout is lazy and incremental: setters mark what must be laid out again
// and the layout happens once, before the next paint or when a geometry
// accessor asks; a change of one object lays out only what it affects
// (minimum sizes are kept between layouts); moving or resizing the frame
// without changing the design area's size moves the laid-out design as it
// is. laidOut() follows every layout.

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

  // Lays the whole design out again and repaints: after changes the view
  // isn't told of one by one (the theme's sizes, for one).
  void refresh();
  // The theme's colours changed, not its sizes: paints again, the layout stays.
  void themeColoursChanged() { update(); }
  // The variant the theme is asked for: colours only, so it paints again and
  // the layout stays.
  void setVariant(vumo::theme::Variant variant);
  // The object's fields, properties or children changed (a removed object's
  // container is the object that changed): lays out what that affects, now.
  void objectChanged(const vumo::Object &obj);

  DeviceMode deviceMode() const { return design_.mode; }
  bool mobile() const { return design_.mobile; }
  const QString &desktopTitle() const { return design_.title; }
  const SceneLayout &scene() const { return laidOutScene().scene; }
  // Where the root sits in this widget's coordinates.
  QRectF rootRect() const { return laidOutScene().root; }
  // The design area (frame content) in this widget's coordinates.
  QRectF designArea() const { return laidOutScene().inner; }
  // The device frame (the desktop's inner window) in this widget's coordinates.
  QRectF frameRect() const { return laidOutScene().frame; }
  // What a primary tap at a point of this widget selects: the object under it,
  // the root for the design's empty area, none beside the device.
  const vumo::Object *objectAt(QPointF widgetPos) const;

  QSize minimumSizeHint() const override;

 signals:
  void objectTapped(const tarvex::vumo::Object *obj);
  void backdropTapped();
  // The design or its frame was laid out: rectangles may have moved.
  void laidOut();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 private:
  // What must be laid out again: nothing, the frame (its place or size), or
  // the whole design.
  enum class Stale { None, Frame, Design };
  // `geometry`: the minimum size may change too.
  void invalidate(Stale what, bool geometry = true);
  // Lays out what is stale and gives the layout; the callers that only need
  // it up to date call it as `(void)laidOutScene()`.
  const DeviceScene &laidOutScene() const;
  void layOut();
  QRectF deviceArea() const;

  DeviceDesign design_;
  PaintOptions paint_;
  const vumo::Object *selected_ = nullptr;
  DeviceScene layout_;
  MinSizeCache sizes_;
  Stale stale_ = Stale::Design;
  bool layoutPosted_ = false;
  // The desktop window's corner, set when it is first centred.
  std::optional<QPointF> desktopCorner_;
  std::optional<QPointF> dragFrom_;  // the press on the title bar, relative to the corner
};

}  // namespace tarvex::canvas
