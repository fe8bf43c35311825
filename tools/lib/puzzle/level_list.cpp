#include "tools/lib/puzzle/level_list.h"

#include "engine/base/json.h"

namespace tools {
namespace {

using json = engine::Json;

void AppendLevel(std::string& out, const Level& level) {
  out += "{\"no\":" + std::to_string(level.no) + ",\"map\":[";
  for (size_t b = 0; b < level.map.size(); ++b) {
    out += b ? ",{\"values\":[" : "{\"values\":[";
    for (size_t s = 0; s < level.map[b].size(); ++s) {
      if (s) out += ',';
      out += std::to_string(level.map[b][s]);
    }
    out += "]}";
  }
  out += "]}";
}

bool ReadLevel(const json& record, Level& level) {
  if (!record.is_object() || !record.contains("no") || !record["no"].is_number_integer() ||
      !record.contains("map") || !record["map"].is_array()) {
    return false;
  }
  level.no = record["no"].get<int>();
  for (const json& column : record["map"]) {
    if (!column.is_object() || !column.contains("values") || !column["values"].is_array()) return false;
    std::vector<int>& bottle = level.map.emplace_back();
    for (const json& value : column["values"]) {
      if (!value.is_number_integer()) return false;
      bottle.push_back(value.get<int>());
    }
  }
  return true;
}

}  // namespace

std::string WriteLevelList(const std::vector<Level>& levels) {
  std::string out = "[\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    AppendLevel(out, levels[i]);
    out += i + 1 < levels.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

engine::Result<std::vector<Level>> ReadLevelList(std::string_view text) {
  const engine::Result<json> parsed = engine::ParseJson(text);
  if (!parsed.Ok()) return engine::Fail("the level list: " + parsed.ErrorText());
  const json& document = parsed.Value();
  if (!document.is_array()) return engine::Fail("the level list is not a JSON array");
  std::vector<Level> levels;
  for (const json& record : document) {
    Level level;
    if (!ReadLevel(record, level)) {
      return engine::Fail("level " + std::to_string(levels.size() + 1) + " is not {no, map: [{values}]}");
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace tools
