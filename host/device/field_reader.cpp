/*
 * Walks a JSON object field by field, checking type and range before writing to the caller's
 * variable. Every typed read goes through Take, which notes the key as known and returns null when
 * it is absent or something has already failed. Nested readers extend the path and share the
 * caller's error string, so one failure anywhere stops further reads. Finish then compares the
 * object's keys with those noted.
 */
#include "host/device/field_reader.h"

#include <cmath>

namespace host {

FieldReader::FieldReader(const engine::Json& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {
  // Catches array elements that are not objects, since Items builds its readers without testing
  // them.
  if (!object_.is_object() && error_.empty()) error_ = "field \"" + path_ + "\": expected an object";
}

std::string FieldReader::PathOf(std::string_view key) const {
  // Path "store" and key "delay" give "store.delay".
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void FieldReader::Fail(std::string_view key, const std::string& why) {
  // Later failures are dropped so that the message names the first bad field.
  if (error_.empty()) error_ = "field \"" + PathOf(key) + "\": " + why;
}

const engine::Json* FieldReader::Take(std::string_view key) {
  // Noted before any early return, so a key that was asked for never counts as unknown in Finish.
  seen_.emplace(key);
  if (failed() || !object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void FieldReader::Text(std::string_view key, std::string& out, bool allowEmpty) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_string()) return Fail(key, "expected a text");
  if (!allowEmpty && value->get_ref<const std::string&>().empty()) return Fail(key, "must not be empty");
  out = value->get<std::string>();
}

void FieldReader::Long(std::string_view key, int64_t& out, int64_t min, int64_t max) {
  const engine::Json* value = Take(key);
  if (!value) return;
  const std::string range = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (!value->is_number_integer()) return Fail(key, range);
  // Unsigned values above the signed range must not wrap.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(max)) return Fail(key, range);
  // Without the check above, 18446744073709551615 would become -1 here and pass a range such as -3
  // to 12.
  const int64_t v = value->get<int64_t>();
  if (v < min || v > max) return Fail(key, range);
  out = v;
}

void FieldReader::Int(std::string_view key, int& out, int min, int max) {
  // Starts from the current value, so an absent or refused key writes back what was there. The
  // cast loses nothing, as Long stores just values between two int limits.
  int64_t v = out;
  Long(key, v, min, max);
  out = static_cast<int>(v);
}

void FieldReader::Number(std::string_view key, double& out, double min, double max) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_number()) return Fail(key, "expected a number");
  const double v = value->get<double>();
  // NaN compares false with both limits and would slip past them, hence the isfinite test.
  if (!std::isfinite(v) || v < min || v > max) {
    return Fail(key, "expected a number from " + engine::Json(min).dump() + " to " + engine::Json(max).dump());
  }
  out = v;
}

void FieldReader::Flag(std::string_view key, bool& out) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_boolean()) return Fail(key, "expected true or false");
  out = value->get<bool>();
}

void FieldReader::Object(std::string_view key, const std::function<void(FieldReader&)>& read) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_object()) return Fail(key, "expected an object");
  FieldReader inner(*value, PathOf(key), error_);
  read(inner);
  // Run here so that callbacks need not call it themselves.
  inner.Finish();
}

void FieldReader::Members(std::string_view key, const std::function<void(const std::string&, FieldReader&)>& read) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_object()) return Fail(key, "expected an object");
  for (auto it = value->begin(); it != value->end() && !failed(); ++it) {
    const std::string path = PathOf(key) + "." + it.key();
    if (!it->is_object()) {
      // The path is already complete, so the error is set directly; the loop condition guarantees
      // that no earlier one is overwritten.
      error_ = "field \"" + path + "\": expected an object";
      return;
    }
    FieldReader inner(*it, path, error_);
    read(it.key(), inner);
    inner.Finish();
  }
}

void FieldReader::Items(std::string_view key, const std::function<void(FieldReader&)>& read) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_array()) return Fail(key, "expected an array");
  for (size_t i = 0; i < value->size() && !failed(); ++i) {
    // Elements are named by their zero-based index, as in "store.products[0]".
    FieldReader inner((*value)[i], PathOf(key) + "[" + std::to_string(i) + "]", error_);
    read(inner);
    inner.Finish();
  }
}

void FieldReader::RawObject(std::string_view key, engine::Json& out) {
  const engine::Json* value = Take(key);
  if (!value) return;
  if (!value->is_object()) return Fail(key, "expected an object");
  out = *value;
}

void FieldReader::Finish() {
  // After a failure the first error stands, and a value that is not an object has no members to
  // compare.
  if (failed() || !object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (!seen_.contains(it.key())) {
      error_ = "field \"" + PathOf(it.key()) + "\": unknown field";
      return;
    }
  }
}

}  // namespace host
