// The image viewer: the picture scaled to fit its tab, aspect ratio kept.
#include <QPainter>
#include <QWidget>

#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "platform/image_resource.h"

namespace tarvex::editors {

namespace {

class ImageView : public QWidget {
 public:
  explicit ImageView(QImage image) : image_(std::move(image)) { setObjectName(QStringLiteral("imageView")); }

  const QImage &image() const { return image_; }

 protected:
  // Scales the image to the largest size that keeps its aspect ratio and centres it. A 400x200
  // image in a 300x300 view draws at 300x150 from (0, 75). A null image or an empty view paints
  // nothing.
  void paintEvent(QPaintEvent *) override {
    if (image_.isNull() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, image_);
  }

 private:
  QImage image_;
};

}  // namespace

platform::Result<EditorPtr> makeImg(const platform::Address &u, UI &) {
  auto resource = platform::loadImageResource(u);
  if (!resource.ok()) return resource.error();
  // The simpleEditor owns the ImageView and deletes it in its destructor. A load failure returns
  // before any widget is made.
  return EditorPtr(std::make_shared<simpleEditor>(new ImageView(resource.value().image())));
}

}  // namespace tarvex::editors
