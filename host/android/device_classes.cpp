/*
 * Answers a game's questions about the phone (its build, SIM, locale, screen, package and
 * advertising id) from one DeviceProfile. RegisterDeviceClasses copies the facts each method needs
 * into its lambda, so the answers are fixed at registration and later changes to the profile don't
 * show. Methods that return objects make them on demand with New, which looks the class up by name
 * in the running runtime. Those classes must therefore be defined by the time a method is called,
 * not when it is registered. SystemService is the separate entry point that a context's
 * getSystemService uses.
 */
#include "host/android/android_classes.h"
#include "host/android/java_support.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"

namespace host::android {
namespace {

// This bit lies outside SCREENLAYOUT_SIZE_MASK, so adding it leaves the size class readable: a
// normal screen gives 2 | 0x20 = 0x22, and 0x22 & 0x0f is 2 again.
constexpr int32_t kScreenLayoutLongYes = 0x20;

}  // namespace

// The names compared here must stay equal to the Context constants TELEPHONY_SERVICE and
// VIBRATOR_SERVICE defined below, since a game usually passes those. A manager object is made anew
// for each call, and a class the runtime can't find comes back as an error.
engine::Result<Value> SystemService(const std::string& name) {
  if (name == "phone") {
    auto telephony = New("android.telephony.TelephonyManager");
    if (!telephony) return engine::Error{telephony.ErrorText()};
    return Value(*telephony);
  }
  if (name == "vibrator") {
    auto vibrator = New("android.os.Vibrator");
    if (!vibrator) return engine::Error{vibrator.ErrorText()};
    return Value(*vibrator);
  }
  // An unknown service name is an ordinary null answer and not an error, as on Android.
  return Value(jni::ObjectPtr());
}

void RegisterDeviceClasses(jni::Runtime& runtime, const DeviceProfile& profile) {
  // This reference is only good during registration. The lambdas below run later, so they capture
  // copies of what they need and never d by reference.
  const DeviceFacts& d = profile.device;

  runtime.Define("android.content.Context")
      ->Constant("TELEPHONY_SERVICE", std::string("phone"))
      .Constant("VIBRATOR_SERVICE", std::string("vibrator"));
  runtime.Define("android.content.ContentResolver");

  runtime.Define("android.provider.Settings$Secure")
      ->Constant("ANDROID_ID", std::string("android_id"))
      .Static("getString", {Param(Type::Object, "android.content.ContentResolver"), Type::String},
              [id = d.androidId](const Args& a) -> engine::Result<Value> {
                if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "content resolver is null");
                // Only this one setting is known. Another name yields null, which a Java caller
                // sees as a setting without a value.
                if (a.String(1) == "android_id") return Value(id);
                return Value(jni::ObjectPtr());
              });

  runtime.Define("android.content.pm.PackageInfo");
  runtime.Define("android.content.pm.PackageManager")
      ->Method("getPackageInfo", {Type::String, Type::Int}, [d](Instance&, const Args& a) -> engine::Result<Value> {
        // The phone knows a single installed package, the game's own. Asking for another throws
        // NameNotFoundException with the requested name as its message, which is how a game finds
        // out that some other app is absent.
        if (a.String(0) != d.packageName) {
          return Exception("android.content.pm.PackageManager$NameNotFoundException", a.String(0));
        }
        // The values are set as fields on the new object, because Java code reads PackageInfo
        // through public fields and not through getters.
        auto info = New("android.content.pm.PackageInfo");
        if (!info) return engine::Error{info.ErrorText()};
        (*info)->SetField("packageName", d.packageName);
        (*info)->SetField("versionCode", static_cast<int32_t>(d.versionCode));
        (*info)->SetField("versionName", d.versionName);
        return Value(*info);
      });

  // The profile's simState is cast straight to an int for getSimState, so its numbers must agree
  // with these constants: a state of 5 reads as SIM_STATE_READY.
  runtime.Define("android.telephony.TelephonyManager")
      ->Constant("SIM_STATE_UNKNOWN", int32_t{0})
      .Constant("SIM_STATE_ABSENT", int32_t{1})
      .Constant("SIM_STATE_PIN_REQUIRED", int32_t{2})
      .Constant("SIM_STATE_PUK_REQUIRED", int32_t{3})
      .Constant("SIM_STATE_NETWORK_LOCKED", int32_t{4})
      .Constant("SIM_STATE_READY", int32_t{5})
      .Method("getSimState", {},
              [state = static_cast<int32_t>(d.simState)](Instance&, const Args&) -> engine::Result<Value> {
                return Value(state);
              })
      .Method("getSimCountryIso", {},
              [country = d.simCountry](Instance&, const Args&) -> engine::Result<Value> { return Value(country); });

  auto locale = runtime.Define("java.util.Locale");
  locale->Method("getCountry", {},
                 [country = d.country](Instance&, const Args&) -> engine::Result<Value> { return Value(country); });
  locale->Method("getLanguage", {},
                 [language = d.language](Instance&, const Args&) -> engine::Result<Value> { return Value(language); });
  // Joins language and country the way Java does: "en" and "US" give "en_US", while an empty
  // country gives just "en" with no trailing underscore.
  locale->Method("toString", {}, [d](Instance&, const Args&) -> engine::Result<Value> {
    return Value(d.country.empty() ? d.language : d.language + "_" + d.country);
  });

  runtime.Define("android.content.res.Configuration")
      ->Constant("SCREENLAYOUT_SIZE_MASK", int32_t{0x0f})
      .Constant("SCREENLAYOUT_SIZE_UNDEFINED", int32_t{0})
      .Constant("SCREENLAYOUT_SIZE_SMALL", int32_t{1})
      .Constant("SCREENLAYOUT_SIZE_NORMAL", int32_t{2})
      .Constant("SCREENLAYOUT_SIZE_LARGE", int32_t{3})
      .Constant("SCREENLAYOUT_SIZE_XLARGE", int32_t{4})
      .Constant("SCREENLAYOUT_LONG_YES", kScreenLayoutLongYes)
      .Constant("ORIENTATION_PORTRAIT", int32_t{1})
      .Constant("ORIENTATION_LANDSCAPE", int32_t{2});
  runtime.Define("android.content.res.Resources")
      ->Method("getConfiguration", {}, [d](Instance&, const Args&) -> engine::Result<Value> {
        auto configuration = New("android.content.res.Configuration");
        auto locale = New("java.util.Locale");
        // Either object can fail to be made. The configuration's error is reported first, and the
        // locale's only if the configuration succeeded.
        if (!configuration || !locale)
          return engine::Error{configuration ? locale.ErrorText() : configuration.ErrorText()};
        // A phone's layout carries the "long screen" bit beside its size class, as real ones do.
        (*configuration)->SetField("screenLayout", static_cast<int32_t>(d.screenSize) | kScreenLayoutLongYes);
        (*configuration)->SetField("locale", *locale);
        (*configuration)->SetField("orientation", int32_t{1});
        return Value(*configuration);
      });

  runtime.Define("android.os.Build")
      ->Constant("MANUFACTURER", d.manufacturer)
      .Constant("MODEL", d.model)
      .Constant("BRAND", d.manufacturer);
  runtime.Define("android.os.Build$VERSION")
      ->Constant("RELEASE", d.osRelease)
      .Constant("SDK_INT", static_cast<int32_t>(d.sdkInt));

  auto info = runtime.Define("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
  info->Method("getId", {},
               [id = d.advertisingId](Instance&, const Args&) -> engine::Result<Value> { return Value(id); });
  // No separate flag is kept. The answer is worked out from the same advertising id that getId
  // returns, so a change to how the id is filled in also changes this answer.
  info->Method("isLimitAdTrackingEnabled", {}, [id = d.advertisingId](Instance&, const Args&) -> engine::Result<Value> {
    return Value(id.empty() || id == "00000000-0000-0000-0000-000000000000");
  });
  runtime.Define("com.google.android.gms.ads.identifier.AdvertisingIdClient")
      ->Static("getAdvertisingIdInfo", {Param(Type::Object, "android.content.Context")},
               [playServices = d.playServices](const Args&) -> engine::Result<Value> {
                 // Without Play services the call throws instead of returning null, so the game's
                 // own fallback for such phones gets exercised.
                 if (!playServices) {
                   return Exception("com.google.android.gms.common.GooglePlayServicesNotAvailableException",
                                    "Google Play services are not available");
                 }
                 // The Info object needs no state of its own, because the id is already held by
                 // the lambdas on its class.
                 auto made = New("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
                 if (!made) return engine::Error{made.ErrorText()};
                 return Value(*made);
               });
}

}  // namespace host::android
