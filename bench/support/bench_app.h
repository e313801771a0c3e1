#pragma once

#include <QApplication>

namespace tarvex::bench {

// One QApplication on the offscreen platform for every benchmark of the program.
inline void ensureApp() {
  static QApplication *app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tarvex_bench";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace tarvex::bench
