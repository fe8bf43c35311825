#pragma once
// A phone with a scripted store and a billing manager of the test's own, with the main-thread
// queue the listeners post to. Answers take half a second; Step() lets one round of them arrive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/kiln2_platform.h"
#include "framework/core/main_looper.h"
#include "host/event_log.h"
#include "host/store/billing_service.h"
#include "sdk/billing/billing_mgr.h"
#include "tests/host/host_fixture.h"

namespace sdk_testing {

using KilnSDK::Billing::BillingMgr;
using KilnSDK::Billing::BillingResult;
using KilnSDK::Billing::Purchase;

class BillingFixture : public host::test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    MainLooper::Instance();
    Kiln2Platform::Forget();
    profile.store.delay = 0.5;
    profile.store.products = {Product("gems"), Product("cancel_me", host::PurchaseOutcome::Canceled),
                              Product("broken", host::PurchaseOutcome::Failed),
                              Product("slow_pay", host::PurchaseOutcome::Pending), Product("vip"), Product("pass")};
    profile.store.products[4].type = "subs";
  }
  void TearDown() override {
    HostTest::TearDown();
    Kiln2Platform::Forget();
  }

  static host::StoreProduct Product(const std::string& id,
                                    host::PurchaseOutcome outcome = host::PurchaseOutcome::Purchased) {
    host::StoreProduct product;
    product.id = id;
    product.title = id;
    product.outcome = outcome;
    return product;
  }
  static host::OwnedPurchase Owned(const std::string& product, const std::string& token, bool acknowledged = false) {
    host::OwnedPurchase owned;
    owned.product = product;
    owned.token = token;
    owned.acknowledged = acknowledged;
    return owned;
  }

  /// Starts the phone and connects the manager; the setup answer is in `init`.
  void Connect() {
    Start(profile);
    mgr->Init([this](int code, bool ok) {
      init.push_back({code, ok});
      if (!MainLooper::IsMainThread()) offMainThread = true;
    });
    Step();
  }
  /// One round of answers: half a second and a little, the host's threads done, the posts run.
  void Step(int rounds = 1) {
    for (int i = 0; i < rounds; ++i) Settle(0.6);
  }
  /// The billing lines of the host's event log named `event` ("purchase", "consume", "acknowledge").
  std::vector<engine::Json> Sent(const std::string& event) const {
    std::vector<engine::Json> lines;
    for (const engine::Json& line : device->events().Lines()) {
      if (line["source"] == "billing" && line["event"] == event) lines.push_back(line);
    }
    return lines;
  }
  /// A callback for the buying flows that records every answer.
  BillingMgr::PayCallback RecordPay() {
    return [this](int code, const std::string& token) {
      paid.push_back({code, token});
      if (!MainLooper::IsMainThread()) offMainThread = true;
    };
  }

  host::DeviceProfile profile;
  std::shared_ptr<BillingMgr> mgr = BillingMgr::Create({"vip"});
  std::vector<std::pair<int, bool>> init;
  std::vector<std::pair<int, std::string>> paid;
  bool offMainThread = false;
};

}  // namespace sdk_testing
