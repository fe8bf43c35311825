/*
 * Registers the simulated Java classes by calling each area's function in turn; the profile goes
 * to the two that need it.
 */
#include "host/android/android_classes.h"

namespace host::android {

void RegisterAll(jni::Runtime& runtime, const DeviceProfile& profile) {
  RegisterJavaLang(runtime);
  RegisterDeviceClasses(runtime, profile);
  RegisterUiClasses(runtime);
  RegisterHostActivity(runtime, profile);
  RegisterBillingClasses(runtime);
  RegisterOfferWallClass(runtime);
}

}  // namespace host::android
