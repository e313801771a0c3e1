// Painting only an exposed area gives the same pixels there as painting the
// whole design: every committed definition file, in each device frame, with
// areas swept across the picture.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "canvas/device_scene.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "sample_design.h"
#include "test_support.h"

using namespace tarvex;

namespace {

QStringList designFiles() {
  QStringList files;
  const QString data = test::dataDir();
  for (const QString &folder : {data, data + QStringLiteral("/../../src/app/templates")}) {
    QDirIterator it(folder, {QStringLiteral("*.gui.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
  }
  files.sort();
  return files;
}

struct Picture {
  canvas::DeviceDesign design;
  canvas::DeviceScene scene;
  QSize size;
};

QImage paint(const Picture &pic, std::optional<QRectF> exposed) {
  QImage image(pic.size, QImage::Format_ARGB32_Premultiplied);
  image.fill(canvas::backdropColor(pic.design.studioVariant));
  QPainter p(&image);
  canvas::PaintOptions options;
  options.exposed = exposed;
  canvas::paintDevice(p, pic.design, pic.scene, options);
  return image;
}

// The first pixel inside `area` where the two pictures differ, as text; empty when none.
std::string firstDifference(const QImage &whole, const QImage &culled, const QRect &area) {
  const QRect r = area.intersected(whole.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (whole.pixel(x, y) != culled.pixel(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(whole.pixel(x, y)) +
               " painted as " + std::to_string(culled.pixel(x, y));
  return {};
}

// Horizontal and vertical bands across the picture at uneven steps, and a few
// small squares, so edges of objects fall inside, outside and on the borders.
std::vector<QRect> sweep(QSize size) {
  std::vector<QRect> areas;
  for (int y = -5; y < size.height(); y += 53) areas.emplace_back(0, y, size.width(), 29);
  for (int x = 3; x < size.width(); x += 97) areas.emplace_back(x, 0, 41, size.height());
  for (int k = 1; k <= 4; ++k) areas.emplace_back(size.width() * k / 5, size.height() * k / 5, 7, 7);
  return areas;
}

void expectSamePixels(const Picture &pic, const std::string &what) {
  const QImage whole = paint(pic, std::nullopt);
  for (const QRect &area : sweep(pic.size)) {
    const QImage culled = paint(pic, QRectF(area));
    const std::string diff = firstDifference(whole, culled, area);
    EXPECT_TRUE(diff.empty()) << what << ", area " << area.x() << "," << area.y() << " " << area.width() << "x"
                              << area.height() << ": " << diff;
    if (!diff.empty()) return;
  }
}

Picture picture(const vumo::ObjectPtr &root, const vumo::ObjectMetadata &meta, const model::EditableTheme &theme,
                canvas::DeviceMode mode, std::optional<QSizeF> desktopContent, QSize size = {}) {
  Picture pic;
  canvas::DeviceDesign &d = pic.design;
  d.root = root;
  d.meta = &meta;
  d.theme = &theme;
  d.variant = theme.variant();
  d.mode = mode;
  d.mobile = theme.mobile();
  d.title = QStringLiteral("Window");
  d.desktopContent = desktopContent;
  const QSizeF frame = canvas::deviceFrameSize(d);
  pic.size = size.isEmpty() ? (frame + QSizeF(40, 40)).toSize() : size;
  pic.scene = canvas::layoutDevice(d, canvas::centredIn(QRectF(QPointF(0, 0), QSizeF(pic.size)), frame));
  return pic;
}

TEST(CulledPaint, EveryDefinitionFileInEveryFrame) {
  const QStringList files = designFiles();
  ASSERT_GE(files.size(), 10) << "fixtures not found under " << test::dataDir().toStdString();
  for (const QString &path : files) {
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    auto window = model::DecodeWindow(in.readAll());
    if (!window.ok()) continue;  // hostile seeds that don't decode have nothing to paint
    const model::Window &w = *window.value();
    if (w.Screens.empty() || !w.Screens.front() || !w.Screens.front()->Object) continue;
    for (const auto mode : {canvas::DeviceMode::Smartphone, canvas::DeviceMode::Tablet, canvas::DeviceMode::Desktop}) {
      const canvas::DeviceSettings settings = canvas::deviceSettings(canvas::modeText(mode));
      model::EditableTheme theme(vumo::theme::Variant::Light);
      theme.setMultiplier(settings.multiplier);
      theme.setMobile(settings.mobile);
      std::optional<QSizeF> content;
      if (w.Width > 0 && w.Height > 0) content = QSizeF(w.Width, w.Height);
      expectSamePixels(picture(w.Screens.front()->Object, w.Metadata, theme, mode, content),
                       QFileInfo(path).fileName().toStdString() + " in " + std::string(canvas::modeText(mode)));
    }
  }
}

// Every kind, light and dark, on a phone (squeezed: content wider than its
// place spills past its rectangle) and in a desktop window.
TEST(CulledPaint, SqueezedContentOfEveryKind) {
  vumo::ObjectMetadata meta;
  const vumo::ObjectPtr root = test::everyKindScreen(meta);
  for (const auto variant : {vumo::theme::Variant::Light, vumo::theme::Variant::Dark}) {
    model::EditableTheme theme(variant);
    theme.setMobile(true);
    expectSamePixels(picture(root, meta, theme, canvas::DeviceMode::Smartphone, std::nullopt), "every kind on a phone");
    theme.setMobile(false);
    const Picture natural = picture(root, meta, theme, canvas::DeviceMode::Desktop, std::nullopt);
    expectSamePixels(natural, "every kind on a desktop");
  }
}

}  // namespace
