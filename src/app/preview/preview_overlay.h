#pragma once

// The live preview's overlay over the whole main window: a dark backdrop, a
// bar (close button, the app's icon and name, "Live Preview" and "Generic
// Tablet", the preview logo) and, centred below it, the device frame with the
// project's first screen drawn by the design canvas. Checks, radio groups and
// entries answer taps and typing; the app's own code doesn't run.

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "app/preview/preview_content.h"
#include "canvas/geometry.h"
#include "canvas/style.h"

namespace tarvex::app::preview {

// The device frame and the screen inside it.
class PreviewDevice : public QWidget {
  Q_OBJECT
 public:
  PreviewDevice(PreviewScreen screen, std::shared_ptr<const ScaledTheme> theme, QWidget *parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  const vumo::ObjectPtr &root() const { return screen_.root; }
  const canvas::Style &style() const { return style_; }
  const canvas::SceneLayout &scene() const { return scene_; }
  // The frame, and where the root sits, in this widget's coordinates.
  QRectF frameRect() const;
  QRectF rootRect() const;
  const vumo::Entry *focusedEntry() const { return focus_.get(); }

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void keyPressEvent(QKeyEvent *) override;

 private:
  // Measures the frame around the screen's natural size.
  void measure();
  // Lays the whole screen out again. The screen's size follows the frame's
  // alone, not the widget's, so a resize needs no layout.
  void relayout();
  // Lays out again what a change of the object affects.
  void changed(const vumo::Object &object);

  PreviewScreen screen_;
  std::shared_ptr<const ScaledTheme> theme_;
  canvas::Style style_;
  QSizeF frameSize_;
  canvas::MinSizeCache sizes_;
  canvas::SceneLayout scene_;
  std::shared_ptr<vumo::Entry> focus_;
};

// While it is shown the overlay has the keyboard: keys go to it or nowhere,
// never to the studio it covers (no shortcut of the menus either). Tab moves
// among its own controls, Escape closes it like its close button, and the
// focus then goes back where it was before.
class PreviewOverlay : public QWidget {
  Q_OBJECT
 public:
  // The overlay for the loaded content; the close button deletes it.
  explicit PreviewOverlay(PreviewContent content, QWidget *parent = nullptr);
  // Hides the overlay and deletes it soon, as its close button does.
  void dismiss();

  QToolButton *closeButton() const { return close_; }
  QLabel *appIcon() const { return icon_; }
  QLabel *title() const { return title_; }
  PreviewDevice *device() const { return device_; }
  const ScaledTheme &theme() const { return *theme_; }

  // Covers the parent's content area (below a main window's menu bar) and
  // follows it when the parent is resized.
  void coverParent();

 protected:
  void paintEvent(QPaintEvent *) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget *makeBar(const PreviewBar &bar);
  // Takes the focus back when it went to a widget the overlay covers.
  void keepFocus(QWidget *now);

  std::shared_ptr<const ScaledTheme> theme_;
  QToolButton *close_ = nullptr;
  QLabel *icon_ = nullptr;
  QLabel *title_ = nullptr;
  PreviewDevice *device_ = nullptr;
  QPointer<QWidget> focusBefore_;  // where the focus was when the overlay showed
  bool dismissed_ = false;
};

}  // namespace tarvex::app::preview
