#pragma once
// A use counter per group in the encrypted preference store, under a key that names the group:
// counter[group] reads it (0 when never written) and counter[group] = n writes it.
#include <string>
#include <string_view>
#include <utility>

class GroupUseCounter {
 public:
  /// One group's counter, read on conversion and written on assignment.
  class Entry {
   public:
    operator int() const { return counter_.Get(group_); }
    Entry& operator=(int value) {
      counter_.Set(group_, value);
      return *this;
    }

   private:
    friend class GroupUseCounter;
    Entry(const GroupUseCounter& counter, int group) : counter_(counter), group_(group) {}
    const GroupUseCounter& counter_;
    int group_;
  };

  /// Counters under `keyFormat` with {0} for the group's number.
  explicit GroupUseCounter(std::string keyFormat) : keyFormat_(std::move(keyFormat)) {}

  Entry operator[](int group) const { return Entry(*this, group); }
  int Get(int group) const;
  void Set(int group, int value) const;

 private:
  std::string Key(int group) const;

  std::string keyFormat_;
};
