#pragma once
// Reading the billing library's Java objects. The wrappers ask Java once and keep the answer: a text
// is kept once it is not empty, a number once read (-1 marks one not read yet). A failed call is
// logged and answers the fallback, so the next use asks again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/java/java_object.h"

namespace KilnSDK::Billing {

using host::jni::JavaObject;

/// The Java package of the billing library's classes.
inline constexpr std::string_view kBillingApi = "com.android.billingclient.api.";

/// The answer of the no-argument Java method, or `fallback` (logged) when the call fails.
template <class T>
T AskJava(const JavaObject& original, std::string_view method, T fallback);

/// The text kept in `cache`, asked of Java while it is empty.
const std::string& CachedText(const JavaObject& original, std::string_view method, std::string& cache);

/// The number kept in `cache`, asked of Java while it reads -1.
template <class T>
T CachedNumber(const JavaObject& original, std::string_view method, T& cache) {
  if (cache == -1) cache = AskJava<T>(original, method, T{-1});
  return cache;
}

/// The elements of a java.util.List ("size", then "get" of each index), in order; an element that
/// cannot be read is left out (logged). A null list has none.
template <class T>
std::vector<T> ListElements(const JavaObject& list);

/// The texts of the Java list the method answers, read on first use and kept; none while the call
/// fails.
const std::vector<std::string>& CachedTexts(const JavaObject& original, std::string_view method,
                                            std::optional<std::vector<std::string>>& cache);

}  // namespace KilnSDK::Billing
