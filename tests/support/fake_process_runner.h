#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include "platform/process_runner.h"

namespace tarvex::test {

// Records every request and answers with queued results (a plain success
// when none is queued). Programs are "found" at /fake/bin/<name> unless
// listed in `missing`.
class FakeProcessRunner : public platform::ProcessRunner {
 public:
  QList<platform::ProcessRequest> requests;
  QList<platform::ProcessResult> results;
  QStringList missing;

  platform::Result<QString> find(const QString &program) override {
    if (missing.contains(program)) return platform::Error(QStringLiteral("program not found on PATH: ") + program);
    return QStringLiteral("/fake/bin/") + program;
  }
  platform::ProcessResult run(const platform::ProcessRequest &request) override {
    requests.append(request);
    if (missing.contains(request.program))
      return platform::ProcessResult{find(request.program).error()};
    if (results.isEmpty()) return platform::ProcessResult{{}, 0, {}, {}};
    return results.takeFirst();
  }
  // Answers through the event loop, as a real start does.
  void start(const platform::ProcessRequest &request, std::function<void(platform::ProcessResult)> finished,
             QObject *context) override {
    platform::ProcessResult r = run(request);
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context, [guard, finished, r] { if (guard) finished(r); }, Qt::QueuedConnection);
  }
};

}  // namespace tarvex::test
