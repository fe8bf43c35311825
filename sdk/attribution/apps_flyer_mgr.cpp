/*
 * Creates the kept object that carries the wrapper, routes the SDK's text messages to it and turns
 * the conversion answer into stored user types. Start either answers from the file store or
 * initialises and starts the SDK. In the second case the answer comes back through the message
 * target to onConversionDataSuccess or onConversionDataFail, which share `inited`, so the first to
 * arrive wins. A success is classified, stored, answered through `handle` and then passed to the
 * uploader.
 */
#include "sdk/attribution/apps_flyer_mgr.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/io/file_store.h"
#include "framework/core/app_stores.h"
#include "framework/core/log.h"
#include "host/host.h"
#include "host/java/message_target.h"
#include "host/sdk/appsflyer_sdk.h"
#include "net/services/osprey_uploader.h"
#include "sdk/attribution/conversion_classifier.h"

namespace AppsFlyerSDK {
namespace {

constexpr const char* kUserType = "af_user_type";
constexpr const char* kUserFrom = "af_user_from";

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
engine::Ref<AppsFlyerMgr>& Current() {
  static engine::Ref<AppsFlyerMgr> current;
  return current;
}

host::AppsFlyerSdk* Sdk() {
  host::Host* phone = host::Host::Current();
  if (!phone) Log::e(AppsFlyerMgr::TAG, "no phone to reach the AppsFlyer SDK on");
  return phone ? &phone->appsFlyer() : nullptr;
}

// Both stored types are written once: only while they still hold their unclassified values.
void StoreClassification(FirstUserType first, SecondUserType second) {
  // Each type is checked for itself. A stored organic pair, 3 and -1, equals the fallback for
  // nothing stored, so a later launch may still replace it with, say, 1 and 2. Once the second
  // type is 2, a later 6 is ignored.
  engine::FileStore& files = AppStores::Files();
  if (AppsFlyerMgr::StoredUserType() == FirstUserType::organic) files.Save(kUserType, static_cast<int>(first));
  if (AppsFlyerMgr::StoredSecondUserType() == SecondUserType::GP_ORGNIC) {
    files.Save(kUserFrom, static_cast<int>(second));
  }
}

}  // namespace

AppsFlyerMgr* AppsFlyerMgr::Init(const std::string& devKey, Handle callback, const std::string& appleId) {
  if (AppsFlyerMgr* existing = Instance()) return existing;
  if (!engine::Engine::Exists()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create(TAG);
  engine::GameObject::DontDestroyOnLoad(object);
  AppsFlyerMgr* mgr = object->AddComponent<AppsFlyerMgr>();
  mgr->DEV_KEY = devKey;
  mgr->APPLE_ID = appleId;
  mgr->handle = std::move(callback);
  auto* target = object->AddComponent<host::jni::MessageTarget>();
  // The routes hold this reference instead of the raw pointer and test it for each message, so one
  // that finds no live wrapper is dropped.
  engine::Ref<AppsFlyerMgr> self = mgr;
  auto route = [self](void (AppsFlyerMgr::*method)(const std::string&)) {
    return [self, method](const std::string& text) {
      if (AppsFlyerMgr* live = self.Get()) (live->*method)(text);
    };
  };
  // The texts are the names the messages arrive under; renaming a C++ method must leave its text
  // as it is.
  target->On("onConversionDataSuccess", route(&AppsFlyerMgr::onConversionDataSuccess));
  target->On("onConversionDataFail", route(&AppsFlyerMgr::onConversionDataFail));
  target->On("onAppOpenAttribution", route(&AppsFlyerMgr::onAppOpenAttribution));
  target->On("onAppOpenAttributionFailure", route(&AppsFlyerMgr::onAppOpenAttributionFailure));
  Current() = mgr;
  return mgr;
}

AppsFlyerMgr* AppsFlyerMgr::Instance() { return Current().Get(); }

FirstUserType AppsFlyerMgr::StoredUserType() {
  return static_cast<FirstUserType>(
      AppStores::Files().Load<int>(kUserType).value_or(static_cast<int>(FirstUserType::organic)));
}

SecondUserType AppsFlyerMgr::StoredSecondUserType() { return static_cast<SecondUserType>(GetUserFrom()); }

int AppsFlyerMgr::GetUserFrom() {
  return AppStores::Files().Load<int>(kUserFrom).value_or(static_cast<int>(SecondUserType::GP_ORGNIC));
}

bool AppsFlyerMgr::IsAgencyEmpty(const std::optional<std::string>& agency) { return AppsFlyerSDK::IsAgencyEmpty(agency); }

void AppsFlyerMgr::Start() {
  // The second type alone decides. GP_ORGNIC stands for nothing stored as well as for a stored
  // organic install, so both start the SDK again. On the early return `buyChannel` and `campaign`
  // keep their defaults, as no conversion data comes in.
  if (StoredSecondUserType() != SecondUserType::GP_ORGNIC) {
    Log::d(TAG, "the install was classified in an earlier launch");
    if (handle) handle(StoredUserType(), StoredSecondUserType());
    return;
  }
  host::AppsFlyerSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->SetIsDebug(false);
  // The object's name tells the SDK where to send its messages, so it has to be the object that
  // carries the message target.
  sdk->InitSDK(DEV_KEY, APPLE_ID.value_or(""), gameObject()->name());
  if (onBeforeSdkStart) onBeforeSdkStart();
  sdk->StartSDK();
}

void AppsFlyerMgr::onConversionDataSuccess(const std::string& conversionDataJsonStr) {
  if (inited) return;
  // Set before anything else runs, so a repeated message is ignored; text that cannot be parsed
  // also counts as this run's answer.
  inited = true;
  engine::Result<engine::Json> data = host::AppsFlyerSdk::CallbackStringToDictionary(conversionDataJsonStr);
  // Unreadable data is classified as an empty object, which gives organic, GP_ORGNIC and an empty
  // buy channel, so `handle` still gets its answer.
  const Conversion conversion = Classify(data ? *data : engine::Json::object());
  if (!data) Log::w(TAG, data.ErrorText());
  if (conversion.campaign) campaign = *conversion.campaign;
  buyChannel = conversion.buyChannel;
  if (conversion.classification) StoreClassification(conversion.classification->first, conversion.classification->second);
  // Read back from the store instead of taken from `conversion`, so an earlier classification wins
  // and data without a classification still has a pair to answer with.
  if (handle) handle(StoredUserType(), StoredSecondUserType());

  const SecondUserType stored = StoredSecondUserType();
  const std::string ga = CampaignText(stored, conversion, campaign);
  const std::string agency = stored == SecondUserType::ADWORDS_AUTO ? std::string() : conversion.agency;
  NetLayer::OspreyUploader* uploader = NetLayer::OspreyUploader::Instance();
  host::AppsFlyerSdk* sdk = Sdk();
  if (uploader && sdk) uploader->OnAppsFlyerReturn(sdk->GetAppsFlyerId(), conversionDataJsonStr, agency, ga, conversion.referrer);
}

void AppsFlyerMgr::onConversionDataFail(const std::string& error) {
  if (inited) return;
  inited = true;
  Log::w(TAG, "conversion data failed: " + error);
  // Nothing is stored on a failure, so an install that is still unclassified asks the SDK again in
  // the next launch.
  if (handle) handle(StoredUserType(), StoredSecondUserType());
}

void AppsFlyerMgr::onAppOpenAttribution(const std::string& attributionData) {
  // Attribution from opening the app is only logged; the stored types and this run's channel and
  // campaign stay as they are.
  engine::Result<engine::Json> data = host::AppsFlyerSdk::CallbackStringToDictionary(attributionData);
  if (!data) {
    Log::w(TAG, data.ErrorText());
    return;
  }
  for (auto it = data->begin(); it != data->end(); ++it) Log::d(TAG, it.key() + " = " + it.value().dump());
}

void AppsFlyerMgr::onAppOpenAttributionFailure(const std::string& error) {
  Log::w(TAG, "app-open attribution failed: " + error);
}

void AppsFlyerMgr::SendEvent(const std::string& eventName, const std::optional<EventValues>& eventValues) {
  if (host::AppsFlyerSdk* sdk = Sdk()) sdk->SendEvent(eventName, eventValues.value_or(EventValues{}));
  Log::d(TAG, "event " + eventName);
}

}  // namespace AppsFlyerSDK
