#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSettings;

namespace tarvex::platform {

// The studio's preference store, keyed by the application ID "app.tarvex".
// Each change is kept and announced with changed() at once, and written to
// disk shortly after (kWriteDelayMs: one write for a burst of changes, such as
// a typed name) and when the store goes; flush() writes at once. A value
// stored again unchanged writes and announces nothing.
class Preferences : public QObject {
  Q_OBJECT
 public:
  static constexpr const char *kAppID = "app.tarvex";
  static constexpr int kWriteDelayMs = 500;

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

  // Writes the changes not yet on disk.
  void flush();

 signals:
  void changed(const QString &key);

 private:
  void store(const QString &key, const QVariant &value);
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changedInMemory();
  std::unique_ptr<QSettings> settings_;
  bool unwritten_ = false;
};

}  // namespace tarvex::platform
