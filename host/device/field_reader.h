#pragma once
// Reads one JSON object of a settings file into typed fields, remembering the path of every field so
// the first bad one can be named ("adverts.max.units.inter-1.delay: expected a number"). Absent
// fields keep the value they had; a field the reader was never asked for is an unknown field and an
// error too, which catches misspelt names.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace host {

class FieldReader {
 public:
  /// `error` receives the first failure of this reader and of every reader nested in it.
  FieldReader(const engine::Json& object, std::string path, std::string& error);

  void Text(std::string_view key, std::string& out, bool allowEmpty = true);
  void Int(std::string_view key, int& out, int min, int max);
  void Long(std::string_view key, int64_t& out, int64_t min, int64_t max);
  void Number(std::string_view key, double& out, double min, double max);
  void Flag(std::string_view key, bool& out);
  /// A text that must be one of the given names.
  template <class E>
  void Choice(std::string_view key, E& out, const std::vector<std::pair<const char*, E>>& choices);
  /// A nested object.
  void Object(std::string_view key, const std::function<void(FieldReader&)>& read);
  /// An object whose every member is an object, read by name.
  void Members(std::string_view key, const std::function<void(const std::string&, FieldReader&)>& read);
  /// An array of objects.
  void Items(std::string_view key, const std::function<void(FieldReader&)>& read);
  /// A nested object taken as it is.
  void RawObject(std::string_view key, engine::Json& out);
  /// Fails on members nobody read; call once, after reading.
  void Finish();

  bool failed() const { return !error_.empty(); }
  /// Records a failure about a field of this object.
  void Fail(std::string_view key, const std::string& why);

 private:
  const engine::Json* Take(std::string_view key);
  std::string PathOf(std::string_view key) const;

  const engine::Json& object_;
  std::string path_;
  std::string& error_;
  std::set<std::string, std::less<>> seen_;
};

template <class E>
void FieldReader::Choice(std::string_view key, E& out, const std::vector<std::pair<const char*, E>>& choices) {
  const engine::Json* value = Take(key);
  if (!value) return;
  std::string names;
  for (const auto& [name, choice] : choices) {
    if (value->is_string() && value->get<std::string>() == name) {
      out = choice;
      return;
    }
    names += names.empty() ? "" : ", ";
    names += name;
  }
  Fail(key, "expected one of " + names);
}

}  // namespace host
