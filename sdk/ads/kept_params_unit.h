#pragma once
// The base of a unit that keeps the parameters its manager last handed it. The manager rewrites them
// on the main thread while the SDK may raise a handler on its own thread, so they sit behind a lock;
// the SDK's handlers hold the unit weakly, a unit dropped by its manager is no longer raised.
#include <functional>
#include <memory>
#include <mutex>

#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad {

template <class Unit>
class KeptParamsAdUnit : public IAdUnit, public std::enable_shared_from_this<Unit> {
 public:
  IAdPlatform* AdPlatform() const override { return nullptr; }
  AdParamsPtr Params() const override {
    std::lock_guard lock(mutex_);
    return mParams;
  }

  void InitAd(AdParamsPtr param) override { Keep(std::move(param)); }
  void LoadAd(AdParamsPtr param) override { Keep(std::move(param)); }
  bool IsAdReady(AdParamsPtr) override { return false; }
  void ShowAd(AdParamsPtr param) override { Keep(std::move(param)); }
  void InitBanner(std::shared_ptr<BannerAdParams> param) override { Keep(std::move(param)); }
  void ShowBanner() override {}
  void HideBanner() override {}
  void StopBannerAutoRefresh() override {}
  void StartBannerAutoRefresh() override {}
  void LoadBanner(std::shared_ptr<BannerAdParams>) override {}

 protected:
  void Keep(AdParamsPtr param) {
    std::lock_guard lock(mutex_);
    mParams = std::move(param);
  }

  /// A handler that reaches this unit (as T) while it lives.
  template <class T, class... Args>
  std::function<void(Args...)> Weak(void (T::*handler)(Args...)) {
    return [self = this->weak_from_this(), handler](Args... args) {
      if (auto unit = std::static_pointer_cast<T>(self.lock())) ((*unit).*handler)(args...);
    };
  }

 private:
  mutable std::mutex mutex_;
  AdParamsPtr mParams;
};

}  // namespace KilnSDK::Ad
