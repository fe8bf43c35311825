#pragma once
// The Android and library classes the simulated phone offers, registered by area. Values that never
// change in a run (ids, build facts) are taken from the profile at registration; everything else is
// asked of the running host when called.
#include <string>

#include "engine/base/result.h"
#include "host/device/device_profile.h"
#include "host/java/value.h"

namespace host::jni {
class Runtime;
}

namespace host::android {

/// java.lang.String, java.lang.Runnable, java.util.List / ArrayList.
void RegisterJavaLang(jni::Runtime& runtime);
/// Settings$Secure, PackageManager, TelephonyManager, Locale, Configuration, Build, Build$VERSION,
/// Context, AdvertisingIdClient.
void RegisterDeviceClasses(jni::Runtime& runtime, const DeviceProfile& profile);
/// Toast, Looper, Handler, Vibrator.
void RegisterUiClasses(jni::Runtime& runtime);
/// The engine player and the host activity with its own methods.
void RegisterHostActivity(jni::Runtime& runtime, const DeviceProfile& profile);
/// The billing library (com.android.billingclient.api).
void RegisterBillingClasses(jni::Runtime& runtime);
/// The offer-wall library's class.
void RegisterOfferWallClass(jni::Runtime& runtime);

/// The system service a Context hands out by name ("phone", "vibrator"), or null.
engine::Result<jni::Value> SystemService(const std::string& name);

/// Billing-library parameter objects the host activity builds for the game.
engine::Result<jni::Value> MakeQueryProductDetailsParams(const std::string& productType, const std::string& productIds);
engine::Result<jni::Value> MakeBillingFlowParams(const jni::ObjectPtr& productDetails, const std::string& oldToken,
                                                 int prorationMode);

/// Every class above.
void RegisterAll(jni::Runtime& runtime, const DeviceProfile& profile);

}  // namespace host::android
