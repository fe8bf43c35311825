#pragma once
// The parameter objects through which a manager hands a unit id, the module's record values and its
// event handlers to an adapter. A manager writes them on the main thread while an SDK thread may
// raise a slot, so every field is read and written under the object's own lock and a slot is called
// outside it, on the raising thread. An empty slot is skipped.
//
//   auto params = AdParams::Create()->SetAdUnitId("unit").SetAdHiddenEvent([](const AdCallbackPtr&) {});
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/ads/ad_callback.h"

namespace KilnSDK::Ad {

class ISdkConfiguration;

/// A load or display answer: whether it worked, and the network's payload.
using AdLoadEvent = std::function<void(bool ok, const AdCallbackPtr&)>;
/// Any other advert event, with the network's payload.
using AdEvent = std::function<void(const AdCallbackPtr&)>;

/// What a network's start needs: its key and the slot told once it is ready.
class SDKParams {
 public:
  using InitializedEvent = std::function<void(const std::shared_ptr<const ISdkConfiguration>&)>;

  static std::shared_ptr<SDKParams> Create(std::string sdkKey);
  SDKParams& SetSdkInitializedEvent(InitializedEvent event);

  std::string SDK_KEY;
  InitializedEvent OnSdkInitializedEvent;
};

/// One unit's id, record values and event slots.
class AdParams {
 public:
  virtual ~AdParams() = default;
  static std::shared_ptr<AdParams> Create();

  AdParams& SetAdUnitId(std::string id);
  /// The placement group (virtual id) the unit serves, for the advert records.
  AdParams& SetVirtualId(int id);
  /// The network code (`NetLayer::AdSource`), for the advert records.
  AdParams& SetAdSource(int source);
  /// The advert-type code (`NetLayer::AdType`), for the advert records.
  AdParams& SetAdType(int type);
  /// The server's module id of the unit, for the advert records.
  AdParams& SetAdModuleId(int id);
  AdParams& SetAdLoadEvent(AdLoadEvent event);
  AdParams& SetAdDisplayedEvent(AdLoadEvent event);
  AdParams& SetAdClickedEvent(AdEvent event);
  AdParams& SetAdRevenuePaidEvent(AdEvent event);
  /// Kept for the adapters' interface; no stand-in raises it.
  AdParams& SetAdReviewCreativeIdGeneratedEvent(AdEvent event);
  AdParams& SetAdHiddenEvent(AdEvent event);

  /// The unit id the network knows.
  std::string AD_UNIT_ID() const;
  int VirtualId() const;
  int AdType() const;
  int AdSource() const;
  int ModuleId() const;

  /// Calls the slot, when set, with the payload.
  void RaiseLoad(bool ok, const AdCallbackPtr& payload) const { Call(OnAdLoadEvent_, ok, payload); }
  void RaiseDisplayed(bool ok, const AdCallbackPtr& payload) const { Call(OnAdDisplayedEvent_, ok, payload); }
  void RaiseClicked(const AdCallbackPtr& payload) const { Call(OnAdClickedEvent_, payload); }
  void RaiseRevenuePaid(const AdCallbackPtr& payload) const { Call(OnAdRevenuePaidEvent_, payload); }
  void RaiseHidden(const AdCallbackPtr& payload) const { Call(OnAdHiddenEvent_, payload); }

 protected:
  AdParams() = default;
  template <class Fn, class... Args>
  void Call(const Fn& slot, Args&&... args) const {
    Fn copy;
    {
      std::lock_guard lock(mutex_);
      copy = slot;
    }
    if (copy) copy(std::forward<Args>(args)...);
  }
  template <class T>
  AdParams& Set(T& field, T value) {
    std::lock_guard lock(mutex_);
    field = std::move(value);
    return *this;
  }
  template <class T>
  T Get(const T& field) const {
    std::lock_guard lock(mutex_);
    return field;
  }

 private:
  mutable std::mutex mutex_;
  std::string AD_UNIT_ID_;
  AdLoadEvent OnAdLoadEvent_;
  AdLoadEvent OnAdDisplayedEvent_;
  AdEvent OnAdClickedEvent_;
  AdEvent OnAdRevenuePaidEvent_;
  AdEvent OnAdReviewCreativeIdGeneratedEvent_;
  AdEvent OnAdHiddenEvent_;
  int VirtualId_ = 0;
  int AdType_ = 0;
  int AdSource_ = 0;
  int ModuleId_ = 0;
};
using AdParamsPtr = std::shared_ptr<AdParams>;

/// Adds the collapse and expand slots of a banner.
class BannerAdParams : public AdParams {
 public:
  static std::shared_ptr<BannerAdParams> Create();
  BannerAdParams& SetAdCollapsedEvent(AdEvent event);
  BannerAdParams& SetAdExpandedEvent(AdEvent event);
  void RaiseCollapsed(const AdCallbackPtr& payload) const { Call(OnAdCollapsedEvent_, payload); }
  void RaiseExpanded(const AdCallbackPtr& payload) const { Call(OnAdExpandedEvent_, payload); }

 private:
  BannerAdParams() = default;
  AdEvent OnAdCollapsedEvent_;
  AdEvent OnAdExpandedEvent_;
};

/// Adds the reward slot of a rewarded video.
class RewardAdParams : public AdParams {
 public:
  static std::shared_ptr<RewardAdParams> Create();
  RewardAdParams& SetAdReceivedRewardEvent(AdEvent event);
  void RaiseReceivedReward(const AdCallbackPtr& payload) const { Call(OnAdReceivedRewardEvent_, payload); }

 private:
  RewardAdParams() = default;
  AdEvent OnAdReceivedRewardEvent_;
};

}  // namespace KilnSDK::Ad
