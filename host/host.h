#pragma once
// The simulated Android host: one phone, described by a device profile, with its Java runtime, its UI
// thread and the SDKs the game talks to. The app starts it right after the engine and ends it before
// the engine goes; tests do the same around their engine:
//
//   engine::Engine engine;
//   auto device = host::Host::Start(profile);      // engine::Result<std::unique_ptr<host::Host>>
//   engine.RunSeconds(2);
//   (*device)->WaitForThreads();
//
// Simulated delays run on the engine's real-time clock (virtual in tests). Callbacks come later,
// never inside the call that caused them, on the thread the real SDK would use: the Android UI thread
// for the host's own Java callbacks, an SDK thread for advert events and revenue, a task thread for
// Firebase continuations, and the main thread (at the start of a frame) for messages to scene objects.
// Ending the host drops pending work and joins every thread.
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/result.h"
#include "host/device/device_profile.h"

namespace host {

namespace android {
class AppOpenAds;
}
namespace jni {
class Runtime;
}
class AdMobHost;
class AdvertPresenter;
class AppsFlyerSdk;
class BillingService;
class DeviceRecords;
class EventLog;
class FirebaseSdk;
class IronSourceSdk;
class MainThreadQueue;
class MaxSdk;
class OfferWallService;
class TaskThread;
class Timeline;

enum class HostThread { Main, AndroidUi, MaxSdk, IronSourceSdk, FirebaseTasks };

class Host {
 public:
  /// Starts the host on the engine's main thread; needs a running engine and no other host.
  static engine::Result<std::unique_ptr<Host>> Start(DeviceProfile profile);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  /// The running host, or nullptr.
  static Host* Current();

  const DeviceProfile& profile() const { return profile_; }
  EventLog& events() { return *events_; }
  DeviceRecords& records() { return *records_; }
  AdvertPresenter& adverts() { return *adverts_; }

  MaxSdk& max() { return *max_; }
  IronSourceSdk& ironSource() { return *ironSource_; }
  AppsFlyerSdk& appsFlyer() { return *appsFlyer_; }
  FirebaseSdk& firebase() { return *firebase_; }
  AdMobHost& adMob() { return *adMob_; }
  /// The same service as the host activity's app-open methods see it.
  android::AppOpenAds& appOpenAds();
  BillingService& billing() { return *billing_; }
  OfferWallService& offerWall() { return *offerWall_; }

  /// Runs `task` on a thread: at once in the queue of an SDK or Android thread, or at the start of
  /// the next frame on the main thread. Safe from any thread.
  void Post(HostThread thread, std::function<void()> task);
  /// Runs `task` on a thread once `seconds` of real time have passed (at the earliest next frame).
  void After(double seconds, HostThread thread, std::function<void()> task);
  /// True when the caller runs on that thread.
  bool IsOn(HostThread thread) const;
  /// Seconds of real time the host's clock reads (the last frame's start).
  double Now() const;

  /// For tests: blocks until the host's threads have run everything given to them so far, including
  /// work they hand one another. Main-thread work still waits for the next frame.
  void WaitForThreads();

 private:
  explicit Host(DeviceProfile profile);
  TaskThread* ThreadFor(HostThread thread) const;
  void OnFrame();
  void Shutdown();

  DeviceProfile profile_;
  std::thread::id mainThread_;
  std::unique_ptr<EventLog> events_;
  std::unique_ptr<MainThreadQueue> mainQueue_;
  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<TaskThread> androidUi_, maxThread_, ironSourceThread_, firebaseTasks_;
  std::unique_ptr<jni::Runtime> runtime_;
  std::unique_ptr<DeviceRecords> records_;
  std::unique_ptr<AdvertPresenter> adverts_;
  std::unique_ptr<AdMobHost> adMob_;
  std::unique_ptr<BillingService> billing_;
  std::unique_ptr<OfferWallService> offerWall_;
  std::unique_ptr<MaxSdk> max_;
  std::unique_ptr<IronSourceSdk> ironSource_;
  std::unique_ptr<AppsFlyerSdk> appsFlyer_;
  std::unique_ptr<FirebaseSdk> firebase_;
  int frameHook_ = 0;
  bool stopped_ = false;
};

}  // namespace host
