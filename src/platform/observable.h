#pragma once

#include <QObject>
#include <functional>

namespace tarvex::platform {

// An observable boolean: changed() fires only when the value changes.
class ObservableBool : public QObject {
  Q_OBJECT
 public:
  explicit ObservableBool(bool value = false, QObject *parent = nullptr) : QObject(parent), value_(value) {}

  bool get() const { return value_; }
  void set(bool value) {
    if (value == value_) return;
    value_ = value;
    emit changed(value_);
  }

  // Runs the listener now and after every change, until `context` is destroyed.
  QMetaObject::Connection listen(QObject *context, std::function<void(bool)> listener) {
    listener(value_);
    return connect(this, &ObservableBool::changed, context, std::move(listener));
  }

 signals:
  void changed(bool value);

 private:
  bool value_;
};

class Preferences;

// Keeps `value` and the boolean preference `key` in step: the value starts from
// the stored preference (default off) and every change is stored at once.
void bindToPreference(ObservableBool &value, Preferences &preferences, const QString &key);

}  // namespace tarvex::platform
