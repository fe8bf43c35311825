#pragma once
// The offer-wall library's messages, received on the kept scene object "AppLuckEvents" and raised
// as static events on the main thread. Subscribers of the hidden event hear one hide each.
//
//   AppLuckEvents::onInteractiveAdsHidden.Add({this, &OfferView::OnHidden});
#include <string>

#include "host/java/message_target.h"
#include "sdk/offerwall/subscriber_list.h"

/// The receiver of the offer-wall library's messages, raised as the events below.
class AppLuckEvents : public host::jni::MessageTarget {
 private:
  static inline SubscriberList<> _onInitSuccessEvent;
  static inline SubscriberList<> _onInitFailedEvent;
  static inline SubscriberList<const std::string&> _onPlacementLoadSuccessEvent;
  static inline SubscriberList<const std::string&, int> _onInteractiveAdsHiddenEvent;
  static inline SubscriberList<const std::string&> _onInteractiveAdsDisplayedEvent;
  static inline SubscriberList<const std::string&, const std::string&> _onUserInteractionEvent;

 public:
  static constexpr const char* kObjectName = "AppLuckEvents";

  /// Whether the library started.
  static inline const EventAccess<> onInitSuccessEvent{_onInitSuccessEvent};
  static inline const EventAccess<> onInitFailedEvent{_onInitFailedEvent};
  /// (placement key)
  static inline const EventAccess<const std::string&> onPlacementLoadSuccessEvent{_onPlacementLoadSuccessEvent};
  /// (placement key, count)
  static inline const EventAccess<const std::string&, int> onInteractiveAdsHidden{_onInteractiveAdsHiddenEvent};
  /// (placement id)
  static inline const EventAccess<const std::string&> onInteractiveAdsDisplayed{_onInteractiveAdsDisplayedEvent};
  /// (the message's first two parts)
  static inline const EventAccess<const std::string&, const std::string&> onUserInteractionEvent{
      _onUserInteractionEvent};

  /// Names its object for the library's messages and keeps it across scene loads.
  void Awake() override;

  /// The library's messages, by the names it sends.
  void onInitSuccess();
  void onInitFailed();
  void placementLoadSuccess(const std::string& sk);
  /// "key:count": raises (key, count), then unsubscribes every handler that heard it.
  void interactiveAdsHidden(const std::string& msg);
  void interactiveAdsDisplayed(const std::string& placementId);
  /// "first:second": raises (first, second); parts after the second are ignored.
  void userInteraction(const std::string& msg);
};
