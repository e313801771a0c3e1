/*
 * Works out the rectangles of the phone, tablet, inner-window and live-preview frames from a size,
 * and paints each frame in two passes: a back fill drawn before the design and a front layer drawn
 * over it. The phone, tablet and preview geometry starts at the origin, while innerWindow is
 * placed at the window rectangle it is given. Every painter saves and restores the painter, so
 * pen, brush, font and antialiasing never leak to the caller.
 */
#include "canvas/frames.h"

#include <QPainterPath>
#include <algorithm>

namespace tarvex::canvas {

namespace tcolor = vumo::theme::color;
namespace tsize = vumo::theme::size;

// Matching is exact and case-sensitive, so "smartphone" or an empty text gives the Desktop
// settings.
DeviceSettings deviceSettings(std::string_view text) {
  if (text == "Smartphone") return {DeviceMode::Smartphone, 0.6f, true};
  if (text == "Tablet") return {DeviceMode::Tablet, 0.5f, true};
  return {DeviceMode::Desktop, 1.0f, false};
}

std::string_view modeText(DeviceMode mode) {
  switch (mode) {
    case DeviceMode::Smartphone: return "Smartphone";
    case DeviceMode::Tablet: return "Tablet";
    case DeviceMode::Desktop: break;
  }
  // Returning after the switch gives "Desktop" for any value the cases don't name, so the function
  // always returns.
  return "Desktop";
}

namespace {

void outline(QPainter &p, const QRectF &r, const QColor &c, qreal width, qreal radius) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, width));
  // A pen is centred on the path, so insetting by half the width keeps the whole stroke inside r;
  // a width of 6 insets by 3.
  const qreal h = width / 2;
  p.drawRoundedRect(r.adjusted(h, h, -h, -h), radius, radius);
}

void fill(QPainter &p, const QRectF &r, const QColor &c, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(r, radius, radius);
}

}  // namespace

PhoneFrame phoneFrame(QSizeF size) {
  constexpr float top = 32, bottom = 32, pad = 4, handleStroke = 4;
  const qreal W = size.width(), H = size.height();
  PhoneFrame f;
  f.background = f.frame = QRectF(0, 0, W, H);
  // For 260 x 480 the content is (4, 36, 252, 408): 4 in from the sides, and 32 + 4 down from the
  // top, with 480 - 72 = 408 high.
  f.content = QRectF(pad, top + pad, W - 2 * pad, H - (top + bottom + 2 * pad));
  // The notch is 80 wide and centred, at x = (260 - 80) / 2 = 90 for a 260-wide phone, and 2
  // shorter than the top band.
  f.notch = QRectF((W - 80) / 2, 0, 80, top - 2);
  // The handle is centred in the bottom band: for H = 480 it starts at 480 - 18 = 462, so its
  // middle is at 464, halfway through the band from 448 to 480.
  f.handle = QRectF((W - 80) / 2, H - (handleStroke + bottom) / 2, 80, handleStroke);
  return f;
}

void paintPhoneFrameBack(QPainter &p, const PhoneFrame &f, const QColor &background) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  fill(p, f.background, background, 32);
  p.restore();
}

void paintPhoneFrameFront(QPainter &p, const PhoneFrame &f) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor grey(102, 102, 102);
  p.setPen(QPen(grey, 4));
  p.setBrush(grey);
  p.drawRoundedRect(f.handle, 2, 2);
  fill(p, f.notch, Qt::black, 5);
  // The outline is drawn last, so its black stroke lies over the notch's top edge and the corners.
  outline(p, f.frame, Qt::black, 6, 32);
  p.restore();
}

// The 16 is the 8-unit content inset of tabletFrame on both sides; content of at least 600 x 300
// needs 616 x 420.
QSizeF tabletFrameMinSize(QSizeF contentMin) {
  return {std::max(kTabletFrameMinSize.width(), contentMin.width() + 16),
          std::max(kTabletFrameMinSize.height(), contentMin.height() + 16)};
}

TabletFrame tabletFrame(QSizeF size) {
  TabletFrame f;
  f.background = f.frame = QRectF(QPointF(0, 0), size);
  f.content = f.background.adjusted(8, 8, -8, -8);
  return f;
}

void paintTabletFrameBack(QPainter &p, const TabletFrame &f, const QColor &background) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  fill(p, f.background, background, 32);
  p.restore();
}

void paintTabletFrameFront(QPainter &p, const TabletFrame &f) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  outline(p, f.frame, Qt::black, 8, 24);
  p.restore();
}

namespace {

// The bar is the larger of the theme's title bar height and a line of text with a padding above
// and below, so a large font grows the bar.
float titleHeight(const Style &s) { return std::max(s.size(tsize::WindowTitleBarHeight), s.metrics().lineHeight(s.font()) + 2 * s.size(tsize::Padding)); }

}  // namespace

InnerWindow innerWindow(const QRectF &window, const Style &s) {
  const float border = s.size(tsize::Padding) / 2, title = titleHeight(s);
  InnerWindow w;
  w.window = window;
  w.titleBar = QRectF(window.left(), window.top(), window.width(), title);
  // The button is square, as high as the bar less two paddings, so it sits centred with a padding
  // above and below.
  const qreal button = title - 2 * s.size(tsize::Padding);
  w.closeButton = QRectF(window.left() + s.size(tsize::Padding) * 1.5, window.top() + (title - button) / 2, button, button);
  // The border is half a padding on the left, right and bottom; the title bar takes the top. Sizes
  // are clamped at zero, so a window smaller than its chrome gets empty content rather than
  // negative content.
  w.content = QRectF(window.left() + border, window.top() + title, std::max<qreal>(0, window.width() - 2 * border),
                     std::max<qreal>(0, window.height() - title - border));
  return w;
}

// This is the inverse of innerWindow's content rectangle: content of this size comes back from
// innerWindow on a window of the returned size.
QSizeF innerWindowSize(QSizeF content, const Style &s) {
  const float border = s.size(tsize::Padding) / 2;
  return {content.width() + 2 * border, content.height() + titleHeight(s) + border};
}

void paintInnerWindow(QPainter &p, const InnerWindow &w, const QString &title, const Style &s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = s.size(tsize::InputRadius);
  const QColor shadow = s.color(tcolor::Shadow);
  // Four layers go from the widest to the narrowest, each grown by i and moved down 2, at 18% of
  // the shadow's alpha, so their overlaps darken toward the window's edge.
  for (int i = 4; i >= 1; --i) {
    QColor layer = shadow;
    layer.setAlphaF(shadow.alphaF() * 0.18);
    fill(p, w.window.adjusted(-i, -i + 2, i, i + 2), layer, r + i);
  }
  fill(p, w.window, s.color(tcolor::OverlayBackground), r);
  p.setPen(Qt::NoPen);
  QPainterPath bar;
  bar.addRoundedRect(w.titleBar, r, r);
  // The plain rectangle from r down squares off the bar's bottom corners, so only the top ones are
  // rounded. simplified() merges the overlap, which the path's default odd-even fill would
  // otherwise leave unfilled.
  bar.addRect(w.titleBar.adjusted(0, r, 0, 0));
  p.fillPath(bar.simplified(), s.color(tcolor::HeaderBackground));
  // The close button: a round red light with a cross.
  fill(p, w.closeButton, s.color(tcolor::Error), w.closeButton.height() / 2);
  p.setPen(QPen(s.color(tcolor::ForegroundOnError), 1.5, Qt::SolidLine, Qt::RoundCap));
  const QRectF x = w.closeButton.adjusted(w.closeButton.width() * 0.32, w.closeButton.height() * 0.32,
                                          -w.closeButton.width() * 0.32, -w.closeButton.height() * 0.32);
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
  const TextFont f = s.font({}, true);
  p.setFont(canvasFont(f));
  p.setPen(s.color(tcolor::Foreground));
  // The bar is inset on both sides by the button's extent plus 4, so the title stays centred on
  // the whole bar without running under the button.
  const QRectF titleArea = w.titleBar.adjusted(w.closeButton.right() - w.titleBar.left() + 4, 0, -(w.closeButton.right() - w.titleBar.left() + 4), 0);
  p.drawText(titleArea, Qt::AlignCenter, p.fontMetrics().elidedText(title, Qt::ElideRight, static_cast<int>(titleArea.width())));
  p.setPen(QPen(s.color(tcolor::Separator), 1));
  // The half-unit offset puts the 1-wide line on the bar's last pixel row instead of straddling
  // two rows.
  p.drawLine(QPointF(w.window.left(), w.titleBar.bottom() - 0.5), QPointF(w.window.right(), w.titleBar.bottom() - 0.5));
  p.restore();
}

PreviewFrame previewFrame(QSizeF size) {
  PreviewFrame f;
  // Unlike phoneFrame and tabletFrame, previewFrame enforces its minimum itself: any smaller size
  // grows to 544 x 416.
  f.background = QRectF(0, 0, std::max(size.width(), kPreviewFrameMinSize.width()),
                        std::max(size.height(), kPreviewFrameMinSize.height()));
  f.screen = f.background.adjusted(16, 16, -16, -16);
  return f;
}

void paintPreviewFrameBack(QPainter &p, const PreviewFrame &f, const QColor &background) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  fill(p, f.background, background, 16);
  p.restore();
}

void paintPreviewFrameFront(QPainter &p, const PreviewFrame &f) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  outline(p, f.background, QColor(221, 221, 221), 2, 16);
  p.restore();
}

}  // namespace tarvex::canvas
