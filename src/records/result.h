#pragma once

#include <optional>
#include <string>
#include <utility>

namespace hooves {

// What went wrong, in words a player can read.
struct failure {
  std::string error;
};

// A value, or why there is none: the one shape of every failure with a reason to tell, in
// every layer. The why is a `failure` unless a caller must also tell kinds of failure apart
// (a slot's full disk from its missing folder): then it is a type of its own, with the words in
// its `error` member beside what it adds.
template <class T, class Why = failure>
class result {
 public:
  // Both convert, so that a function returns its value or its why alike.
  result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  result(Why why) : why_(std::move(why)) {}      // NOLINT(google-explicit-constructor)

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // What went wrong; empty when there is a value.
  const std::string& error() const { return why_.error; }
  // The whole why; as Why is made by default when there is a value.
  const Why& why() const { return why_; }

 private:
  std::optional<T> value_;
  Why why_{};
};

// The value of an operation that has nothing to give back but that it was done.
struct done {};

}  // namespace hooves
