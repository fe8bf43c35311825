/*
 * Forwards offer-wall requests to static methods of a Java library, reached through one object
 * that the singleton creates on first use. Calls go through two helpers that turn a failure into a
 * log line, so callers see no error: actions simply do not happen and questions get a fallback.
 * Getting the instance also makes sure the events component exists before a request can be sent.
 */
#include "sdk/offerwall/app_luck.h"

#include <cstdint>
#include <string_view>

#include "engine/core/game_object.h"
#include "framework/core/log.h"
#include "sdk/offerwall/app_luck_events.h"

namespace {

using host::jni::JavaObject;

bool HasKey(const std::string& key) {
  if (!key.empty()) return true;
  Log::w(AppLuck::TAG, "preloadSk is empty");
  return false;
}

// The library's answer, or `fallback` (logged) when it cannot be asked.
template <class R, class... A>
R AskSdk(const JavaObject& sdk, std::string_view method, R fallback, A&&... args) {
  // R also selects the Java return type, so the fallback's type has to match what the method
  // returns: a bool for isSDKInit.
  auto answer = sdk.CallStatic<R>(method, std::forward<A>(args)...);
  if (answer) return *answer;
  Log::e(AppLuck::TAG, std::string(method) + " failed: " + answer.ErrorText());
  return fallback;
}

template <class... A>
void CallSdk(const JavaObject& sdk, std::string_view method, A&&... args) {
  engine::Status called = sdk.CallStatic(method, std::forward<A>(args)...);
  if (!called) Log::e(AppLuck::TAG, std::string(method) + " failed: " + called.ErrorText());
}

}  // namespace

AppLuck::AppLuck() {
  engine::Result<JavaObject> sdk = JavaObject::New(kSdkClass);
  if (sdk) {
    // Set only on success; without the library the singleton still exists and the error is logged
    // once here.
    appLuckSdk = *sdk;
  } else {
    Log::e(TAG, "no offer-wall library: " + sdk.ErrorText());
  }
}

AppLuck& AppLuck::instance() {
  if (!_appLuck) _appLuck.reset(new AppLuck());
  // Checked apart from the singleton, so an instance whose events_ is empty gets a new component
  // on the next call.
  if (!_appLuck->events_) {
    _appLuck->events_ = engine::GameObject::Create(AppLuckEvents::kObjectName)->AddComponent<AppLuckEvents>();
  }
  return *_appLuck;
}

void AppLuck::init(const std::string& preloadSk) {
  // An empty key ends in a warning and Java is not called.
  if (HasKey(preloadSk)) CallSdk(appLuckSdk, "init", preloadSk);
}

void AppLuck::loadPlacement(const std::string& sk, const std::string& creativeType, int width, int height) {
  if (HasKey(sk)) CallSdk(appLuckSdk, "loadPlacement", sk, creativeType, width, height);
}

// The position goes top first, then left; both are floats, so swapped arguments would still
// compile.
void AppLuck::showInteractiveEntrance(const std::string& sk, float top, float left) {
  if (HasKey(sk)) CallSdk(appLuckSdk, "showInteractiveEntrance", sk, top, left);
}

void AppLuck::hideInteractiveEntrance(const std::string& sk) {
  if (HasKey(sk)) CallSdk(appLuckSdk, "hideInteractiveEntrance", sk);
}

void AppLuck::openInteractiveAds(const std::string& sk, int mode, int times) {
  CallSdk(appLuckSdk, "openInteractiveAds", sk, mode, times);
}

// Leaving out times means once: (sk, 2) is sent as (sk, 2, 1).
void AppLuck::openInteractiveAds(const std::string& sk, int mode) { openInteractiveAds(sk, mode, 1); }

void AppLuck::openUrl(const std::string& url, int mode, int times) {
  CallSdk(appLuckSdk, "openUrl", url, mode, times);
}

// A failed call also answers false, so "not ready" and "could not ask" differ only in the log.
bool AppLuck::isPlacementReady(const std::string& sk) {
  return AskSdk<bool>(appLuckSdk, "isPlacementReady", false, sk);
}

bool AppLuck::isSDKInit() { return AskSdk<bool>(appLuckSdk, "isSDKInit", false); }
