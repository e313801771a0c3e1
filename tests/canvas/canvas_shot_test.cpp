// The canvas-shot tool on the committed GUI definition fixtures.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "test_support.h"
#include "vumo/base_theme.h"

namespace {

struct ShotRun {
  int exitCode = -1;
  QByteArray err;
};

ShotRun shot(const QStringList &args) {
  QProcess p;
  p.setProgram(qEnvironmentVariable("TARVEX_BINARY_DIR") + QStringLiteral("/bin/canvas-shot"));
  p.setArguments(args);
  p.start();
  if (!p.waitForFinished(60000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

QString fixture(const char *name) { return QDir(tarvex::test::dataDir()).filePath(QStringLiteral("gui/") + QLatin1String(name)); }

QColor background(tarvex::vumo::theme::Variant v) {
  const auto c = tarvex::vumo::theme::baseTheme().color("background", v);
  return QColor(c.r, c.g, c.b, c.a);
}

}  // namespace

TEST(CanvasShot, RendersTheFirstScreenLightAndDark) {
  QTemporaryDir dir;
  const QString light = dir.filePath("light.png"), dark = dir.filePath("dark.png");
  ASSERT_EQ(shot({fixture("all_kinds.gui.json"), light}).exitCode, 0);
  ASSERT_EQ(shot({fixture("all_kinds.gui.json"), dark, "--dark"}).exitCode, 0);
  const QImage a(light), b(dark);
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.pixelColor(1, 1), background(tarvex::vumo::theme::Variant::Light));
  EXPECT_EQ(b.pixelColor(1, 1), background(tarvex::vumo::theme::Variant::Dark));
  // Something is drawn: not every pixel is the background.
  int drawn = 0;
  for (int y = 0; y < a.height(); y += 3)
    for (int x = 0; x < a.width(); x += 3) drawn += a.pixelColor(x, y) != a.pixelColor(1, 1);
  EXPECT_GT(drawn, 100);
}

TEST(CanvasShot, SizeAndScaleOptions) {
  QTemporaryDir dir;
  const QString out = dir.filePath("out.png"), small = dir.filePath("small.png");
  ASSERT_EQ(shot({fixture("layouts.gui.json"), out, "--size", "320x240"}).exitCode, 0);
  EXPECT_EQ(QImage(out).size(), QSize(320, 240));
  // At a smaller multiplier the natural picture is smaller.
  ASSERT_EQ(shot({fixture("layouts.gui.json"), out}).exitCode, 0);
  ASSERT_EQ(shot({fixture("layouts.gui.json"), small, "--scale", "0.6"}).exitCode, 0);
  EXPECT_LT(QImage(small).height(), QImage(out).height());
}

TEST(CanvasShot, Failures) {
  QTemporaryDir dir;
  EXPECT_EQ(shot({}).exitCode, 2);
  EXPECT_EQ(shot({fixture("layouts.gui.json"), dir.filePath("x.png"), "--size", "0x5"}).exitCode, 2);
  EXPECT_EQ(shot({fixture("layouts.gui.json"), dir.filePath("x.png"), "--bogus"}).exitCode, 2);
  const ShotRun missing = shot({dir.filePath("none.gui.json"), dir.filePath("x.png")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("none.gui.json"));
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("bad.gui.json"), "{not json"));
  EXPECT_EQ(shot({dir.filePath("bad.gui.json"), dir.filePath("x.png")}).exitCode, 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

TEST(CanvasShot, DrawsTheDesignInsideEachDeviceFrame) {
  QTemporaryDir dir;
  struct Case {
    const char *frame;
    QSize size;  // the frame plus a margin of 24 on every side
  };
  // The phone frame is 260 x 480; the tablet's at least 560 x 420.
  const Case cases[] = {{"phone", QSize(308, 528)}, {"tablet", QSize(0, 0)}, {"desktop", QSize(0, 0)}};
  for (const Case &c : cases) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(c.frame) + (dark ? " dark" : " light"));
      const QString out = dir.filePath(QStringLiteral("%1-%2.png").arg(c.frame).arg(dark));
      QStringList args{fixture("layouts.gui.json"), out, "--frame", c.frame};
      if (dark) args << "--dark";
      ASSERT_EQ(shot(args).exitCode, 0);
      const QImage image(out);
      ASSERT_FALSE(image.isNull());
      if (!c.size.isEmpty()) {
        EXPECT_EQ(image.size(), c.size);
      }
      if (std::string(c.frame) == "tablet") {
        EXPECT_GE(image.width(), 560 + 48);
        EXPECT_GE(image.height(), 420 + 48);
      }
      // The editor's backdrop around the frame.
      const int grey = dark ? 68 : 238;
      EXPECT_EQ(image.pixelColor(2, 2), QColor(grey, grey, grey));
      // Phone and tablet: the black outline crosses the middle of the left edge; inside, the theme's background.
      if (std::string(c.frame) != "desktop") {
        EXPECT_EQ(image.pixelColor(24 + 2, image.height() / 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(24 + 12, image.height() / 2 + 2).rgb(),
                  background(dark ? tarvex::vumo::theme::Variant::Dark : tarvex::vumo::theme::Variant::Light).rgb());
      }
    }
  }
  // The phone's notch: black at the top centre, inside the frame.
  const QImage phone(dir.filePath("phone-0.png"));
  EXPECT_EQ(phone.pixelColor(phone.width() / 2, 24 + 10), QColor(Qt::black));
  // A frame that is none of the three is refused.
  EXPECT_EQ(shot({fixture("layouts.gui.json"), dir.filePath("x.png"), "--frame", "watch"}).exitCode, 2);
}
