#pragma once

#include <optional>
#include <string>
#include <utility>

namespace hooves {

// What went wrong, in words a player can read.
struct failure {
  std::string error;
};

// A value, or the failure that stands in its place: the one shape of every failure with a
// reason to tell, in every layer.
template <class T>
class result {
 public:
  // Both convert, so that a function returns its value or a failure alike.
  result(T value) : value_(std::move(value)) {}          // NOLINT(google-explicit-constructor)
  result(failure why) : error_(std::move(why.error)) {}  // NOLINT(google-explicit-constructor)

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // What went wrong; empty when there is a value.
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// The value of an operation that has nothing to give back but that it was done.
struct done {};

}  // namespace hooves
