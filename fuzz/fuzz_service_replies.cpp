// The reply steps of the live services' clients, one table, each fed the same reply: the advert
// module list (and its mapping onto the module records), the network time, the A/B centre (and the
// summary of its answer), the remote data, the asset download and the analytics upload. A reply
// step must turn any reply into its record without throwing or crashing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "framework/core/game_settings.h"
#include "fuzz/reply_input.h"
#include "net/core/request_builder.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/ad_module.h"
#include "net/services/asset_web_api.h"
#include "net/services/brightmoor_web_api.h"
#include "net/services/network_time_web_api.h"
#include "net/services/osprey_web_api.h"
#include "net/services/remote_data_web_api.h"

namespace {

using namespace NetLayer;

std::shared_ptr<Network::Config::ServerPrefixCfg> Row() {
  auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
  row->SetPrefix("http://127.0.0.1").SetApiKey("key").SetApiSecret("secret").SetDesKey("8bytekey");
  return row;
}

template <typename Record>
Record Read(BaseWebApi& api, const RequestBuilder& builder, const std::uint8_t* data, size_t size) {
  Record record;
  record.srcResponse = fuzz::ReplyOf(data, size, api.DesKey());
  api.HandleResp(builder, record.srcResponse, record);
  return record;
}

struct Clients {
  BrightmoorWebApi modules{Row(), GameSettings{}, nullptr};
  NetworkTimeWebApi time{Row(), GameSettings{}};
  ABTestCenterWebApi abTests{Row(), GameSettings{}, nullptr, nullptr, {}};
  RemoteDataWebApi remoteData{Row(), GameSettings{}};
  AssetWebApi assets;
  OspreyWebApi analytics{Row(), GameSettings{}};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static Clients clients;
  const RequestBuilder get = RequestBuilder::Create("/fuzz", "GET");
  RequestBuilder encrypted = RequestBuilder::Create("/fuzz", "GET");
  encrypted.SetRequestHeader("X-Encrypt-Body", "1");

  CommonResponse modules = Read<CommonResponse>(clients.modules, get, data, size);
  if (modules.code == 0 && modules.data) (void)engine::FromJson<AdData>(*modules.data).ToString();

  NetworkTimeResponse time = Read<NetworkTimeResponse>(clients.time, get, data, size);
  if (time.bOK && time.msg) (void)NetworkTimeWebApi::ReadCurrentTime(*time.msg);

  ABTestCenterResponse abTests = Read<ABTestCenterResponse>(clients.abTests, get, data, size);
  if (abTests.data && abTests.data->is_object()) {
    for (const auto& [name, member] : abTests.data->items()) (void)Summary772(member, name);
  }

  (void)Read<RemoteDataResponse>(clients.remoteData, encrypted, data, size);
  (void)Read<AssetResponse>(clients.assets, get, data, size);
  (void)Read<OspreyResponse>(clients.analytics, get, data, size);
  return 0;
}
