/*
 * Answers questions about the Android device, and passes requests to it, by walking Java objects
 * through the bridge. Most calls begin at Activity(), which gives the host activity or an error,
 * and a Result is tested before its value is used. Errors travel up as text to the public method,
 * which logs them and falls back to a default. Remembered answers share one record behind S(),
 * which Forget() replaces as a whole.
 */
#include "framework/core/kiln2_platform.h"

#include <net/if.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/application.h"
#include "framework/core/common_prefs_mgr.h"
#include "host/java/java_proxy.h"

namespace {

using host::jni::JavaClass;
using host::jni::JavaObject;

// What the bridge gave this run.
struct Remembered {
  // Stays null until Activity() has obtained a real one.
  JavaObject _kilnActivity;
  std::string m_deviceId;
  // 0 stands for not yet known; GetVersionCode keeps asking until it holds a positive number.
  int m_versionCode = 0;
  // Set once HasSimCard has asked, because false alone cannot tell a missing SIM from a question
  // not yet put.
  bool checkSimCard = false;
  bool m_hasSimCard = false;
  std::string m_simCountryIso;
  std::string m_country;
  std::string m_lang;
  std::string m_adId;
  std::string m_rom;
  // Plays the same part for m_isPad as checkSimCard does for the SIM answer.
  bool checkTablet = false;
  bool m_isPad = false;
  std::string m_systemVersionName;
  std::string m_appleId;
};

// The record is built on the first call, so it does not depend on the order in which static
// objects are set up.
Remembered& S() {
  static Remembered remembered;
  return remembered;
}

// Returns void so that a void method can log and leave in one return statement. It also runs on
// the Android UI thread, from the action built in Toast.
void LogFailure(std::string_view operation, std::string_view why) {
  engine::Log::Error(std::string(Kiln2Platform::TAG) + ": " + std::string(operation) + " failed: " + std::string(why));
}

// Carries an error from a Result of one type to a Result of another, which is why callers rebuild
// the error from its text.
engine::Error Why(const std::string& text) { return engine::Error{text}; }

engine::Result<JavaObject> Activity() {
  if (S()._kilnActivity) return S()._kilnActivity;
  engine::Result<JavaObject> activity = host::jni::CurrentActivity();
  if (!activity) return activity;
  // A call can succeed and still give null. Making that an error keeps null out of the record, so
  // the next call asks the bridge again.
  if (activity->IsNull()) return Why("java.lang.NullPointerException: no current activity");
  S()._kilnActivity = *activity;
  return activity;
}

// The remembered text, or the host's answer when none is remembered yet; a failure is logged and
// leaves the remembered text as it was.
template <class Ask>
const std::string& RememberText(std::string& remembered, std::string_view operation, Ask ask) {
  if (!remembered.empty()) return remembered;
  engine::Result<std::string> answer = ask();
  if (answer) {
    remembered = std::move(*answer);
  } else {
    LogFailure(operation, answer.ErrorText());
  }
  // The reference points into the shared record; the public methods return std::string by value
  // and so copy it before Forget can replace it.
  return remembered;
}

// A test asked once per run: its done flag is set whether the host answered or not.
template <class Ask>
bool AskOnce(bool& done, bool& remembered, std::string_view operation, Ask ask) {
  if (done) return remembered;
  done = true;
  engine::Result<bool> answer = ask();
  if (answer) {
    remembered = *answer;
  } else {
    // The remembered value keeps its initial false, which is what later calls then return.
    LogFailure(operation, answer.ErrorText());
  }
  return remembered;
}

// Goes from activity to resources to configuration. A failed step is returned as it is, since the
// three steps share one Result type.
engine::Result<JavaObject> Configuration() {
  engine::Result<JavaObject> activity = Activity();
  if (!activity) return activity;
  engine::Result<JavaObject> resources = activity->Call<JavaObject>("getResources");
  if (!resources) return resources;
  return resources->Call<JavaObject>("getConfiguration");
}

// Reads the field from which both the country and the language are taken.
engine::Result<JavaObject> Locale() {
  engine::Result<JavaObject> configuration = Configuration();
  if (!configuration) return configuration;
  return configuration->Get<JavaObject>("locale");
}

engine::Result<JavaObject> Telephony() {
  engine::Result<JavaObject> activity = Activity();
  if (!activity) return activity;
  engine::Result<std::string> service = JavaClass("android.content.Context").GetStatic<std::string>("TELEPHONY_SERVICE");
  // This Result holds a string, so its error has to be wrapped anew to fit the JavaObject return
  // type.
  if (!service) return Why(service.ErrorText());
  return activity->Call<JavaObject>("getSystemService", *service);
}

// Changes only A to Z, whatever the process locale, and leaves other bytes alone: US becomes us.
std::string LowerInvariant(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

// The public form of Activity(): the error is logged here and becomes a null object, which the
// caller has to test for.
JavaObject Kiln2Platform::KilnActivity() {
  engine::Result<JavaObject> activity = Activity();
  if (!activity) {
    LogFailure("KilnActivity", activity.ErrorText());
    return {};
  }
  return *activity;
}

// The secure settings are read with a content resolver and a setting name, so both are fetched
// before the final call.
std::string Kiln2Platform::GetDeviceId() {
  return RememberText(S().m_deviceId, "GetDeviceId", []() -> engine::Result<std::string> {
    engine::Result<JavaObject> activity = Activity();
    if (!activity) return Why(activity.ErrorText());
    engine::Result<JavaObject> resolver = activity->Call<JavaObject>("getContentResolver");
    if (!resolver) return Why(resolver.ErrorText());
    JavaClass secure("android.provider.Settings$Secure");
    engine::Result<std::string> name = secure.GetStatic<std::string>("ANDROID_ID");
    if (!name) return name;
    return secure.CallStatic<std::string>("getString", *resolver, *name);
  });
}

// Keeps its own copy of the remember logic because the answer is a number. After a failure the
// stored 0 is returned and the next call asks again.
int Kiln2Platform::GetVersionCode() {
  if (S().m_versionCode > 0) return S().m_versionCode;
  engine::Result<int> answer = []() -> engine::Result<int> {
    engine::Result<JavaObject> activity = Activity();
    if (!activity) return Why(activity.ErrorText());
    engine::Result<std::string> packageName = activity->Call<std::string>("getPackageName");
    if (!packageName) return Why(packageName.ErrorText());
    engine::Result<JavaObject> manager = activity->Call<JavaObject>("getPackageManager");
    if (!manager) return Why(manager.ErrorText());
    // The flags value 0 asks for no extra package details; the version code is part of the basic
    // info.
    engine::Result<JavaObject> info = manager->Call<JavaObject>("getPackageInfo", *packageName, 0);
    if (!info) return Why(info.ErrorText());
    return info->Get<int>("versionCode");
  }();
  if (answer) {
    S().m_versionCode = *answer;
  } else {
    LogFailure("GetVersionCode", answer.ErrorText());
  }
  return S().m_versionCode;
}

bool Kiln2Platform::HasSimCard() {
  return AskOnce(S().checkSimCard, S().m_hasSimCard, "HasSimCard", []() -> engine::Result<bool> {
    engine::Result<JavaObject> telephony = Telephony();
    if (!telephony) return Why(telephony.ErrorText());
    engine::Result<int> state = telephony->Call<int>("getSimState");
    if (!state) return Why(state.ErrorText());
    JavaClass manager("android.telephony.TelephonyManager");
    engine::Result<int> absent = manager.GetStatic<int>("SIM_STATE_ABSENT");
    engine::Result<int> unknown = manager.GetStatic<int>("SIM_STATE_UNKNOWN");
    if (!absent || !unknown) return Why(absent ? unknown.ErrorText() : absent.ErrorText());
    // Each state other than absent and unknown counts as present, so a SIM still locked by its PIN
    // gives true.
    return *state != *absent && *state != *unknown;
  });
}

std::string Kiln2Platform::GetSimCountryIso() {
  return RememberText(S().m_simCountryIso, "GetSimCountryIso", []() -> engine::Result<std::string> {
    engine::Result<JavaObject> telephony = Telephony();
    if (!telephony) return Why(telephony.ErrorText());
    engine::Result<std::string> country = telephony->Call<std::string>("getSimCountryIso");
    if (!country) return country;
    // Lower-cased before it is stored, so later calls return the remembered text without
    // converting it again.
    return LowerInvariant(std::move(*country));
  });
}

// Country and language are stored apart, each with its own Locale() lookup, so one can be known
// while the other has failed.
std::string Kiln2Platform::GetCountryCode() {
  return RememberText(S().m_country, "GetCountryCode", []() -> engine::Result<std::string> {
    engine::Result<JavaObject> locale = Locale();
    if (!locale) return Why(locale.ErrorText());
    return locale->Call<std::string>("getCountry");
  });
}

// Once stored, the language stays the same for the run, even if the user changes it in the system
// settings.
std::string Kiln2Platform::GetSystemLanguage() {
  return RememberText(S().m_lang, "GetSystemLanguage", []() -> engine::Result<std::string> {
    engine::Result<JavaObject> locale = Locale();
    if (!locale) return Why(locale.ErrorText());
    return locale->Call<std::string>("getLanguage");
  });
}

// Does not use RememberText, because force has to reach the host even when an id is already
// stored.
std::string Kiln2Platform::GetAdvertisingId(bool force) {
  if (!S().m_adId.empty() && !force) return S().m_adId;
  engine::Result<std::string> id = []() -> engine::Result<std::string> {
    engine::Result<JavaObject> activity = Activity();
    if (!activity) return Why(activity.ErrorText());
    engine::Result<JavaObject> info = JavaClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                                          .CallStatic<JavaObject>("getAdvertisingIdInfo", *activity);
    if (!info) return Why(info.ErrorText());
    // The lookup may succeed and still give null; without this test getId would be called on a
    // null object.
    if (info->IsNull()) return Why("no advertising id info");
    return info->Call<std::string>("getId");
  }();
  if (id) {
    S().m_adId = std::move(*id);
  } else {
    engine::Log::Error(std::string(TAG) + ": GooglePlay Services Not Available");
  }
  return S().m_adId;
}

std::string Kiln2Platform::GetPhoneROMInfo() {
  return RememberText(S().m_rom, "GetPhoneROMInfo", [] {
    // A static field of a system class, so this answer needs no activity.
    return JavaClass("android.os.Build").GetStatic<std::string>("MANUFACTURER");
  });
}

bool Kiln2Platform::IsPad() {
  return AskOnce(S().checkTablet, S().m_isPad, "IsPad", []() -> engine::Result<bool> {
    engine::Result<JavaObject> configuration = Configuration();
    if (!configuration) return Why(configuration.ErrorText());
    engine::Result<int> screenLayout = configuration->Get<int>("screenLayout");
    JavaClass constants("android.content.res.Configuration");
    engine::Result<int> mask = constants.GetStatic<int>("SCREENLAYOUT_SIZE_MASK");
    engine::Result<int> large = constants.GetStatic<int>("SCREENLAYOUT_SIZE_LARGE");
    // The three reads are tested together before any of them is dereferenced; the first failure in
    // this order is the one reported.
    for (const engine::Result<int>* read : {&screenLayout, &mask, &large}) {
      if (!*read) return Why(read->ErrorText());
    }
    // The size class shares its integer with other layout bits, so the mask has to be applied
    // before comparing. With mask 15 and large 3, a layout of 20 gives 4 and is a pad, while 18
    // gives 2 and is not.
    const bool isPad = (*screenLayout & *mask) >= *large;
    engine::Log::Info(engine::Format("{0}: screenLayout={1}, mask={2}, large={3}, isPad={4}", TAG, *screenLayout,
                                     *mask, *large, isPad));
    return isPad;
  });
}

std::string Kiln2Platform::GetSystemVersionName() {
  return RememberText(S().m_systemVersionName, "GetSystemVersionName", [] {
    return JavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE");
  });
}

// Nothing is remembered here, since the connection can change during a run.
std::string Kiln2Platform::GetNetworkType() {
  switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::ViaLocalAreaNetwork: return "WIFI";
    case engine::NetworkReachability::ViaCarrierDataNetwork: return "4G";
    case engine::NetworkReachability::NotReachable: break;
  }
  return "UNKNOWN";
}

std::string Kiln2Platform::GetPhoneModel() { return engine::SystemInfo::deviceModel(); }

std::string Kiln2Platform::GetOperatingSystem() { return engine::SystemInfo::operatingSystem(); }

std::string Kiln2Platform::GetTimeZoneDisplay() {
  // The standard offset is the smaller of the offsets half a year apart: daylight saving only adds.
  constexpr std::int64_t kHalfYear = 183LL * 24 * 60 * 60 * 1000;
  const std::int64_t now = engine::WallClock::NowUtc();
  // Asking for now and for 183 days later catches both sides of a daylight-saving change. New York
  // gives -300 and -240 minutes, and the smaller one leads to GMT-5.
  const int minutes =
      std::min(engine::WallClock::ZoneOffsetMinutes(now), engine::WallClock::ZoneOffsetMinutes(now + kHalfYear));
  // Integer division cuts toward zero: 330 minutes gives 5 and -210 gives -3.
  const int hours = minutes / 60;
  // A negative number brings its own minus sign, so only zero and above need the plus written out.
  return engine::Format(hours < 0 ? "GMT{0}" : "GMT+{0}", hours);
}

// InitMgr::Start stores the first code only while none is recorded, so app updates leave it
// behind: 12 stored and 15 running is an upgrade, equal codes are not.
bool Kiln2Platform::IsUpgradeUser() {
  return CommonPrefsMgr::Instance().VersionCodeForFirstInstall() < GetVersionCode();
}

int Kiln2Platform::GetRealInstallDays() {
  constexpr double kDay = 24.0 * 60 * 60 * 1000;
  const std::int64_t firstRun = CommonPrefsMgr::Instance().FirstRunLocalTimestamp();
  // Both times are local wall-clock values; using UTC for one of them would move the day border by
  // the zone offset.
  const double days = static_cast<double>(engine::WallClock::NowLocal() - firstRun) / kDay;
  // 23 hours floor to 0 and give day 1; 25 hours floor to 1 and give day 2. A clock set back
  // before the first run makes the span negative, and max lifts the result to 1.
  return std::max(1, static_cast<int>(std::floor(days)) + 1);
}

std::string Kiln2Platform::GetAppleId() { return S().m_appleId; }

bool Kiln2Platform::IsDeviceInVPN() {
  struct if_nameindex* interfaces = if_nameindex();
  // A list that cannot be read counts as no VPN, and there is nothing to free.
  if (interfaces == nullptr) return false;
  bool found = false;
  // The array has no count; it ends with an entry whose index is 0 and whose name is null.
  for (const struct if_nameindex* entry = interfaces; entry->if_index != 0 && entry->if_name != nullptr; ++entry) {
    const std::string_view name = entry->if_name;
    if (name == "tun0" || name == "ppp0") found = true;
  }
  // The caller owns the array. The loop sets a flag instead of returning early, so this release is
  // always reached.
  if_freenameindex(interfaces);
  return found;
}

bool Kiln2Platform::CheckFileExist(std::string_view filePath) {
  std::error_code ignored;
  // The path is joined as it stands, so filePath has to begin with a slash. The error_code form
  // reports failure as false instead of throwing.
  return std::filesystem::exists("/storage/emulated/0" + std::string(filePath), ignored);
}

bool Kiln2Platform::Hollin() { return CheckFileExist("/advertising_sdk/Hollin.txt"); }

void Kiln2Platform::OpenUrlOnWebView(const std::string& url) {
  engine::Result<JavaObject> activity = Activity();
  // The method belongs to the host's own activity class. A missing activity becomes a failed
  // Status, so both kinds of failure reach the one log line below.
  engine::Status called = activity ? activity->Call("OpenUrlOnWebView", url) : engine::Status(Why(activity.ErrorText()));
  if (!called) LogFailure("OpenUrlOnWebView", called.ErrorText());
}

void Kiln2Platform::OpenComment() {
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void Kiln2Platform::Toast(const std::string& msg) {
  engine::Result<JavaObject> activity = Activity();
  if (!activity) return LogFailure("Toast", activity.ErrorText());
  // The action keeps this context after the method has returned; the application context does not
  // hold an activity alive.
  engine::Result<JavaObject> context = activity->Call<JavaObject>("getApplicationContext");
  if (!context) return LogFailure("Toast", context.ErrorText());
  // Runs on the Android UI thread: it touches nothing but the bridge and the thread-safe log.
  auto show = [context = *context, msg] {
    JavaClass toastClass("android.widget.Toast");
    engine::Result<JavaObject> text = JavaObject::New("java.lang.String", msg);
    engine::Result<int> length = toastClass.GetStatic<int>("LENGTH_SHORT");
    if (!text || !length) return LogFailure("Toast", text ? length.ErrorText() : text.ErrorText());
    engine::Result<JavaObject> toast = toastClass.CallStatic<JavaObject>("makeText", context, *text, *length);
    engine::Status shown = toast ? toast->Call("show") : engine::Status(Why(toast.ErrorText()));
    if (!shown) LogFailure("Toast", shown.ErrorText());
  };
  engine::Result<JavaObject> runnable = host::jni::MakeRunnable(std::move(show));
  // This status covers only the hand-over; a failure while making or showing the toast is logged
  // by the action itself.
  engine::Status handed = runnable ? activity->Call("runOnUiThread", *runnable) : engine::Status(Why(runnable.ErrorText()));
  if (!handed) LogFailure("Toast", handed.ErrorText());
}

// Android runs the action at once if the caller is already on its UI thread and queues it
// otherwise, so captured data must stay valid after this method returns.
void Kiln2Platform::RunOnUiThread(std::function<void()> action) {
  engine::Result<JavaObject> activity = Activity();
  if (!activity) return LogFailure("RunOnUiThread", activity.ErrorText());
  engine::Result<JavaObject> runnable = host::jni::MakeRunnable(std::move(action));
  engine::Status handed = runnable ? activity->Call("runOnUiThread", *runnable) : engine::Status(Why(runnable.ErrorText()));
  if (!handed) LogFailure("RunOnUiThread", handed.ErrorText());
}

// Uses a Handler on the main looper, so it needs no activity and queues the action even when
// called from that looper's own thread.
void Kiln2Platform::PostToAndroidMainThread(std::function<void()> action) {
  engine::Result<JavaObject> looper = JavaClass("android.os.Looper").CallStatic<JavaObject>("getMainLooper");
  if (!looper) return LogFailure("PostToAndroidMainThread", looper.ErrorText());
  engine::Result<JavaObject> handler = JavaObject::New("android.os.Handler", *looper);
  if (!handler) return LogFailure("PostToAndroidMainThread", handler.ErrorText());
  engine::Result<JavaObject> runnable = host::jni::MakeRunnable(std::move(action));
  engine::Result<bool> posted = runnable ? handler->Call<bool>("post", *runnable) : engine::Result<bool>(Why(runnable.ErrorText()));
  if (!posted) LogFailure("PostToAndroidMainThread", posted.ErrorText());
}

void Kiln2Platform::CreateNativeCrash() {
  engine::Result<JavaObject> activity = Activity();
  engine::Status called = activity ? activity->Call("CreateNativeCrash") : engine::Status(Why(activity.ErrorText()));
  if (!called) LogFailure("CreateNativeCrash", called.ErrorText());
}

// Replacing the whole record also clears the two done flags, so HasSimCard and IsPad ask the host
// again.
void Kiln2Platform::Forget() { S() = Remembered{}; }
