#include "guibuilder/go_format.h"

namespace tarvex::guibuilder {

platform::Result<std::string> GofmtFormatter::format(const std::string &source) {
  platform::ProcessRequest request;
  request.program = QStringLiteral("gofmt");
  request.input = QByteArray(source.data(), static_cast<qsizetype>(source.size()));
  request.timeoutMs = timeoutMs_;
  const platform::ProcessResult result = runner_.run(request);
  if (result.error) return result.error;
  if (result.exitCode != 0) {
    QString message = QString::fromUtf8(result.err).trimmed();
    if (message.isEmpty()) message = QStringLiteral("gofmt exited with status %1").arg(result.exitCode);
    return platform::Error(message);
  }
  return result.out.toStdString();
}

GoFormatter &defaultGoFormatter() {
  static GofmtFormatter formatter(platform::loginShellRunner());
  return formatter;
}

}  // namespace tarvex::guibuilder
