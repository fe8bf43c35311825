#pragma once
// The holder of the three live server clients the game uses, built once from the endpoint rows:
// network time (row 1), the A/B test centre (row 3) and the advert-module configuration (row 6).
// It syncs the clock, sends the run's A/B request and sets up what follows its end. Main thread only.
#include <functional>
#include <memory>

#include "engine/base/promise.h"
#include "framework/core/time_util.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/brightmoor_web_api.h"
#include "net/services/network_time_web_api.h"

class ServerMgr {
 public:
  /// The tests the game asks for, in this order.
  static constexpr int kGameTests[] = {638, 1407, 657, 772, 728};

  /// The holder of the run, made with its clients on first use.
  static ServerMgr& Instance();
  /// Puts another holder in place of the run's (none: the next Instance makes a fresh one).
  static void Use(std::shared_ptr<ServerMgr> holder);

  /// The clients on the built-in rows.
  ServerMgr();
  ServerMgr(std::shared_ptr<NetLayer::NetworkTimeWebApi> time, std::shared_ptr<NetLayer::ABTestCenterWebApi> abTest,
            std::shared_ptr<NetLayer::BrightmoorWebApi> modules);

  /// The server time on the local clock, busy indicator off, no time-out, retry dialog on; the
  /// callback runs only for an answer with a time.
  void GetLocalTime(std::function<void(DateTime)> callback);
  /// GetLocalTime, then the clock takes the time and the callback hears true. An answer without a
  /// time (an error status, a reply that cannot be read) asks the retry question too, as a failed
  /// network does, and is sent again on retry; without retry the callback is never called.
  void SyncNetWorkTime(std::function<void(bool)> callback);
  /// Asks for the time with the busy indicator on and the retry dialog on, and ignores the answer.
  void CheckNetWork();
  /// The run's A/B request with the install's buy channel. Its promise resolves with the centre's
  /// success once the answer (or the failure) is handled; the advert layer is then set up from test
  /// 772 and the interstitial pacing reads test 657.
  engine::Promise<bool> RequestABTest();
  /// Sets up the advert waterfall from test 772, app-open adverts on, banners off.
  void InitAB772();
  /// Touches the cash-mode record, which fixes the mode for the run on its first use.
  void ABTest_Switch();

  NetLayer::NetworkTimeWebApi& NetworkTime() { return *time_; }
  NetLayer::ABTestCenterWebApi& ABTestCenter() { return *abTest_; }
  NetLayer::BrightmoorWebApi& Brightmoor() { return *modules_; }

 private:
  std::shared_ptr<NetLayer::NetworkTimeWebApi> time_;
  std::shared_ptr<NetLayer::ABTestCenterWebApi> abTest_;
  std::shared_ptr<NetLayer::BrightmoorWebApi> modules_;
};
