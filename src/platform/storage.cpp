#include "platform/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

namespace tarvex::platform::storage {

namespace {

Error fail(const QString &what, const QString &path, const QString &why) {
  return Error(what + QLatin1Char(' ') + path + QStringLiteral(": ") + why);
}

// A QFile error string, or a plain reason when Qt gives none.
QString reason(const QFileDevice &f) {
  const QString s = f.errorString();
  return s.isEmpty() ? QStringLiteral("unknown error") : s;
}

// The path with symbolic links resolved; for a path that doesn't exist the
// nearest existing ancestor is resolved and the rest appended.
QString resolved(const QString &path) {
  QString head = QDir::cleanPath(path);
  QStringList tail;
  while (true) {
    const QFileInfo info(head);
    if (info.exists() || info.isSymLink()) {
      QString canon = info.canonicalFilePath();
      if (canon.isEmpty()) return {};  // dangling link: refuse to guess where it leads
      for (auto it = tail.crbegin(); it != tail.crend(); ++it) canon += QLatin1Char('/') + *it;
      return QDir::cleanPath(canon);
    }
    const int slash = head.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
      if (head == QLatin1String("/")) return {};
      tail.prepend(head.mid(slash + 1));
      head = QStringLiteral("/");
      continue;
    }
    tail.prepend(head.mid(slash + 1));
    head = head.left(slash);
  }
}

Error checkWithin(const Address &address, const WriteOptions &options) {
  if (!options.within.isEmpty() && !resolvesInside(options.within, address))
    return fail(QStringLiteral("refusing to write"), address.path(),
                QStringLiteral("outside of ") + options.within.path());
  return {};
}

}  // namespace

Result<Address> child(const Address &folder, const QString &relative) {
  if (folder.isEmpty()) return Error(QStringLiteral("no folder to hold ") + relative);
  if (relative.isEmpty()) return Error(QStringLiteral("empty name inside ") + folder.path());
  if (QDir::isAbsolutePath(relative)) return Error(QStringLiteral("not a relative path: ") + relative);
  return Address::fromPath(folder.path() + QLatin1Char('/') + relative);
}

Result<Address> parent(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address has no parent"));
  if (address.path() == QLatin1String("/")) return Error(QStringLiteral("the root folder has no parent"));
  const int slash = address.path().lastIndexOf(QLatin1Char('/'));
  return Address::fromPath(slash == 0 ? QStringLiteral("/") : address.path().left(slash));
}

Result<bool> exists(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address"));
  return QFileInfo::exists(address.path());
}

Error checkListable(const Address &address) {
  if (address.isEmpty()) return Error(QStringLiteral("empty address"));
  const QFileInfo info(address.path());
  const QString what = QStringLiteral("cannot list");
  if (!info.exists()) return fail(what, address.path(), QStringLiteral("no such file or directory"));
  if (!info.isDir()) return fail(what, address.path(), QStringLiteral("not a directory"));
  if (!info.isReadable() || !info.isExecutable())
    return fail(what, address.path(), QStringLiteral("permission denied"));
  return {};
}

bool canList(const Address &address) { return !checkListable(address).failed(); }

Result<QList<Address>> list(const Address &folder) {
  if (Error e = checkListable(folder)) return e;
  const QDir dir(folder.path());
  QList<Address> out;
  const QStringList names =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  out.reserve(names.size());
  for (const QString &n : names) out.append(Address::fromPath(dir.filePath(n)));
  return out;
}

QString mimeType(const Address &address) {
  static const QMimeDatabase db;
  return db.mimeTypeForFile(address.path()).name();
}

Result<std::unique_ptr<QIODevice>> openReader(const Address &address) {
  auto f = std::make_unique<QFile>(address.path());
  if (QFileInfo(address.path()).isDir()) return fail(QStringLiteral("cannot read"), address.path(), QStringLiteral("is a directory"));
  if (!f->open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read"), address.path(), reason(*f));
  return std::unique_ptr<QIODevice>(std::move(f));
}

Result<QByteArray> readAll(const Address &address) {
  auto r = openReader(address);
  if (!r.ok()) return r.error();
  QIODevice &dev = *r.value();
  QByteArray data = dev.readAll();
  if (auto *f = qobject_cast<QFile *>(&dev); f && f->error() != QFileDevice::NoError)
    return fail(QStringLiteral("cannot read"), address.path(), reason(*f));
  return data;
}

Result<std::unique_ptr<Writer>> Writer::open(const Address &address, const WriteOptions &options) {
  if (address.isEmpty()) return Error(QStringLiteral("cannot write: empty address"));
  if (Error e = checkWithin(address, options)) return e;
  std::unique_ptr<Writer> w(new Writer(address.path()));
  if (!w->file_.open(QIODevice::WriteOnly))
    return fail(QStringLiteral("cannot write"), address.path(), reason(w->file_));
  return w;
}

Error Writer::commit() {
  if (!file_.commit()) return fail(QStringLiteral("cannot write"), file_.fileName(), reason(file_));
  return {};
}

Error writeAll(const Address &address, const QByteArray &data, const WriteOptions &options) {
  auto w = Writer::open(address, options);
  if (!w.ok()) return w.error();
  if (w.value()->device().write(data) != data.size())
    return fail(QStringLiteral("cannot write"), address.path(), w.value()->device().errorString());
  return w.value()->commit();
}

Result<std::unique_ptr<QFile>> openAppender(const Address &address, const WriteOptions &options) {
  if (Error e = checkWithin(address, options)) return e;
  auto f = std::make_unique<QFile>(address.path());
  if (!f->exists()) return fail(QStringLiteral("cannot append to"), address.path(), QStringLiteral("no such file"));
  if (!f->open(QIODevice::WriteOnly | QIODevice::Append))
    return fail(QStringLiteral("cannot append to"), address.path(), reason(*f));
  return f;
}

Error createFile(const Address &address, const QByteArray &data) {
  QFile f(address.path());
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return fail(QStringLiteral("cannot create"), address.path(),
                QFileInfo::exists(address.path()) || QFileInfo(address.path()).isSymLink()
                    ? QStringLiteral("file exists")
                    : reason(f));
  if (f.write(data) != data.size() || !f.flush()) {
    const Error e = fail(QStringLiteral("cannot create"), address.path(), reason(f));
    f.close();
    f.remove();
    return e;
  }
  return {};
}

Error makeFolder(const Address &address) {
  if (QFileInfo::exists(address.path()) || QFileInfo(address.path()).isSymLink())
    return fail(QStringLiteral("cannot create folder"), address.path(), QStringLiteral("file exists"));
  if (!QDir().mkdir(address.path()))
    return fail(QStringLiteral("cannot create folder"), address.path(), QStringLiteral("mkdir failed"));
  return {};
}

Error copy(const Address &from, const Address &to, CopyMode mode, const WriteOptions &options) {
  if (mode == CopyMode::Replace) {
    auto data = readAll(from);
    if (!data.ok()) return data.error();
    return writeAll(to, data.value(), options);
  }
  if (Error e = checkWithin(to, options)) return e;
  auto data = readAll(from);
  if (!data.ok()) return data.error();
  return createFile(to, data.value());
}

Error rename(const Address &from, const Address &to) {
  QFileInfo target(to.path());
  if (target.exists() || target.isSymLink())
    return fail(QStringLiteral("cannot rename to"), to.path(), QStringLiteral("file exists"));
  if (!QFileInfo(from.path()).exists() && !QFileInfo(from.path()).isSymLink())
    return fail(QStringLiteral("cannot rename"), from.path(), QStringLiteral("no such file or directory"));
  QFile f(from.path());
  if (!f.rename(to.path())) return fail(QStringLiteral("cannot rename"), from.path(), reason(f));
  return {};
}

Error remove(const Address &address) {
  const QFileInfo info(address.path());
  if (info.isDir() && !info.isSymLink()) {
    if (!QDir().rmdir(address.path()))
      return fail(QStringLiteral("cannot delete"), address.path(), QStringLiteral("folder is not empty or not writable"));
    return {};
  }
  QFile f(address.path());
  if (!info.exists() && !info.isSymLink())
    return fail(QStringLiteral("cannot delete"), address.path(), QStringLiteral("no such file or directory"));
  if (!f.remove()) return fail(QStringLiteral("cannot delete"), address.path(), reason(f));
  return {};
}

Error checkName(const QString &name) {
  if (name.isEmpty()) return Error(QStringLiteral("name is empty"));
  if (name == QLatin1String(".") || name == QLatin1String(".."))
    return Error(QStringLiteral("name may not be \"") + name + QLatin1Char('"'));
  for (const QChar c : name) {
    if (c == QLatin1Char('/')) return Error(QStringLiteral("name may not contain \"/\""));
    if (c.unicode() == 0) return Error(QStringLiteral("name may not contain NUL"));
    if (c.category() == QChar::Other_Control)
      return Error(QStringLiteral("name may not contain control characters"));
  }
  return {};
}

bool resolvesInside(const Address &folder, const Address &address) {
  if (folder.isEmpty() || address.isEmpty()) return false;
  const QString base = QFileInfo(folder.path()).canonicalFilePath();
  if (base.isEmpty()) return false;
  const QString target = resolved(address.path());
  if (target.isEmpty()) return false;
  const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
  return target.startsWith(prefix) && target.size() > prefix.size();
}

}  // namespace tarvex::platform::storage
