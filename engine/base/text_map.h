#pragma once
// Hash containers keyed by text that can be searched with a string_view, without a copy.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Hashes std::string, string_view and C strings alike.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A map from text keys, searchable by string_view.
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
/// A set of texts, searchable by string_view.
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace engine
