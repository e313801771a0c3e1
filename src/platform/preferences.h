#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSettings;

namespace tarvex::platform {

// The studio's preference store, keyed by the application ID "app.tarvex".
// Each change is written to disk at once and announced with changed().
class Preferences : public QObject {
  Q_OBJECT
 public:
  static constexpr const char *kAppID = "app.tarvex";

  // The user's store: $XDG_CONFIG_HOME (else ~/.config) /app.tarvex/app.tarvex.conf.
  explicit Preferences(QObject *parent = nullptr);
  // A store in the given file (tests point it at a temporary folder).
  explicit Preferences(const QString &filePath, QObject *parent = nullptr);
  ~Preferences() override;

  QString fileName() const;

  bool boolValue(const QString &key, bool fallback = false) const;
  int intValue(const QString &key, int fallback = 0) const;
  double doubleValue(const QString &key, double fallback = 0) const;
  QString stringValue(const QString &key, const QString &fallback = {}) const;
  bool contains(const QString &key) const;

  void setBool(const QString &key, bool value);
  void setInt(const QString &key, int value);
  void setDouble(const QString &key, double value);
  void setString(const QString &key, const QString &value);
  void remove(const QString &key);

 signals:
  void changed(const QString &key);

 private:
  void store(const QString &key, const QVariant &value);
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tarvex::platform
