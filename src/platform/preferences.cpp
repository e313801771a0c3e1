#include "platform/preferences.h"

#include <QSettings>
#include <QEvent>
#include <QTimer>

namespace tarvex::platform {

namespace {

// QSettings reads "/" and the backslash in a key as group separators. Keys built from
// user text (an app name) may hold them, so they are stored escaped and every
// key stays a single flat entry: "%" -> "%25", "/" -> "%2F", backslash -> "%5C".
QString storedKey(const QString &key) {
  QString out;
  out.reserve(key.size());
  for (const QChar c : key) {
    if (c == QLatin1Char('%'))
      out += QLatin1String("%25");
    else if (c == QLatin1Char('/'))
      out += QLatin1String("%2F");
    else if (c == QLatin1Char('\\'))
      out += QLatin1String("%5C");
    else
      out += c;
  }
  return out;
}

}  // namespace

Preferences::Preferences(QObject *parent)
    : QObject(parent),
      settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kAppID), QString::fromLatin1(kAppID))) {
  settings_->installEventFilter(this);
}

Preferences::Preferences(const QString &filePath, QObject *parent)
    : QObject(parent), settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
  settings_->installEventFilter(this);
}

Preferences::~Preferences() { flush(); }

QString Preferences::fileName() const { return settings_->fileName(); }

bool Preferences::boolValue(const QString &key, bool fallback) const {
  const QVariant v = settings_->value(storedKey(key));
  if (!v.isValid()) return fallback;
  const QString s = v.toString().trimmed().toLower();
  if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
  if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
  return fallback;
}

int Preferences::intValue(const QString &key, int fallback) const {
  bool ok = false;
  const int v = settings_->value(storedKey(key)).toString().toInt(&ok);
  return ok ? v : fallback;
}

double Preferences::doubleValue(const QString &key, double fallback) const {
  bool ok = false;
  const double v = settings_->value(storedKey(key)).toString().toDouble(&ok);
  return ok ? v : fallback;
}

QString Preferences::stringValue(const QString &key, const QString &fallback) const {
  const QVariant v = settings_->value(storedKey(key));
  return v.isValid() ? v.toString() : fallback;
}

bool Preferences::contains(const QString &key) const { return settings_->contains(storedKey(key)); }

void Preferences::setBool(const QString &key, bool value) {
  store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}
void Preferences::setInt(const QString &key, int value) { store(key, QString::number(value)); }
void Preferences::setDouble(const QString &key, double value) {
  store(key, QString::number(value, 'g', 17));
}
void Preferences::setString(const QString &key, const QString &value) { store(key, value); }

void Preferences::remove(const QString &key) {
  settings_->remove(storedKey(key));
  changedInMemory();
  emit changed(key);
}

bool Preferences::eventFilter(QObject *watched, QEvent *event) {
  // QSettings would write after the current event, once per keystroke of a
  // typed name; the write delay decides instead.
  if (watched == settings_.get() && event->type() == QEvent::UpdateRequest) return true;
  return QObject::eventFilter(watched, event);
}

void Preferences::changedInMemory() {
  if (unwritten_) return;  // a write is on its way
  unwritten_ = true;
  QTimer::singleShot(kWriteDelayMs, this, &Preferences::flush);
}

void Preferences::flush() {
  if (!unwritten_) return;
  unwritten_ = false;
  settings_->sync();
}

void Preferences::store(const QString &key, const QVariant &value) {
  // Writing a value that is there already would only cost a file write.
  const QVariant current = settings_->value(storedKey(key));
  if (current.isValid() && current.toString() == value.toString()) return;
  settings_->setValue(storedKey(key), value);
  changedInMemory();
  emit changed(key);
}

}  // namespace tarvex::platform
