#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace tarvex::platform {

// The outcome of an operation that may fail: no error, or a message.
// Operations return it beside their result instead of throwing.
class [[nodiscard]] Error {
 public:
  Error() = default;
  explicit Error(QString message) : failed_(true), message_(std::move(message)) {}

  bool failed() const { return failed_; }
  explicit operator bool() const { return failed_; }
  const QString &message() const { return message_; }

  // A new error whose text is the reason, ": " and this error's text.
  Error wrap(const QString &reason) const {
    return Error(reason + QStringLiteral(": ") + message_);
  }

 private:
  bool failed_ = false;
  QString message_;
};

// A value or the error that prevented it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : error_(std::move(error)) {
    if (!error_.failed()) error_ = Error(QStringLiteral("unknown error"));
  }

  bool ok() const { return value_.has_value(); }
  const T &value() const & { return *value_; }
  T &value() & { return *value_; }
  T &&value() && { return std::move(*value_); }
  const Error &error() const { return error_; }

 private:
  std::optional<T> value_;
  Error error_;
};

// A system error number's text as the C library gives it: "No such file or directory".
QString errnoText(int error);
// The same text as Go words it, lower case first: "no such file or directory".
QString goErrnoText(int error);

}  // namespace tarvex::platform
