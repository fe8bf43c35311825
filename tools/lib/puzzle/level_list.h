#pragma once
// The level list file: a JSON array of {"no": n, "map": [{"values": [colours bottom first]}, ...]}.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "tools/lib/puzzle/board.h"

namespace tools {

struct Level {
  int no = 0;
  Bottles map;
  bool operator==(const Level&) const = default;
};

/// The list as JSON text, one level a line so a change to one level reads as a one-line diff.
std::string WriteLevelList(const std::vector<Level>& levels);

/// The levels of a list text, or why it is not one.
engine::Result<std::vector<Level>> ReadLevelList(std::string_view json);

}  // namespace tools
