#pragma once
// Records mapped to and from JSON by field name.
//
// A record names its fields once, in the order they are written:
//   struct AdModule {
//     int source = 0;
//     std::string unitId;
//     BRIMFUL_JSON_FIELDS(AdModule, source, unitId)
//   };
// or by hand where a JSON name differs from the member's:
//   static auto JsonFields() { return std::tuple{engine::JsonField("c_source", &AdModule::source)}; }
//
// Reading is lenient: a missing or null member keeps its default, an integer serves a float (and a
// whole float an integer), and a member of the wrong type keeps its default and is reported.
// Member types: bool, integers, floats, enums (as numbers), std::string, std::optional (null when
// empty), std::vector, std::map with text keys, Json (any subtree) and other records.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_text_reader.h"

namespace engine {

/// One text per member that had the wrong type, as "rows[2].scale: expected a number, found a string".
using JsonProblems = std::vector<std::string>;

/// One mapped member: its JSON name and the member it fills.
template <typename Record, typename Member>
struct JsonField {
  constexpr JsonField(std::string_view fieldName, Member Record::*fieldMember) : name(fieldName), member(fieldMember) {}
  std::string_view name;
  Member Record::*member;
};

/// A type that lists its fields with a static JsonFields().
template <typename T>
concept JsonRecord = requires { T::JsonFields(); };

namespace json_detail {

// Where a member sits; kept on the stack and spelled out only when a problem is reported.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  size_t index = 0;
  bool isIndex = false;
};

void Report(JsonProblems* problems, const Path& path, std::string_view expected, JsonKind found);

// Records are read through one mapping from either of two sources: a parsed tree, or JSON text
// read as it goes. A source's value that the mapping leaves unread is skipped.
class TreeSource {
 public:
  explicit TreeSource(const Json& node) : node_(node) {}
  JsonKind Kind() const;
  bool Bool() const { return node_.get<bool>(); }
  std::int64_t Signed() const { return node_.get<std::int64_t>(); }
  std::uint64_t Unsigned() const { return node_.get<std::uint64_t>(); }
  double Double() const { return node_.get<double>(); }
  void String(std::string& out) const { out = node_.get_ref<const std::string&>(); }
  Json Tree() const { return node_; }
  template <typename OnElement>
  void Elements(OnElement&& onElement) const {
    size_t index = 0;
    for (const Json& item : node_) {
      TreeSource element(item);
      onElement(index++, element);
    }
  }
  template <typename OnMember>
  void Members(OnMember&& onMember) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      TreeSource member(*it);
      onMember(std::string_view(it.key()), member);
    }
  }

 private:
  const Json& node_;
};

/// The source that reads JSON text as it goes, through a JsonTextReader.
class TextSource {
 public:
  explicit TextSource(JsonTextReader& reader) : reader_(reader) {}
  JsonKind Kind() const { return reader_.Peek(); }
  bool Bool() const { return reader_.ReadBool(); }
  std::int64_t Signed() const { return reader_.ReadSigned(); }
  std::uint64_t Unsigned() const { return reader_.ReadUnsigned(); }
  double Double() const { return reader_.ReadDouble(); }
  void String(std::string& out) const { reader_.ReadString(out); }
  Json Tree() const;
  template <typename OnElement>
  void Elements(OnElement&& onElement) const {
    reader_.ReadArray([&](size_t index) {
      TextSource element(reader_);
      onElement(index, element);
    });
  }
  template <typename OnMember>
  void Members(OnMember&& onMember) const {
    reader_.ReadObject([&](std::string_view key) {
      TextSource member(reader_);
      onMember(key, member);
    });
  }

 private:
  JsonTextReader& reader_;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsTextMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};
template <typename>
inline constexpr bool kUnsupported = false;

// Each reader returns whether the value had a fitting kind and was taken.
template <typename T, typename Source>
bool ReadInteger(const Source& source, JsonKind kind, T& out, const Path& path, JsonProblems* problems) {
  if (kind == JsonKind::Unsigned) {
    const std::uint64_t value = source.Unsigned();
    if (std::in_range<T>(value)) {
      out = static_cast<T>(value);
      return true;
    }
  } else if (kind == JsonKind::Signed) {
    const std::int64_t value = source.Signed();
    if (std::in_range<T>(value)) {
      out = static_cast<T>(value);
      return true;
    }
  } else if (kind == JsonKind::Float) {
    const double value = source.Double();
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (std::trunc(value) == value && value >= static_cast<double>(std::numeric_limits<T>::min()) && value < limit) {
      out = static_cast<T>(value);
      return true;
    }
  }
  Report(problems, path, "an integer in range", kind);
  return false;
}

template <typename T, typename Source>
bool Read(const Source& source, T& out, const Path& path, JsonProblems* problems);

template <typename Fields, typename Visit, size_t... I>
void VisitField(const Fields& fields, size_t index, Visit&& visit, std::index_sequence<I...>) {
  (void)((index == I ? (visit(std::get<I>(fields)), true) : false) || ...);
}

template <JsonRecord T, typename Source>
void ReadRecord(const Source& source, T& out, const Path& path, JsonProblems* problems) {
  const auto fields = T::JsonFields();
  constexpr size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
  if constexpr (kCount > 0) {
    const auto names =
        std::apply([](const auto&... field) { return std::array<std::string_view, kCount>{field.name...}; }, fields);
    size_t next = 0;
    source.Members([&](std::string_view key, const Source& value) {
      // Members usually come in the listed order, so the search starts after the last one found.
      for (size_t step = 0; step < kCount; ++step) {
        const size_t index = (next + step) % kCount;
        if (names[index] != key) continue;
        next = index + 1;
        VisitField(
            fields, index,
            [&](const auto& field) { Read(value, out.*(field.member), Path{&path, field.name}, problems); },
            std::make_index_sequence<kCount>{});
        return;
      }
    });
  }
}

template <typename T, typename Source>
bool Read(const Source& source, T& out, const Path& path, JsonProblems* problems) {
  const JsonKind kind = source.Kind();
  // Null means "no value": the member keeps its default. Invalid text is reported by the caller.
  if (kind == JsonKind::Null || kind == JsonKind::Invalid) return false;
  const auto expect = [&](bool fits, std::string_view expected) {
    if (!fits) Report(problems, path, expected, kind);
    return fits;
  };
  if constexpr (std::is_same_v<T, Json>) {
    out = source.Tree();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!expect(kind == JsonKind::Boolean, "a boolean")) return false;
    out = source.Bool();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    auto raw = static_cast<std::underlying_type_t<T>>(out);
    if (!ReadInteger(source, kind, raw, path, problems)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(source, kind, out, path, problems);
  } else if constexpr (std::is_floating_point_v<T>) {
    const bool isNumber = kind == JsonKind::Signed || kind == JsonKind::Unsigned || kind == JsonKind::Float;
    if (!expect(isNumber, "a number")) return false;
    out = static_cast<T>(source.Double());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!expect(kind == JsonKind::String, "a string")) return false;
    source.String(out);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type value = out.value_or(typename T::value_type{});
    if (!Read(source, value, path, problems)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!expect(kind == JsonKind::Array, "an array")) return false;
    T items;
    source.Elements([&](size_t index, const Source& element) {
      items.emplace_back();
      Read(element, items.back(), Path{&path, {}, index, true}, problems);
    });
    out = std::move(items);
    return true;
  } else if constexpr (IsTextMap<T>::value) {
    if (!expect(kind == JsonKind::Object, "an object")) return false;
    T items;
    source.Members([&](std::string_view key, const Source& member) {
      Read(member, items[std::string(key)], Path{&path, key}, problems);
    });
    out = std::move(items);
    return true;
  } else if constexpr (JsonRecord<T>) {
    if (!expect(kind == JsonKind::Object, "an object")) return false;
    ReadRecord(source, out, path, problems);
    return true;
  } else {
    static_assert(kUnsupported<T>, "no JSON mapping for this member type");
  }
}

// A float goes out as the shortest decimal that reads back as the same float (0.1f as 0.1).
inline double FloatForJson(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double wide = value;
  std::from_chars(text, end, wide);
  return wide;
}

template <typename T>
Json Write(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatForJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(Write(item));
    return array;
  } else if constexpr (IsTextMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, item] : value) object[key] = Write(item);
    return object;
  } else if constexpr (JsonRecord<T>) {
    Json object = Json::object();
    std::apply([&](const auto&... fields) { (object.emplace(std::string(fields.name), Write(value.*(fields.member))), ...); },
               T::JsonFields());
    return object;
  } else {
    static_assert(kUnsupported<T>, "no JSON mapping for this member type");
  }
}

}  // namespace json_detail

/// Fills `value` from `node`; returns the members that had the wrong type (they kept their defaults).
template <typename T>
JsonProblems ReadJson(const Json& node, T& value) {
  JsonProblems problems;
  json_detail::Read(json_detail::TreeSource(node), value, json_detail::Path{}, &problems);
  return problems;
}

namespace json_detail {
void DeliverProblems(JsonProblems&& found, JsonProblems* problems);
}

/// A default T filled from `node`; problems go to `problems`, or to the log as a warning when it is null.
template <typename T>
T FromJson(const Json& node, JsonProblems* problems = nullptr) {
  T value{};
  json_detail::DeliverProblems(ReadJson(node, value), problems);
  return value;
}

/// Maps JSON text straight onto a default T, as FromJson does from a tree; only text that is not
/// JSON fails.
template <typename T>
Result<T> FromJsonText(std::string_view text, JsonProblems* problems = nullptr) {
  T value{};
  JsonProblems found;
  JsonTextReader reader(text);
  reader.ReadWhole([&] { json_detail::Read(json_detail::TextSource(reader), value, json_detail::Path{}, &found); });
  if (reader.Failed()) return Fail(reader.ErrorText());
  json_detail::DeliverProblems(std::move(found), problems);
  return value;
}

/// The JSON tree of a value; record members in their listed order.
template <typename T>
Json ToJson(const T& value) {
  return json_detail::Write(value);
}

/// The compact JSON text of a value.
template <typename T>
std::string ToJsonText(const T& value) {
  return ToCompactJson(ToJson(value));
}

}  // namespace engine

// BRIMFUL_JSON_FIELDS(Type, member...) inside a record lists its members under their own names.
#define BRIMFUL_JSON_FIELDS(Type, ...)                                   \
  static auto JsonFields() {                                             \
    using JsonSelf_ = Type;                                              \
    return std::make_tuple(BRIMFUL_JSON_FOR_EACH(BRIMFUL_JSON_FIELD_, __VA_ARGS__)); \
  }
#define BRIMFUL_JSON_FIELD_(member) ::engine::JsonField(#member, &JsonSelf_::member)

// Applies a macro to each argument, comma-separated (up to 256 arguments).
#define BRIMFUL_JSON_FOR_EACH(macro, ...) __VA_OPT__(BRIMFUL_JSON_EXPAND_(BRIMFUL_JSON_EACH_(macro, __VA_ARGS__)))
#define BRIMFUL_JSON_EACH_(macro, first, ...) \
  macro(first) __VA_OPT__(, BRIMFUL_JSON_EACH_AGAIN_ BRIMFUL_JSON_PARENS_(macro, __VA_ARGS__))
#define BRIMFUL_JSON_EACH_AGAIN_() BRIMFUL_JSON_EACH_
#define BRIMFUL_JSON_PARENS_ ()
#define BRIMFUL_JSON_EXPAND_(...) BRIMFUL_JSON_EXPAND4_(BRIMFUL_JSON_EXPAND4_(BRIMFUL_JSON_EXPAND4_(BRIMFUL_JSON_EXPAND4_(__VA_ARGS__))))
#define BRIMFUL_JSON_EXPAND4_(...) BRIMFUL_JSON_EXPAND3_(BRIMFUL_JSON_EXPAND3_(BRIMFUL_JSON_EXPAND3_(BRIMFUL_JSON_EXPAND3_(__VA_ARGS__))))
#define BRIMFUL_JSON_EXPAND3_(...) BRIMFUL_JSON_EXPAND2_(BRIMFUL_JSON_EXPAND2_(BRIMFUL_JSON_EXPAND2_(BRIMFUL_JSON_EXPAND2_(__VA_ARGS__))))
#define BRIMFUL_JSON_EXPAND2_(...) BRIMFUL_JSON_EXPAND1_(BRIMFUL_JSON_EXPAND1_(BRIMFUL_JSON_EXPAND1_(BRIMFUL_JSON_EXPAND1_(__VA_ARGS__))))
#define BRIMFUL_JSON_EXPAND1_(...) __VA_ARGS__
