#pragma once
// The AppsFlyer attribution SDK as the simulated phone offers it. After InitSDK and StartSDK the
// install's conversion data (or its failure) arrives once, after the profile's delay, as a message to
// the scene object named at InitSDK: "onConversionDataSuccess" with the JSON text, or
// "onConversionDataFail" with the error. A profile answer of "none" never answers. Events may be
// sent from any thread; they go to the event log whether or not the SDK was started.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/json.h"

namespace host {

class Host;

using AppsFlyerEventValues = std::vector<std::pair<std::string, std::string>>;

/// An in-app event as sent, and whether the SDK had been started then.
struct AppsFlyerEvent {
  std::string name;
  AppsFlyerEventValues values;
  bool started = false;
};

class AppsFlyerSdk {
 public:
  explicit AppsFlyerSdk(Host& host);

  void SetIsDebug(bool debug);
  /// `listenerObject` is the scene object that receives the conversion messages.
  void InitSDK(std::string devKey, std::string appId, std::string listenerObject);
  void StartSDK();
  void SendEvent(const std::string& name, AppsFlyerEventValues values);
  std::string GetAppsFlyerId() const;
  /// The conversion text as a key-to-value object; an error when it is not a JSON object.
  static engine::Result<engine::Json> CallbackStringToDictionary(const std::string& json);

  /// The conversion JSON text the profile's install answers with.
  std::string ConversionDataText() const;

  bool debug() const;
  bool started() const;
  std::string devKey() const;
  std::vector<AppsFlyerEvent> sentEvents() const;

 private:
  Host& host_;
  mutable std::mutex mutex_;
  std::string devKey_;
  std::string listenerObject_;
  bool debug_ = true;
  bool initialized_ = false;
  bool started_ = false;
  std::vector<AppsFlyerEvent> events_;
};

}  // namespace host
