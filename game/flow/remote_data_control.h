#pragma once
// The remote-configuration reader: whether the gift switch of the running version is on, read from
// the remote-data document "game_version", and the hand-over of remote tables to the config
// manager. Nothing in the game calls it; it lives for the run once made.
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "engine/base/promise.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/base_control.h"
#include "net/services/asset_web_api.h"
#include "net/services/remote_data_web_api.h"

class RemoteDataControl : public BaseControl<RemoteDataControl> {
 public:
  /// The version code the entries are compared with.
  static constexpr int kVersionCode = 1;

  /// The gift switch ("buy" for a buy user, else "nor") of the running version's entry; the given
  /// answer when the request fails or the document does not read.
  engine::Promise<bool> InitConfigs(bool isBuyUser);
  /// The index of the last entry before the first whose "versionCode" exceeds kVersionCode (0 when
  /// the first does, the last index when none does); none when the entries do not read.
  static std::optional<size_t> FindCurrentVersion(const engine::Json& versions);
  /// The member named `table` as text; "" when there is none.
  static std::string getConfigName(const engine::Json& json, const std::string& table);
  /// Hands the member's text to the config manager as T's table; nothing when it is absent.
  template <ConfigRecord T>
  static void InitConfig(const engine::Json& json, const std::string& table) {
    auto member = json.is_object() ? json.find(table) : json.end();
    if (member == json.end()) return;
    ConfigMgr::Instance().InitCoinfig<T>(member->is_string() ? member->get<std::string>() : engine::ToCompactJson(*member));
  }

  /// The gift switch a "game_version" document gives; none when it does not read.
  static std::optional<bool> ReadGiftSwitch(const std::string& document, bool isBuyUser);

 private:
  friend class BaseControl<RemoteDataControl>;
  RemoteDataControl() = default;
  void Init() override;

  std::shared_ptr<NetLayer::RemoteDataWebApi> remoteData_;
  std::shared_ptr<NetLayer::AssetWebApi> assets_;
};
