/*
 * Builds the simulated host around a running engine, moves its work between threads and takes it
 * down again. Delayed work waits on the timeline, which a frame hook advances on the engine's main
 * thread; when due, it runs there or is handed to a worker thread. Immediate work goes to a
 * worker's queue or to the main queue, which the same hook empties. The order of construction and
 * shutdown matters, because services, workers and queued tasks all refer back to the one host.
 */
#include "host/host.h"

#include <atomic>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "host/advert/advert_presenter.h"
#include "host/android/android_classes.h"
#include "host/android/device_records.h"
#include "host/event_log.h"
#include "host/java/java_runtime.h"
#include "host/offerwall/offer_wall_service.h"
#include "host/sdk/admob_host.h"
#include "host/sdk/appsflyer_sdk.h"
#include "host/sdk/firebase_sdk.h"
#include "host/sdk/ironsource_sdk.h"
#include "host/sdk/max_sdk.h"
#include "host/store/billing_service.h"
#include "host/threading/main_thread_queue.h"
#include "host/threading/task_thread.h"
#include "host/threading/timeline.h"

namespace host {
namespace {
std::atomic<Host*> g_current{nullptr};
}

engine::Result<std::unique_ptr<Host>> Host::Start(DeviceProfile profile) {
  if (!engine::Engine::Exists()) return engine::Error{"the simulated host needs a running engine"};
  if (g_current.load()) return engine::Error{"a simulated host is already running"};
  return std::unique_ptr<Host>(new Host(std::move(profile)));
}

Host::Host(DeviceProfile profile) : profile_(std::move(profile)), mainThread_(std::this_thread::get_id()) {
  ApplyToEngine(profile_);
  events_ = std::make_unique<EventLog>(engine::Application::persistentDataPath());
  mainQueue_ = std::make_unique<MainThreadQueue>();
  timeline_ = std::make_unique<Timeline>();
  // Set before any service exists, so a 0.5 s delay requested at 12 s counts from 12.
  timeline_->Advance(engine::Time::realtimeSinceStartupAsDouble());
  records_ = std::make_unique<DeviceRecords>();
  adverts_ = std::make_unique<AdvertPresenter>();
  // The services receive a host that is still being built: the runtime and workers are null until
  // further down. A Post to a worker from one of these constructors would land in the main queue,
  // since ThreadFor would return null.
  adMob_ = std::make_unique<AdMobHost>(*this);
  billing_ = std::make_unique<BillingService>(*this);
  offerWall_ = std::make_unique<OfferWallService>(*this);
  max_ = std::make_unique<MaxSdk>(*this);
  ironSource_ = std::make_unique<IronSourceSdk>(*this);
  appsFlyer_ = std::make_unique<AppsFlyerSdk>(*this);
  firebase_ = std::make_unique<FirebaseSdk>(*this);

  // Every class is in place before any thread can call into the runtime.
  runtime_ = std::make_unique<jni::Runtime>(*mainQueue_);
  android::RegisterAll(*runtime_, profile_);

  androidUi_ = std::make_unique<TaskThread>("android-ui");
  maxThread_ = std::make_unique<TaskThread>("max-sdk");
  ironSourceThread_ = std::make_unique<TaskThread>("ironsource-sdk");
  firebaseTasks_ = std::make_unique<TaskThread>("firebase-tasks");

  // Published once the services, runtime and workers exist, so Current() does not expose a host
  // without them.
  g_current.store(this);
  runtime_->MakeCurrent();
  // The hook captures this, so Shutdown must remove it before the host is destroyed.
  frameHook_ = engine::Engine::Current().AddHook(engine::FramePhase::Input, [this] { OnFrame(); });
  events_->Write("host", "start", {{"device", profile_.device.manufacturer + " " + profile_.device.model}});
}

Host::~Host() { Shutdown(); }

Host* Host::Current() { return g_current.load(); }

android::AppOpenAds& Host::appOpenAds() { return *adMob_; }

void Host::Shutdown() {
  if (stopped_) return;
  stopped_ = true;
  // Threads first: once joined, nothing can post, call back or reach the runtime from outside.
  for (TaskThread* thread : {androidUi_.get(), maxThread_.get(), ironSourceThread_.get(), firebaseTasks_.get()}) {
    thread->Stop();
  }
  // Cleared after the joins, because a worker's last task may still have added to either queue.
  timeline_->Clear();
  mainQueue_->Clear();
  adverts_->DetachAll();
  if (engine::Engine::Exists()) engine::Engine::Current().RemoveHook(frameHook_);
  g_current.store(nullptr);
  events_->Write("host", "stop");
}

// Timers run before the queue, so main-thread work posted by a due timer can still run in this
// frame.
void Host::OnFrame() {
  timeline_->Advance(engine::Time::realtimeSinceStartupAsDouble());
  mainQueue_->RunPending();
}

// Null stands for the main thread; Post and IsOn rely on that.
TaskThread* Host::ThreadFor(HostThread thread) const {
  switch (thread) {
    case HostThread::Main: return nullptr;
    case HostThread::AndroidUi: return androidUi_.get();
    case HostThread::MaxSdk: return maxThread_.get();
    case HostThread::IronSourceSdk: return ironSourceThread_.get();
    case HostThread::FirebaseTasks: return firebaseTasks_.get();
  }
  return nullptr;
}

void Host::Post(HostThread thread, std::function<void()> task) {
  if (TaskThread* worker = ThreadFor(thread)) {
    worker->Post(std::move(task));
  } else {
    mainQueue_->Post(std::move(task));
  }
}

// A worker's task waits on the timeline too, and is posted by the first frame at or past its time:
// due at 0.3 s with frames at 0.25 and 0.5, it is posted at 0.5.
void Host::After(double seconds, HostThread thread, std::function<void()> task) {
  if (thread == HostThread::Main) {
    timeline_->After(seconds, std::move(task));
    return;
  }
  timeline_->After(seconds, [this, thread, task = std::move(task)]() mutable { Post(thread, std::move(task)); });
}

bool Host::IsOn(HostThread thread) const {
  if (TaskThread* worker = ThreadFor(thread)) return worker->IsCurrent();
  return std::this_thread::get_id() == mainThread_;
}

double Host::Now() const { return timeline_->now(); }

void Host::WaitForThreads() {
  const TaskThread* threads[] = {androidUi_.get(), maxThread_.get(), ironSourceThread_.get(), firebaseTasks_.get()};
  auto completed = [&] {
    uint64_t sum = 0;
    for (const TaskThread* t : threads) sum += t->Completed();
    return sum;
  };
  // Threads hand work to one another, so wait until a whole pass runs nothing new.
  for (;;) {
    // If a later worker hands a task to one already found idle, the sum grows, say from 10 to 12,
    // and another pass follows.
    const uint64_t before = completed();
    for (TaskThread* t : {androidUi_.get(), maxThread_.get(), ironSourceThread_.get(), firebaseTasks_.get()}) {
      t->WaitIdle();
    }
    if (completed() == before) return;
  }
}

}  // namespace host
