#pragma once

// Device frames around a design: the phone, tablet and desktop frames of the
// GUI editor's preview modes, the inner window (a window frame drawn inside
// the canvas) and the tablet frame of the live preview. Geometry as plain
// functions; painting split into the part behind the design and the part in
// front of it.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string_view>

#include "canvas/style.h"

namespace tarvex::canvas {

enum class DeviceMode : unsigned char { Smartphone, Tablet, Desktop };

// What a preview mode does to the design's theme and frame.
struct DeviceSettings {
  DeviceMode mode = DeviceMode::Desktop;
  float multiplier = 1.0f;  // the editable theme's size multiplier
  bool mobile = false;      // the theme's and the preview's mobile flag
};

// "Smartphone": 0.6, mobile; "Tablet": 0.5, mobile; "Desktop" and any other
// text: 1.0, not mobile.
DeviceSettings deviceSettings(std::string_view modeText);
std::string_view modeText(DeviceMode mode);

// Phone frame: a background with corner radius 32, the content inset by 4
// below a 32-high top and above a 32-high bottom, a notch at the top, a
// handle at the bottom and a black outline. Never smaller than 260 x 480.
struct PhoneFrame {
  QRectF background, content, handle, notch, frame;
};
inline constexpr QSizeF kPhoneFrameMinSize{260, 480};
PhoneFrame phoneFrame(QSizeF size);
void paintPhoneFrameBack(QPainter &p, const PhoneFrame &f, const QColor &background);
void paintPhoneFrameFront(QPainter &p, const PhoneFrame &f);

// Tablet frame: a background with corner radius 32, the content padded by 8,
// a black outline of width 8 with corner radius 24. Never smaller than
// 560 x 420.
struct TabletFrame {
  QRectF background, content, frame;
};
inline constexpr QSizeF kTabletFrameMinSize{560, 420};
QSizeF tabletFrameMinSize(QSizeF contentMin);
TabletFrame tabletFrame(QSizeF size);
void paintTabletFrameBack(QPainter &p, const TabletFrame &f, const QColor &background);
void paintTabletFrameFront(QPainter &p, const TabletFrame &f);

// An inner window: a title bar with the title and a close button above the
// content, drawn in the studio's style.
struct InnerWindow {
  QRectF window, titleBar, closeButton, content;
};
InnerWindow innerWindow(const QRectF &window, const Style &chrome);
// The window size that holds content of the given size.
QSizeF innerWindowSize(QSizeF content, const Style &chrome);
void paintInnerWindow(QPainter &p, const InnerWindow &w, const QString &title, const Style &chrome);

// The live preview's tablet frame: a background with corner radius 16 of at
// least 544 x 416, the screen padded by 16, an outline of width 2 in grey 221.
struct PreviewFrame {
  QRectF background, screen;
};
inline constexpr QSizeF kPreviewFrameMinSize{544, 416};
PreviewFrame previewFrame(QSizeF size);
void paintPreviewFrameBack(QPainter &p, const PreviewFrame &f, const QColor &background);
void paintPreviewFrameFront(QPainter &p, const PreviewFrame &f);

}  // namespace tarvex::canvas
