#pragma once

#include <QString>

#include "platform/error.h"
#include "platform/task_runner.h"

namespace tarvex::model {

// The language-model assistant that editors may ask; absent when no service
// key is configured.
class Assistant {
 public:
  virtual ~Assistant() = default;
  // Explains the code at a row and column (both from 0) of `code`; blocks
  // (call it off the UI thread), and returns soon once `cancel` is cancelled.
  virtual platform::Result<QString> Explain(const QString &code, int row, int column,
                                            const platform::CancelTokenPtr &cancel) = 0;
};

}  // namespace tarvex::model
