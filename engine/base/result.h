#pragma once
// Failures as values: a Result holds either a value or the text saying why there is none.
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why an operation gave no value.
struct Error {
  std::string message;
};

/// The failure value that converts into any Result.
inline Error Fail(std::string message) { return Error{std::move(message)}; }

/// A value, or an Error in its place.
template <typename T>
class Result {
 public:
  // GCC 12 with the sanitizers takes the inactive alternatives of a variant T (a Java value) as
  // maybe uninitialised when moving it in; only the active one is ever read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  /// True when a value is held.
  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  /// The value; only valid when Ok().
  const T& Value() const& { return std::get<0>(state_); }
  T& Value() & { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }

  /// Pointer-like access to the value; only valid when Ok().
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  /// The value, or the fallback when there is none.
  T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }

  /// Why there is no value; empty when Ok().
  const std::string& ErrorText() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(state_).message;
  }

 private:
  std::variant<T, Error> state_;
};

/// Success, or an Error saying why not; for operations without a value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error.message)), ok_(false) {}

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  /// Why it failed; empty when Ok().
  const std::string& ErrorText() const { return error_; }

 private:
  std::string error_;
  bool ok_ = true;
};

}  // namespace engine
