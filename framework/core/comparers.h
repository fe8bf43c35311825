#pragma once
// Comparisons over any ordered type, shared by the collections' sorts.
#include <concepts>
#include <type_traits>

template <typename T>
concept ThreeWayOrdered = std::equality_comparable<T> && requires(const T& a, const T& b) {
  { a < b } -> std::convertible_to<bool>;
};

/// The three-way comparison of two values as an int: below 0, 0 or above 0.
template <ThreeWayOrdered T>
int CompareTo(const T& a, const T& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

template <ThreeWayOrdered T>
struct Comparers {
  static bool IsEqualTo(const T& a, const T& b) { return a == b; }
  static bool IsGreaterThan(const T& a, const T& b) { return CompareTo(a, b) > 0; }
  static bool IsLessThan(const T& a, const T& b) { return CompareTo(a, b) < 0; }
  static bool IsGreaterThanOrEqualTo(const T& a, const T& b) { return IsEqualTo(a, b) || IsGreaterThan(a, b); }
  static bool IsLessThanOrEqualTo(const T& a, const T& b) { return IsEqualTo(a, b) || IsLessThan(a, b); }

  /// Whether T is a number type: an 8- to 64-bit integer or a floating-point type (not bool, not a character).
  static bool IsNumber(const T& /*value*/) {
    using V = std::remove_cv_t<T>;
    constexpr bool isCharacter = std::is_same_v<V, char> || std::is_same_v<V, wchar_t> ||
                                 std::is_same_v<V, char8_t> || std::is_same_v<V, char16_t> ||
                                 std::is_same_v<V, char32_t>;
    return (std::is_integral_v<V> && !std::is_same_v<V, bool> && !isCharacter) || std::is_floating_point_v<V>;
  }
};
