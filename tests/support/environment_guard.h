#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <utility>

namespace tarvex::test {

// Sets environment variables for one test and puts the old values back; a
// null value unsets the variable.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(std::initializer_list<std::pair<const char *, QByteArray>> values) {
    for (const auto &[name, value] : values) {
      saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }
  ~EnvironmentGuard() {
    for (const Saved &s : saved_) {
      if (s.wasSet) {
        qputenv(s.name, s.value);
      } else {
        qunsetenv(s.name);
      }
    }
  }
  EnvironmentGuard(const EnvironmentGuard &) = delete;
  EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

 private:
  struct Saved {
    const char *name;
    QByteArray value;
    bool wasSet;
  };
  QList<Saved> saved_;
};

}  // namespace tarvex::test
