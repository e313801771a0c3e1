#include <QApplication>
#include <QByteArrayList>
#include <gtest/gtest.h>

// GoogleTest entry point with a QApplication, so tests may use Qt's event
// loop, timers, widgets (offscreen) and QSettings. Sets the test environment
// (offscreen platform, fixture and build folders, a config folder of its own)
// where the caller hasn't set a variable.
int main(int argc, char **argv) {
  for (const QByteArray &entry : QByteArray(TARVEX_TEST_ENV).split('\n')) {
    const int eq = entry.indexOf('=');
    if (eq <= 0) continue;
    const QByteArray name = entry.left(eq);
    if (qgetenv(name.constData()).isEmpty()) qputenv(name.constData(), entry.mid(eq + 1));
  }
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
