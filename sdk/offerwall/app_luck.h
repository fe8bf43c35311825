#pragma once
// The offer-wall library, driven through its Java class's static methods. Its answers come as
// messages to the kept scene object "AppLuckEvents" (see AppLuckEvents).
//
//   AppLuck::instance().init(placementKey);
//   AppLuck::instance().openInteractiveAds(placementKey, 2);
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "host/java/java_object.h"

class AppLuckEvents;

/// The offer-wall library's bridge (see the file's head).
class AppLuck {
 public:
  static constexpr const char* TAG = "AppLuck";
  static constexpr const char* kSdkClass = "com.appluck.webview_library.AppLuck";

  /// The bridge, made on first use together with the "AppLuckEvents" object; that object is made
  /// again whenever it is gone, so the library's messages always have a receiver.
  static AppLuck& instance();

  // The calls that take a key make no Java call, and log "preloadSk is empty", without one.
  void init(const std::string& preloadSk);
  /// Loads the placement's creative of that kind and size; `sk` is the placement key throughout.
  void loadPlacement(const std::string& sk, const std::string& creativeType, int width, int height);
  /// Shows the placement's floating entrance at that place, or hides it.
  void showInteractiveEntrance(const std::string& sk, float top, float left);
  void hideInteractiveEntrance(const std::string& sk);
  /// Opens the offer page; `mode` and `times` go to the library as given.
  void openInteractiveAds(const std::string& sk, int mode, int times);
  /// Opens the offer page once.
  void openInteractiveAds(const std::string& sk, int mode);
  /// Opens the page at `url` in the library; `mode` and `times` as above.
  void openUrl(const std::string& url, int mode, int times);
  /// False as well when the library cannot be asked.
  bool isPlacementReady(const std::string& sk);
  /// Whether the library has started.
  bool isSDKInit();

 private:
  AppLuck();

  static inline std::unique_ptr<AppLuck> _appLuck;
  static inline host::jni::JavaObject appLuckSdk;
  engine::Ref<AppLuckEvents> events_;
};
