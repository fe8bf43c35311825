/*
 * Loads the settings record through ResMgr and keeps it for the run. A missing asset or unusable
 * text ends in a default record, so callers need no check.
 */
#include "framework/core/game_settings.h"

#include <memory>

#include "engine/base/log.h"
#include "framework/core/res_mgr.h"

const GameSettings& GameSettings::Get() {
  // Runs once, so a failed load is kept too and later calls do not retry it.
  static const GameSettings instance = [] {
    std::shared_ptr<engine::TextAsset> asset = ResMgr::Instance().LoadData("GameSettings");
    if (!asset) {
      engine::Log::Error("GameSettings: no settings asset; every switch reads off");
      return GameSettings{};
    }
    return FromText(asset->text());
  }();
  return instance;
}

GameSettings GameSettings::FromText(std::string_view json) {
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  // Ok() is tested first because the value is read only after a successful parse.
  if (!parsed.Ok() || !parsed->is_object()) {
    engine::Log::Error("GameSettings: the settings asset is not a JSON object; every switch reads off");
    return GameSettings{};
  }
  engine::JsonProblems problems;
  GameSettings settings = engine::FromJson<GameSettings>(*parsed, &problems);
  for (const std::string& problem : problems) engine::Log::Warning("GameSettings: " + problem);
  return settings;
}
