#include "engine/base/json.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Builds the tree from parser events. The tree's object type looks a name up by scanning its
// members, so inserting n members one by one costs n²; large objects get a name index instead.
class TreeBuilder {
 public:
  using Object = Json::object_t;

  bool null() { return Put(Json()); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)); }
  bool string(std::string& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    Open_& open = open_.back();
    // The member list itself: the object's own insert would scan for the name again.
    Object::Container& members = open.node->get_ref<Object&>();
    // Small objects are scanned; the index is built once an object grows past the scan's sweet spot.
    constexpr std::size_t kScanLimit = 16;
    if (members.size() >= kScanLimit && open.index.empty()) {
      for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
    }
    std::size_t at = members.size();
    if (open.index.empty()) {
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == name) at = i;
      }
    } else if (auto found = open.index.find(name); found != open.index.end()) {
      at = found->second;
    } else {
      open.index.emplace(name, at);
    }
    if (at == members.size()) members.emplace_back(std::move(name), Json());
    member_ = &members[at].second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  Json& Root() { return root_; }
  const std::string& ErrorText() const { return error_; }

 private:
  struct Open_ {
    Json* node;
    std::unordered_map<std::string, std::size_t> index;
  };

  Json* Place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json* parent = open_.back().node;
    if (parent->is_array()) {
      parent->get_ref<Json::array_t&>().push_back(std::move(value));
      return &parent->get_ref<Json::array_t&>().back();
    }
    *member_ = std::move(value);
    return member_;
  }
  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& container) {
    if (open_.size() >= kJsonMaxDepth) {
      error_ = "JSON: nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
      return false;
    }
    open_.push_back({Place(std::move(container)), {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Open_> open_;
  Json* member_ = nullptr;
  std::string error_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text) {
  // The parser takes a NUL for the end of the text; JSON never holds one unescaped.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return Fail("JSON: a NUL byte at offset " + std::to_string(nul));
  }
  TreeBuilder builder;
  if (!Json::sax_parse(text, &builder)) {
    return Fail(builder.ErrorText().empty() ? std::string("JSON: malformed text") : builder.ErrorText());
  }
  return std::move(builder.Root());
}

std::string ToCompactJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string ToPrettyJson(const Json& value, int indent) {
  return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
