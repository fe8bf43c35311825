#pragma once
// The one way the system asks the Android host about the device and asks it to do things, through
// the Java bridge. Most answers are asked once and remembered for the run, since every call crosses
// into the Java host; an empty or failed answer is asked for again next time. A failed call is
// logged and answers its default (empty text, 0, false): callers never see an error. Main thread
// only; actions handed to the Android UI thread run there and must not touch the system's state.
#include <functional>
#include <string>
#include <string_view>

#include "host/java/java_object.h"

/// The system's one way to ask the Android host about the device and to do things (see the file's head).
class Kiln2Platform {
 public:
  static constexpr const char* TAG = "Kiln2Platform";

  /// The host activity (the engine player's current activity), fetched on first need; null when the
  /// host cannot give it.
  static host::jni::JavaObject KilnActivity();

  /// The Android id.
  static std::string GetDeviceId();
  /// The app's version code; 0 when the host cannot tell.
  static int GetVersionCode();
  /// Whether a SIM is present; asked once per run, a failure answers false for the rest of it.
  static bool HasSimCard();
  /// The SIM's country, lower case.
  static std::string GetSimCountryIso();
  /// The locale's country.
  static std::string GetCountryCode();
  /// The locale's language.
  static std::string GetSystemLanguage();
  /// The advertising id; `force` asks again even when one is remembered, keeping it when that fails.
  static std::string GetAdvertisingId(bool force);
  /// The manufacturer.
  static std::string GetPhoneROMInfo();
  /// Whether the screen's size class is large or above; asked once per run.
  static bool IsPad();
  /// The Android release text.
  static std::string GetSystemVersionName();
  /// "WIFI" on a local-area network, "4G" on mobile data, "UNKNOWN" when not reachable.
  static std::string GetNetworkType();
  /// The device-model text the engine reports.
  static std::string GetPhoneModel();
  /// The operating-system text the engine reports.
  static std::string GetOperatingSystem();
  /// "GMT+8", "GMT-5", ...: whole hours of the local zone's standard offset.
  static std::string GetTimeZoneDisplay();
  /// Whether the version code at first install is lower than the running one.
  static bool IsUpgradeUser();
  /// Days since the first run, the first 24 hours counting as day 1; at least 1.
  static int GetRealInstallDays();
  /// Always empty on this platform.
  static std::string GetAppleId();
  /// Whether a "tun0" or "ppp0" network interface exists.
  static bool IsDeviceInVPN();
  /// Whether a file exists at "/storage/emulated/0" followed by filePath.
  static bool CheckFileExist(std::string_view filePath);
  /// Whether the in-house advertising marker file exists.
  static bool Hollin();

  /// Shows the page in the host's in-app web view.
  static void OpenUrlOnWebView(const std::string& url);
  /// Opens the app's store page.
  static void OpenComment();
  /// A short native toast, made and shown on the Android UI thread.
  static void Toast(const std::string& msg);
  /// Runs the action on the Android UI thread.
  static void RunOnUiThread(std::function<void()> action);
  /// Posts the action to the Android main looper.
  static void PostToAndroidMainThread(std::function<void()> action);
  /// Asks the host for a native crash.
  static void CreateNativeCrash();
  /// Nothing in the system calls it.
  static void EnterGame() {}
  /// Called by the board when its scene starts; nothing to tell the host.
  static void NotifyEnterGameScene() {}

  /// Drops every remembered answer and the host activity, for a new simulated host (tests start
  /// one per case).
  static void Forget();
};
