/*
 * Walks the stored JSON down to its first open entry, checking the type at each level, so text of
 * another shape ends in nullopt.
 */
#include "game/flow/app_open_ask.h"

#include "engine/base/json.h"
#include "game/flow/ab/ab_values.h"

std::optional<int> AppOpenNeededLaunches(std::string_view stored772) {
  if (stored772 == "[]") return 1;
  engine::Result<engine::Json> records = engine::ParseJson(stored772);
  if (!records || !records->is_array() || records->empty() || !records->front().is_object()) return std::nullopt;
  auto config = records->front().find("ad_config");
  if (config == records->front().end() || !config->is_array()) return std::nullopt;
  for (const engine::Json& entry : *config) {
    if (!entry.is_object() || entry.value("ad_type", engine::Json()) != "open") continue;
    // The first open entry decides alone; a switch holding the number 1 instead of the text also
    // counts as off.
    if (entry.value("ad_switch", engine::Json()) != "1") return std::nullopt;
    return ab_values::IntegerOf(entry, "ad_finish_show");
  }
  return std::nullopt;
}
