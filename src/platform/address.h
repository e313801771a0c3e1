#pragma once

#include <QHashFunctions>
#include <QString>

#include "platform/error.h"

namespace tarvex::platform {

// The address of a file or folder: an absolute, cleaned local path. Its text
// form is "file://" followed by the path (not percent-encoded); that text keys
// tables such as the open tabs and is what the recent-projects list stores.
class Address {
 public:
  Address() = default;

  // A relative path is taken relative to the current folder.
  static Address fromPath(const QString &path);
  // Reads the text form; a plain absolute path is accepted too.
  static Result<Address> parse(const QString &text);

  bool isEmpty() const { return path_.isEmpty(); }
  const QString &path() const { return path_; }
  QString toString() const;
  // The last element of the path ("/" for the root).
  QString name() const;
  // The name's ending from its last ".", with the dot ("" when none).
  QString extension() const;

  friend bool operator==(const Address &a, const Address &b) { return a.path_ == b.path_; }
  friend bool operator!=(const Address &a, const Address &b) { return !(a == b); }
  friend bool operator<(const Address &a, const Address &b) { return a.path_ < b.path_; }

 private:
  QString path_;
};

inline size_t qHash(const Address &a, size_t seed = 0) { return ::qHash(a.path(), seed); }

}  // namespace tarvex::platform
