#pragma once
// The host activity's AdMob listener, implemented here: the host calls it on its own thread, each call
// is posted to MainLooper, and there it raises the matching class-wide event, which any number of
// handlers may subscribe to (safe from any thread).
#include <cstdint>
#include <string>

#include "engine/base/result.h"
#include "host/event_stream.h"
#include "host/java/java_object.h"

namespace KilnSDK::Ad::AdMobAd {

/// The paid value of one impression as the host reports it.
struct AdValue {
  std::string currencyCode;
  /// Millionths of the currency unit.
  int64_t valueMicros = 0;
  /// How exact the value is, in AdMob's precision code.
  int precisionType = 0;
};

/// The host activity's AdMob listener (see the file's head).
class AdMobListener {
 public:
  /// A new listener object for "InitAdMobAds".
  static engine::Result<host::jni::JavaObject> Create();

  /// The class-wide events, raised on the main thread; the failures carry AdMob's code and message.
  static inline host::EventStream<> OnInitializationComplete;
  static inline host::EventStream<> OnOpenAdLoaded;
  static inline host::EventStream<int, std::string> OnOpenAdFailedToLoad;
  static inline host::EventStream<> OnOpenAdDismissedFullScreenContent;
  static inline host::EventStream<int, std::string> OnOpenAdFailedToShowFullScreenContent;
  static inline host::EventStream<> OnOpenAdShowedFullScreenContent;
  static inline host::EventStream<> OnOpenAdClicked;
  static inline host::EventStream<AdValue> OnOpenAdPaidEvent;
};

}  // namespace KilnSDK::Ad::AdMobAd
