/*
 * Turns answers from Java into plain C++ values for the billing wrappers. Single values, cached
 * texts and list sizes go through AskJava, while list elements and list objects are fetched
 * directly so that a failure can be told from a value.
 */
#include "sdk/billing/java_reads.h"

#include "framework/core/log.h"
#include "sdk/billing/billing_proxy.h"

namespace KilnSDK::Billing {
template <class T>
T AskJava(const JavaObject& original, std::string_view method, T fallback) {
  engine::Result<T> answer = original.Call<T>(method);
  if (answer) return *answer;
  Log::e(BillingProxy::TAG, answer.ErrorText());
  return fallback;
}
// The template body is visible only in this source file, so a wrapper that reads another type
// needs its own line here to link.
template bool AskJava<bool>(const JavaObject&, std::string_view, bool);
template int32_t AskJava<int32_t>(const JavaObject&, std::string_view, int32_t);
template int64_t AskJava<int64_t>(const JavaObject&, std::string_view, int64_t);
template std::string AskJava<std::string>(const JavaObject&, std::string_view, std::string);

// The reference points into the caller's cache and lasts only as long as that does.
const std::string& CachedText(const JavaObject& original, std::string_view method, std::string& cache) {
  if (cache.empty()) cache = AskJava<std::string>(original, method, "");
  return cache;
}

template <class T>
std::vector<T> ListElements(const JavaObject& list) {
  std::vector<T> elements;
  if (!list) return elements;
  // A size that cannot be read counts as 0, so the list looks empty.
  const int size = AskJava<int32_t>(list, "size", 0);
  for (int i = 0; i < size; ++i) {
    engine::Result<T> element = list.Call<T>("get", i);
    if (element) {
      elements.push_back(std::move(*element));
    } else {
      // Skipping closes the gap: if index 1 of three fails, the elements at 0 and 2 end up at
      // positions 0 and 1.
      Log::e(BillingProxy::TAG, element.ErrorText());
    }
  }
  return elements;
}
template std::vector<JavaObject> ListElements<JavaObject>(const JavaObject&);
template std::vector<std::string> ListElements<std::string>(const JavaObject&);

const std::vector<std::string>& CachedTexts(const JavaObject& original, std::string_view method,
                                            std::optional<std::vector<std::string>>& cache) {
  // Static, so the reference returned after a failure stays valid.
  static const std::vector<std::string> kNone;
  if (!cache) {
    engine::Result<JavaObject> list = original.Call<JavaObject>(method);
    if (!list) {
      Log::e(BillingProxy::TAG, list.ErrorText());
      return kNone;
    }
    // An empty list is kept too, since the optional tells "read and empty" from "not read yet".
    cache = ListElements<std::string>(*list);
  }
  return *cache;
}

}  // namespace KilnSDK::Billing
