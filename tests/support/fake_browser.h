#pragma once

#include <QList>

#include "platform/browser.h"

namespace tarvex::test {

// Records the addresses it is asked to open, and fails with `failure` when
// that is set.
class FakeBrowser : public platform::Browser {
 public:
  QList<QUrl> opened;
  platform::Error failure;
  platform::Error open(const QUrl &url) override {
    opened.append(url);
    return failure;
  }
};

}  // namespace tarvex::test
