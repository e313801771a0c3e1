#include "platform/address.h"

#include <QDir>
#include <QFileInfo>

namespace tarvex::platform {

namespace {
const QString kScheme = QStringLiteral("file://");
}

Address Address::fromPath(const QString &path) {
  Address a;
  if (path.isEmpty()) return a;
  // A relative path is resolved against the current folder, then cleaned: "a/../b" from /home/x
  // gives /home/x/b.
  a.path_ = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
  return a;
}

Result<Address> Address::parse(const QString &text) {
  QString path = text;
  if (text.startsWith(kScheme)) {
    path = text.mid(kScheme.size());
  } else if (text.contains(QStringLiteral("://"))) {
    return Error(QStringLiteral("unsupported address: ") + text);
  }
  if (!QDir::isAbsolutePath(path)) return Error(QStringLiteral("not an absolute path: ") + text);
  return fromPath(path);
}

QString Address::toString() const { return path_.isEmpty() ? QString() : kScheme + path_; }

QString Address::name() const {
  // The root is handled first because the part after its only slash is empty.
  if (path_ == QLatin1String("/")) return path_;
  return path_.section(QLatin1Char('/'), -1);
}

QString Address::extension() const {
  const QString n = name();
  const int dot = n.lastIndexOf(QLatin1Char('.'));
  // "archive.tar.gz" gives ".gz"; ".hidden" gives ".hidden".
  return dot < 0 ? QString() : n.mid(dot);
}

}  // namespace tarvex::platform
