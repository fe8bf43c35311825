#pragma once
// Facts about the application, the screen and the device, as game code reads them. The app and the
// simulated host fill them in at start-up.
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// A rectangle of the screen in pixels, y up.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class Application {
 public:
  /// The app's writable data folder (XDG data home, or --data-dir).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  /// The default data folder: $XDG_DATA_HOME/brimful or ~/.local/share/brimful.
  static std::string DefaultDataPath();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Opens a link in the outside browser; headless runs only record it.
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::string& lastOpenedUrl();
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
  /// English name of the system language ("English", "ChineseSimplified", "German", ...).
  static const std::string& systemLanguage();
  static void SetSystemLanguage(std::string language);
  /// Maps a POSIX locale ("de_DE.UTF-8") to a system language name.
  static std::string LanguageFromLocale(const std::string& locale);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  static const std::string& version();
  static void SetVersion(std::string version);
  static bool isHeadless();
  static void SetHeadless(bool headless);
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  /// The area not covered by notches and bars, in pixels, y up.
  static ScreenRect safeArea();
  static void SetSafeArea(ScreenRect area);
  static float dpi();
  static void SetDpi(float dpi);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool autorotateToPortrait, autorotateToPortraitUpsideDown, autorotateToLandscapeLeft,
      autorotateToLandscapeRight;
};

class SystemInfo {
 public:
  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();
  static const std::string& operatingSystem();
  static void Set(std::string uniqueId, std::string model, std::string operatingSystem);
};

}  // namespace engine
