/*
 * Loads the level list by reading, descrambling and parsing it, then serves levels by position.
 * Each failure on that path yields an empty list, so callers must expect a null level.
 */
#include "game/puzzle/level_mgr.h"

#include <string>

#include "engine/base/log.h"
#include "framework/core/config_mgr.h"

namespace {

LevelMgr LoadBuiltIn() {
  ConfigMgr& tables = ConfigMgr::Instance();
  const std::optional<std::string> scrambled = tables.LoadFile("Level");
  if (!scrambled) return LevelMgr({});
  const engine::Result<std::string> plain = tables.DecryptJson(*scrambled);
  if (!plain.Ok()) {
    engine::Log::Error("Level list cannot be descrambled: " + plain.ErrorText());
    return LevelMgr({});
  }
  LevelMgr levels = LevelMgr::FromJson(*plain);
  engine::Log::Info("Level list: " + std::to_string(levels.Count()) + " levels");
  return levels;
}

}  // namespace

LevelMgr& LevelMgr::Instance() {
  // Built on the first call and kept, so a failed load is not tried again during the run.
  static LevelMgr instance = LoadBuiltIn();
  return instance;
}

const Level* LevelMgr::GetLevel(int no) { return Instance().LevelAt(no); }

LevelMgr::LevelMgr(std::vector<Level> levels) : _modeAndLevels(std::move(levels)) {
  for (size_t i = 0; i < _modeAndLevels.size(); ++i) {
    // Trims bottles here because each list, parsed or handed in, passes through this constructor.
    for (LevelColumn& column : _modeAndLevels[i].map) {
      if (column.values.size() <= kMaxLayers) continue;
      engine::Log::Error("Level at position " + std::to_string(i + 1) + " has a bottle of " +
                         std::to_string(column.values.size()) + " layers; the first four are kept");
      column.values.resize(kMaxLayers);
    }
  }
}

LevelMgr LevelMgr::FromJson(std::string_view json) {
  engine::Result<std::vector<Level>> levels = engine::FromJsonText<std::vector<Level>>(json);
  if (!levels.Ok()) {
    engine::Log::Error("Level list is not JSON: " + levels.ErrorText());
    return LevelMgr({});
  }
  return LevelMgr(std::move(*levels));
}

const Level* LevelMgr::LevelAt(int no) const {
  if (_modeAndLevels.empty()) return nullptr;
  const auto count = static_cast<long long>(_modeAndLevels.size());
  long long position = (static_cast<long long>(no) - 1) % count;
  // The remainder keeps the sign of a negative number: with 400 levels, number 0 gives -1, which
  // becomes 399, the last level.
  if (position < 0) position += count;
  // Points into the list itself, so it is valid only as long as this LevelMgr and its vector are.
  return &_modeAndLevels[static_cast<size_t>(position)];
}
