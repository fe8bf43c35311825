/*
 * Keeps the application, screen and device facts the game asks for in one process-wide state,
 * reached through S(). The getters report what that state holds, either its defaults or what a
 * setter last stored, and do not query the hardware. The environment is read for the default data
 * path and language when the state is first built. Opening a link is the one action with an
 * outside effect: it goes to an installed opener or, unless headless, to the desktop browser.
 */
#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "engine/base/log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
  // This initialiser and the one for language run while S() is still building its static, so the
  // functions they call must not use S() themselves.
  std::string dataPath = Application::DefaultDataPath();
  int targetFrameRate = -1;
  std::function<void(const std::string&)> opener;
  std::string lastUrl;
  bool quit = false;
  // An unset LANG is passed as empty text, which ends up as English.
  std::string language = Application::LanguageFromLocale(std::getenv("LANG") ? std::getenv("LANG") : "");
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  std::string identifier = "com.brimful.watersort";
  std::string version = "1.0.0";
  bool headless = false;
  int width = 540, height = 960;
  // Matches the default width and height above; change them together.
  ScreenRect safeArea{0, 0, 540, 960};
  bool safeAreaSet = false;
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  std::string deviceId = "00000000-0000-0000-0000-000000000000";
  std::string deviceModel = "Desktop";
  std::string operatingSystem = "Linux";
};

// Built on first use, so environment changes made after that no longer affect the defaults.
AppState& S() {
  static AppState state;
  return state;
}

// The scheme must stand at the very start and in lower case; other links are logged and dropped.
void OpenInDesktopBrowser(const std::string& url) {
  // Only web links, and no shell in between: the address is one argument.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::Warning("not opening a non-web link: " + url);
    return;
  }
  // The argument list must end with a null pointer.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // Searches PATH for the program and returns an error number, not -1, when it cannot start it.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    Log::Warning("could not start xdg-open for " + url);
    return;
  }
  // Reap without blocking the frame for long: xdg-open hands off and exits at once.
  int status = 0;
  // Waiting collects the finished child, which would otherwise remain as a zombie process; its
  // exit status is not used.
  waitpid(pid, &status, 0);
}

}  // namespace

// The reference points into the shared state, so a caller that keeps it sees later changes; copy
// the string to hold on to the old path.
const std::string& Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

std::string Application::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset, here and for HOME below.
  if (xdg && *xdg) return std::string(xdg) + "/brimful";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/brimful";
}

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Application::OpenURL(const std::string& url) {
  // Recorded before the choice below, so lastOpenedUrl also reports links that headless mode or
  // the web-link check keeps from opening.
  S().lastUrl = url;
  // An installed opener comes first, even when headless, and receives the link without the http
  // check.
  if (S().opener) {
    S().opener(url);
  } else if (!S().headless) {
    OpenInDesktopBrowser(url);
  }
}
// Passing an empty function removes the opener and brings back the default handling.
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return S().lastUrl; }
// Only raises a flag; it stays up until ClearQuitRequest and nothing here ends the process.
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }
const std::string& Application::systemLanguage() { return S().language; }
void Application::SetSystemLanguage(std::string language) { S().language = std::move(language); }

std::string Application::LanguageFromLocale(const std::string& locale) {
  static const std::map<std::string, std::string> kByCode = {
      {"en", "English"},   {"de", "German"},    {"fr", "French"},     {"es", "Spanish"},
      {"pt", "Portuguese"}, {"ja", "Japanese"}, {"ru", "Russian"},    {"th", "Thai"},
      {"ko", "Korean"},    {"id", "Indonesian"}, {"ar", "Arabic"},   
      {"it", "Italian"},   {"nl", "Dutch"},     {"tr", "Turkish"},    {"vi", "Vietnamese"},
      {"pl", "Polish"}};
  // "pt_BR.UTF-8" gives "pt" and so Portuguese; "C" or an empty locale is in no entry and falls
  // back to English.
  const std::string code = locale.substr(0, 2);
  if (code == "zh") {
    // For Chinese the region decides the script: "zh_TW.UTF-8" is traditional, "zh_CN.UTF-8"
    // simplified.
    const bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  auto it = kByCode.find(code);
  return it == kByCode.end() ? "English" : it->second;
}

NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { S().reachability = r; }
const std::string& Application::identifier() { return S().identifier; }
void Application::SetIdentifier(std::string id) { S().identifier = std::move(id); }
const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
  // The safe area follows the full screen until one is set explicitly: SetSize(1080, 1920) makes
  // it {0, 0, 1080, 1920}.
  if (!S().safeAreaSet) S().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}
ScreenRect Screen::safeArea() { return S().safeArea; }
void Screen::SetSafeArea(ScreenRect area) {
  S().safeArea = area;
  // From here on SetSize leaves the area alone, so after a resize the caller must set a fitting
  // one again.
  S().safeAreaSet = true;
}
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
// These four are plain static members outside the shared state, read and written directly without
// a setter.
bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = false;
bool Screen::autorotateToLandscapeLeft = false;
bool Screen::autorotateToLandscapeRight = false;

const std::string& SystemInfo::deviceUniqueIdentifier() { return S().deviceId; }
const std::string& SystemInfo::deviceModel() { return S().deviceModel; }
const std::string& SystemInfo::operatingSystem() { return S().operatingSystem; }
// Replaces all three texts at once; an argument left empty overwrites the old value too.
void SystemInfo::Set(std::string uniqueId, std::string model, std::string operatingSystem) {
  S().deviceId = std::move(uniqueId);
  S().deviceModel = std::move(model);
  S().operatingSystem = std::move(operatingSystem);
}

}  // namespace engine
