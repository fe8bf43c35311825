#pragma once
// Text pairs in insertion order, as query strings and header lists keep them. Setting a key that is
// present replaces its value in place.
#include <string>
#include <utility>
#include <vector>

namespace NetLayer {

class OrderedTextMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  void Set(std::string key, std::string value) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(key), std::move(value));
  }
  /// The value of a key, or null.
  const std::string* Find(const std::string& key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace NetLayer
