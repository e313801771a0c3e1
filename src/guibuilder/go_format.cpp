#include "guibuilder/go_format.h"

namespace tarvex::guibuilder {

void GoFormatter::formatLater(const std::string &source, Formatted done, QObject *) {
  if (done) done(format(source));
}

namespace {

platform::ProcessRequest gofmtRequest(const std::string &source, int timeoutMs) {
  platform::ProcessRequest request;
  request.program = QStringLiteral("gofmt");
  request.input = QByteArray(source.data(), static_cast<qsizetype>(source.size()));
  request.timeoutMs = timeoutMs;
  return request;
}

platform::Result<std::string> gofmtResult(const platform::ProcessResult &result) {
  if (result.error) return result.error;
  if (result.exitCode != 0) {
    QString message = QString::fromUtf8(result.err).trimmed();
    if (message.isEmpty()) message = QStringLiteral("gofmt exited with status %1").arg(result.exitCode);
    return platform::Error(message);
  }
  return result.out.toStdString();
}

}  // namespace

platform::Result<std::string> GofmtFormatter::format(const std::string &source) {
  return gofmtResult(runner_.run(gofmtRequest(source, timeoutMs_)));
}

void GofmtFormatter::formatLater(const std::string &source, Formatted done, QObject *context) {
  runner_.start(
      gofmtRequest(source, timeoutMs_),
      [done = std::move(done)](const platform::ProcessResult &result) {
        if (done) done(gofmtResult(result));
      },
      context);
}

GoFormatter &defaultGoFormatter() {
  static GofmtFormatter formatter(platform::loginShellRunner());
  return formatter;
}

}  // namespace tarvex::guibuilder
