/*
 * Re-indents JSON text by parsing it into a tree and letting the engine print that tree.
 */
#include "framework/core/json_utils.h"

#include "engine/base/log.h"

std::string JsonUtils::ToPrettyJson(std::string_view text) {
  engine::Result<engine::Json> tree = engine::ParseJson(text);
  if (!tree) {
    engine::Log::Error("JsonUtils: " + tree.ErrorText());
    return {};
  }
  return engine::ToPrettyJson(*tree);
}
