#pragma once

#include <QList>

#include "platform/browser.h"

namespace tarvex::test {

// Records the addresses it is asked to open.
class FakeBrowser : public platform::Browser {
 public:
  QList<QUrl> opened;
  platform::Error open(const QUrl &url) override {
    opened.append(url);
    return {};
  }
};

}  // namespace tarvex::test
