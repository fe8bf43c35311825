#pragma once
// The token a game server's login left in the preferences, read as that server's own record.
#include <string>

#include "engine/base/json_record.h"
#include "net/core/net_layer_prefs.h"

namespace NetLayer::Extra {

/// The token member of the stored login record; empty when none is stored or the stored text is no
/// such record (another server's login record), so that no token is sent at all.
template <class Record>
std::string StoredGameToken(std::string Record::*token) {
  const std::string stored = Store::NetLayerPrefs::Instance().GameTokenText();
  if (stored.empty()) return {};
  engine::JsonProblems problems;
  engine::Result<Record> record = engine::FromJsonText<Record>(stored, &problems);
  return record ? (*record).*token : std::string();
}

}  // namespace NetLayer::Extra
