#pragma once

// Paints a laid-out design with QPainter: every kind drawn from the theme's
// colours and sizes, the way the generated app shows it.

#include <QImage>
#include <QPainter>
#include <functional>
#include <optional>
#include <string_view>

#include "canvas/geometry.h"
#include "canvas/icons.h"
#include "canvas/style.h"

namespace tarvex::canvas {

// Draws the theme icon of that name ("contentAdd", "home", ...) filling the
// square `rect` in `color`.
using IconPainter = std::function<void(QPainter &, const QRectF &, std::string_view name, const QColor &)>;

struct PaintOptions {
  IconPainter icons;  // null: the stock icons' pictures (paintThemeIcon in canvas/icons.h)
  // The area that needs painting, in the painter's coordinates as the paint
  // function receives it; nodes that can't reach it are skipped. The pixels
  // inside it are the same as a whole paint's. None: paint everything.
  std::optional<QRectF> exposed;
};

// Paints every visible node of the scene, parents before children, with the
// root's top-left corner at the painter's origin. The background behind the
// root is the caller's.
void paintScene(QPainter &p, const SceneLayout &scene, const Style &style, const PaintOptions &options = {});

// Lays out the tree at `size` and paints it into a new image filled with the
// theme's background colour, the root inset by the theme's padding on every
// side, as a window's content is shown.
QImage renderDesign(const vumo::ObjectPtr &root, QSize size, const Style &style, const PaintOptions &options = {},
                    qreal devicePixelRatio = 1);

// The size a window shows the design at: its natural size (the root's
// minimum size with the theme's padding around it), grown to the window's
// designed size when both sides of that are set.
QSize designSize(const vumo::Object &root, const Style &style, QSizeF windowSize = {});

}  // namespace tarvex::canvas
