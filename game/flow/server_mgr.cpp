/*
 * Owns the server clients and chains the work that follows their answers. A time answer moves the
 * game clock, or leads to a retry question that can start the same request again. The end of the
 * A/B request releases the waiting caller first, then sets up the adverts and the interstitial
 * pacing. Requests finish later, so continuations that use the holder first check that its client
 * still exists.
 */
#include "game/flow/server_mgr.h"

#include <utility>

#include "framework/core/config_mgr.h"
#include "framework/core/time_mgr.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "net/core/app_face.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace {

std::shared_ptr<ServerMgr>& Holder() {
  static std::shared_ptr<ServerMgr> holder;
  return holder;
}

std::shared_ptr<Network::Config::ServerPrefixCfg> Row(int key) {
  return ConfigMgr::Instance().GetConfig<Network::Config::ServerPrefixCfg>(key);
}

}  // namespace

ServerMgr& ServerMgr::Instance() {
  // The endpoint rows are looked up here, on first use, and again after Use has been given an
  // empty pointer.
  if (!Holder()) Holder() = std::make_shared<ServerMgr>();
  return *Holder();
}

void ServerMgr::Use(std::shared_ptr<ServerMgr> holder) { Holder() = std::move(holder); }

ServerMgr::ServerMgr()
    : ServerMgr(std::make_shared<NetLayer::NetworkTimeWebApi>(Row(1)), std::make_shared<NetLayer::ABTestCenterWebApi>(Row(3)),
                std::make_shared<NetLayer::BrightmoorWebApi>(Row(6))) {}

ServerMgr::ServerMgr(std::shared_ptr<NetLayer::NetworkTimeWebApi> time,
                     std::shared_ptr<NetLayer::ABTestCenterWebApi> abTest,
                     std::shared_ptr<NetLayer::BrightmoorWebApi> modules)
    : time_(std::move(time)), abTest_(std::move(abTest)), modules_(std::move(modules)) {}

void ServerMgr::GetLocalTime(std::function<void(DateTime)> callback) {
  time_->GetLocalTime(false, 0, true).Then([callback = std::move(callback)](const NetLayer::NetworkTime& answer) {
    if (answer.ok && callback) callback(answer.time);
  });
}

void ServerMgr::SyncNetWorkTime(std::function<void(bool)> callback) {
  std::weak_ptr<NetLayer::NetworkTimeWebApi> client = time_;
  time_->GetLocalTime(false, 0, true).Then([this, client, callback](const NetLayer::NetworkTime& answer) {
    // An answer that arrives after the client has gone is dropped before `this` is touched.
    if (client.expired()) return;
    if (answer.ok) {
      TimeMgr::Instance().SyncTime(answer.time);
      if (callback) callback(true);
      return;
    }
    // The transport only asks about failed networks; a server that answers without a time would
    // otherwise leave the caller waiting for ever.
    NetLayer::AppFace::Instance()
        .OpenInterrupt(NetLayer::RetryContext{false, true})
        .Then([this, client, callback](const NetLayer::RetryResult& result) {
          // Retry starts a whole new round with the same callback, so the question can come back
          // until a time arrives or the answer is no.
          if (result.bRetry && !client.expired()) SyncNetWorkTime(callback);
        });
  });
}

void ServerMgr::CheckNetWork() { time_->GetLocalTime(true, 0, true); }

engine::Promise<bool> ServerMgr::RequestABTest() {
  engine::Promise<bool> done;
  const std::vector<int> ids(std::begin(kGameTests), std::end(kGameTests));
  std::weak_ptr<NetLayer::ABTestCenterWebApi> client = abTest_;
  const AppsFlyerSDK::AppsFlyerMgr* attribution = AppsFlyerSDK::AppsFlyerMgr::Instance();
  // Without an attribution manager the request still goes out, under a fixed channel name.
  const std::string buyChannel = attribution ? attribution->buyChannel : "unknown_buychannel";
  abTest_->RequestABTest(ids, 1, buyChannel).Then([this, done, client](bool ok) {
    // Resolved ahead of the expiry check, so the caller hears the end even when the client is
    // gone. The set-up below does not look at `ok`: it runs after a failed request too.
    done.Resolve(ok);
    if (client.expired()) return;
    InitAB772();
    AdInterABTest::Instance().InitAB();
  });
  return done;
}

void ServerMgr::InitAB772() {
  KilnSDK::Ad::FlowAdMgr::Instance().InitWith772(*abTest_, modules_, time_, [](bool) {}, true, false);
}

void ServerMgr::ABTest_Switch() { GiftCardABTest::Instance(); }
