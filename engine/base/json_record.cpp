/*
 * Does the untemplated part of record mapping: it classifies tree nodes, lifts a subtree out of
 * JSON text, and words and hands over the problems met. The mapping calls Report while it reads,
 * which spells out the path from the chain of steps on the stack; DeliverProblems runs once at the
 * end, with the whole list.
 */
#include "engine/base/json_record.h"

#include <vector>

#include "engine/base/log.h"

namespace engine::json_detail {
namespace {

std::string PathText(const Path& path) {
  std::vector<const Path*> chain;
  // The root step has no parent and is left out, so an empty chain means the top value. Steps are
  // gathered innermost first: scale, [2], rows comes out reversed as "rows[2].scale".
  for (const Path* step = &path; step != nullptr && step->parent != nullptr; step = step->parent) chain.push_back(step);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      text += '[';
      text += std::to_string((*it)->index);
      text += ']';
    } else {
      if (!text.empty()) text += ".";
      text += (*it)->key;
    }
  }
  return text.empty() ? "(top)" : text;
}

}  // namespace

JsonKind TreeSource::Kind() const {
  switch (node_.type()) {
    case Json::value_t::null: return JsonKind::Null;
    case Json::value_t::boolean: return JsonKind::Boolean;
    case Json::value_t::number_integer: return JsonKind::Signed;
    case Json::value_t::number_unsigned: return JsonKind::Unsigned;
    case Json::value_t::number_float: return JsonKind::Float;
    case Json::value_t::string: return JsonKind::String;
    case Json::value_t::array: return JsonKind::Array;
    case Json::value_t::object: return JsonKind::Object;
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
  }
  return JsonKind::Invalid;
}

// CaptureValue moves the reader past the value, and the captured text is then parsed again into a
// tree. On failure the null result means nothing; the error stays in the reader.
Json TextSource::Tree() const {
  const std::string_view text = reader_.CaptureValue();
  if (reader_.Failed()) return Json();
  Result<Json> tree = ParseJson(text);
  if (!tree.Ok()) {
    reader_.Fail("value the tree parser rejects");
    return Json();
  }
  return std::move(tree).Value();
}

void Report(JsonProblems* problems, const Path& path, std::string_view expected, JsonKind found) {
  if (problems == nullptr) return;
  problems->push_back(PathText(path) + ": expected " + std::string(expected) + ", found " +
                      std::string(JsonKindName(found)));
}

void DeliverProblems(JsonProblems&& found, JsonProblems* problems) {
  // The caller's list is replaced, not added to, even when nothing was found.
  if (problems != nullptr) {
    *problems = std::move(found);
    return;
  }
  if (found.empty()) return;
  std::string text = "JSON members of the wrong type kept their defaults:";
  for (const std::string& problem : found) text += " " + problem + ";";
  Log::Warning(text);
}

}  // namespace engine::json_detail
