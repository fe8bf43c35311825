#include "app/src/app_runner.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/src/frame_pacer.h"
#include "app/src/registration.h"
#include "app/src/script.h"
#include "app/src/window.h"
#include "engine/core/application.h"
#include "engine/core/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_locator.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_screen_locator.h"
#include "game/screens/script_views.h"
#include "host/host.h"
#include "sdk/ads/flow_ad_mgr.h"

namespace brimful {
namespace {

// Hands the code back so that a caller can report and return, or set its exit code, in one
// statement.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "brimful: %s\n", message.c_str());
  return code;
}

/// The backend for this run; the script's screenshots and object taps go through it.
engine::Result<std::unique_ptr<engine::Graphics>> StartGraphics(const AppOptions& o, AppWindow& window) {
  auto graphics = o.headless ? engine::Graphics::CreateHeadless(o.width, o.height)
                             : engine::Graphics::CreateForWindow(window.handle());
  if (!graphics) return graphics;
  // The locator list outlives this call, so a static initialiser fills it once per process; a
  // second run would otherwise append both again. They are tried in the order added.
  static const bool kLocatorAdded = [] {
    ScriptRunner::AddObjectLocator([](engine::GameObject& object) { return engine::ScreenPointOf(object); });
    ScriptRunner::AddObjectLocator([](engine::GameObject& object) { return engine::UiScreenPointOf(object); });
    return true;
  }();
  (void)kLocatorAdded;
  ScriptRunner::SetViewOpener(OpenViewByName);
  // Asks for the current renderer at each call rather than capturing one, since the hook stays set
  // after this run's renderer is gone.
  ScriptRunner::SetScreenshotTaker([](const std::string& file) -> engine::Status {
    if (!engine::Graphics::Current()) return engine::Error{"no renderer for the screenshot"};
    return engine::Graphics::Current()->SavePng(file);
  });
  return graphics;
}

/// Screen pixels per pixel of the art, which is drawn for a 1080x1920 portrait screen; pictures are
/// rasterised at that scale so none is made larger than it shows (a 540x960 screen needs a quarter).
float ArtScaleFor(int width, int height) {
  constexpr float kArtWidth = 1080, kArtHeight = 1920;
  // The larger ratio wins, so a 1080x960 screen gives max(1, 0.5) = 1. The clamp bounds the
  // extremes: 64x64 gives about 0.06 and is raised to 0.125.
  const float scale = std::max(static_cast<float>(width) / kArtWidth, static_cast<float>(height) / kArtHeight);
  return std::clamp(scale, 0.125f, 4.f);
}

// A frame or time limit outranks the script: with --frames 100, a script done after 10 frames
// still runs to 100, and a longer one is cut off there. The 1e-9 absorbs rounding in a time that
// lands just short of the limit.
bool HeadlessDone(const AppOptions& o, const std::unique_ptr<ScriptRunner>& script) {
  if (o.frames) return engine::Time::frameCount() >= *o.frames;
  if (o.seconds) return engine::Time::unscaledTime() + 1e-9 >= *o.seconds;
  return !script || script->finished();
}

// A script file, or else one of the game's own scripts by its path in the assets ("Scripts/level1.txt"),
// so the shipped scripts run from any folder.
std::optional<std::string> ReadScript(const std::string& file) {
  std::error_code ec;
  // A file on disk wins over a shipped script of the same path. The error_code overload keeps a
  // failed lookup from throwing, so it falls through to the assets.
  if (std::filesystem::is_regular_file(file, ec)) return engine::AssetPaths::ReadFile(file);
  std::optional<std::string> shipped = engine::AssetPaths::Resolve(file);
  return shipped ? engine::AssetPaths::ReadFile(*shipped) : std::nullopt;
}

}  // namespace

int RunApp(const AppOptions& o) {
  if (!engine::SceneManager::Exists(o.scene)) return Fail("no scene named \"" + o.scene + "\"", 2);
  if (o.headless && !o.frames && !o.seconds && o.scriptFile.empty()) {
    return Fail("--headless needs --frames, --seconds or --script to know when to stop", 2);
  }
  std::unique_ptr<ScriptRunner> script;
  if (!o.scriptFile.empty()) {
    std::optional<std::string> text = ReadScript(o.scriptFile);
    if (!text) return Fail("cannot read script \"" + o.scriptFile + "\"", 2);
    auto steps = ParseScript(*text, o.scriptFile);
    if (!steps) return Fail(steps.ErrorText(), 2);
    script = std::make_unique<ScriptRunner>(std::move(*steps));
  }

  engine::Application::SetHeadless(o.headless);
  // Headless runs play on OpenAL Soft's null output rather than probing the sound card.
  if (o.headless) setenv("ALSOFT_DRIVERS", "null", 1);
  engine::Screen::SetSize(o.width, o.height);
  const std::string dataDir = o.dataDir.empty() ? engine::Application::DefaultDataPath() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail("cannot create the data folder \"" + dataDir + "\": " + ec.message(), 2);
  engine::Application::SetPersistentDataPath(dataDir);

  AppWindow window;
  if (!o.headless) {
    if (engine::Status s = window.Open(o.width, o.height, "Brimful"); !s) return Fail(s.ErrorText(), 1);
  }
  engine::Engine engine(o.headless ? nullptr : std::make_unique<engine::RealClock>());
  engine::InstallTweens(engine);
  RegisterAllComponents();
  auto graphics = StartGraphics(o, window);
  if (!graphics) return Fail(graphics.ErrorText(), 1);
  engine::SetSvgDisplayScale(ArtScaleFor((*graphics)->width(), (*graphics)->height()));
  auto profile = host::LoadDeviceProfileOrDefault(o.deviceFile);
  if (!profile) return Fail(profile.ErrorText(), 2);
  auto device = host::Host::Start(std::move(*profile));
  if (!device) return Fail(device.ErrorText(), 1);

  if (engine::Status s = engine::SceneManager::LoadNow(o.scene); !s) return Fail(s.ErrorText(), 1);

  int exitCode = 0;
  FramePacer pacer;
  for (;;) {
    if (!o.headless && !window.PumpEvents([&engine](bool paused) { engine.Pause(paused); })) break;
    if (script) {
      if (engine::Status s = script->BeforeFrame(); !s) {
        exitCode = Fail(s.ErrorText(), 1);
        break;
      }
    }
    engine.RunFrame();
    if (script) {
      if (engine::Status s = script->AfterFrame(); !s) {
        exitCode = Fail(s.ErrorText(), 1);
        break;
      }
      if (script->quitRequested()) break;
    }
    if (o.afterEachFrame) o.afterEachFrame();
    if (engine::Application::quitRequested()) break;
    if (o.headless && HeadlessDone(o, script)) break;
    if (!o.headless) pacer.EndFrame(engine::Application::targetFrameRate());
  }
  engine.NotifyQuit();
  if (exitCode == 0 && !o.screenshotFile.empty()) {
    if (engine::Status s = (*graphics)->SavePng(o.screenshotFile); !s) exitCode = Fail(s.ErrorText(), 1);
  }
  // The advert manager started this run's phone's SDKs and holds its units; a later run in the same
  // process (a test program) gets a fresh one for its own phone, counting its own launch.
  KilnSDK::Ad::FlowAdMgr::Forget();
  return exitCode;
}

}  // namespace brimful
