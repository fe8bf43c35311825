/*
 * Defines the Java classes through which the game reaches its activity: the application, the
 * activity with its advert, billing, web view and thread methods, and the player class that hands
 * the activity out. Each method is a lambda that unpacks Java arguments and forwards to a service
 * of the host or to a helper. Those that need the host look it up at call time and return an error
 * when none is running. Work meant for another thread is posted to it, so such a call returns
 * before the work is done.
 */
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "host/android/android_classes.h"
#include "host/android/app_open_ads.h"
#include "host/android/device_records.h"
#include "host/android/host_names.h"
#include "host/android/java_support.h"
#include "host/event_log.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_object.h"
#include "host/java/java_runtime.h"

namespace host::android {
namespace {

// Turns the object pointer from New into a Value, passing on the error text when the class can't
// be created, so the lambdas below can return it directly.
engine::Result<Value> NewObject(std::string_view className) {
  auto made = New(className);
  if (!made) return engine::Error{made.ErrorText()};
  return Value(*made);
}

// What every Context of the app answers: the activity and the application alike.
void AddContextMethods(jni::ClassDef& cls, const std::string& packageName) {
  // The name is captured by copy because the method outlives this call and must not refer to the
  // caller's profile.
  cls.Method("getPackageName", {},
             [packageName](Instance&, const Args&) -> engine::Result<Value> { return Value(packageName); });
  cls.Method("getPackageManager", {},
             [](Instance&, const Args&) { return NewObject("android.content.pm.PackageManager"); });
  cls.Method("getContentResolver", {},
             [](Instance&, const Args&) { return NewObject("android.content.ContentResolver"); });
  cls.Method("getResources", {}, [](Instance&, const Args&) { return NewObject("android.content.res.Resources"); });
  cls.Method("getSystemService", {Type::String}, [](Instance&, const Args& a) { return SystemService(a.String(0)); });
  // Creates an object on each call, so two results are separate instances; code must not compare
  // them by identity.
  cls.Method("getApplicationContext", {}, [](Instance&, const Args&) { return NewObject("android.app.Application"); });
}

// Calls into the running host's app-open advert service.
template <class Fn>
engine::Result<Value> WithAdMob(Fn&& fn) {
  // The host is looked up before fn runs, so without one the caller gets that error even if its
  // arguments are bad too. fn runs before this returns, which is why the lambdas passed in may
  // capture the arguments by reference.
  auto host = RunningHost();
  if (!host) return engine::Error{host.ErrorText()};
  return fn((*host)->appOpenAds());
}

void AddAdMobMethods(jni::ClassDef& activity) {
  activity.Method("InitAdMobAds", {Param(Type::Object, std::string(kAdMobListenerInterface))},
                  [](Instance&, const Args& a) {
                    return WithAdMob([&](AppOpenAds& adMob) -> engine::Result<Value> {
                      // A null listener is answered with a Java exception and never reaches
                      // Initialize, which has no way to report it.
                      if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "listener is null");
                      adMob.Initialize(a.Object(0));
                      return Value(jni::Void{});
                    });
                  });
  activity.Method("LoadAppOpenAd", {Type::String, Type::Int}, [](Instance&, const Args& a) {
    return WithAdMob([&](AppOpenAds& adMob) -> engine::Result<Value> {
      adMob.Load(a.String(0), a.Int(1));
      return Value(jni::Void{});
    });
  });
  activity.Method("CheckAppOpenAdReady", {}, [](Instance&, const Args&) {
    return WithAdMob([](AppOpenAds& adMob) -> engine::Result<Value> { return Value(adMob.IsReady()); });
  });
  // No loaded advert is an ordinary false here; an error result means that no host is running.
  activity.Method("TryShowAppOpenAd", {}, [](Instance&, const Args&) {
    return WithAdMob([](AppOpenAds& adMob) -> engine::Result<Value> { return Value(adMob.TryShow()); });
  });
}

void AddBillingMethods(jni::ClassDef& activity) {
  activity.Method("getQueryProductDetailsParams", {Type::String, Type::String},
                  [](Instance&, const Args& a) { return MakeQueryProductDetailsParams(a.String(0), a.String(1)); });
  activity.Method("getBillingFlowParams",
                  {Param(Type::Object, "com.android.billingclient.api.ProductDetails"), Type::String, Type::Int},
                  [](Instance&, const Args& a) -> engine::Result<Value> {
                    // Checked before a.Object(0) is used, so a null product becomes a Java
                    // exception at the call instead of a parameter object without a product. The
                    // token and proration mode are passed on unchecked.
                    if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "product details are null");
                    return MakeBillingFlowParams(a.Object(0), a.String(1), a.Int(2));
                  });
}

}  // namespace

// Builds the classes in dependency order: the activity gets all its methods before the player
// class at the end publishes an instance of it. Only the package name is taken from the profile.
void RegisterHostActivity(jni::Runtime& runtime, const DeviceProfile& profile) {
  const std::string& packageName = profile.device.packageName;
  auto application = runtime.Define("android.app.Application", {"android.content.Context"});
  AddContextMethods(*application, packageName);

  auto activity = runtime.Define(std::string(kHostActivityClass), {"android.app.Activity", "android.content.Context"});
  AddContextMethods(*activity, packageName);
  // Runs at once on the UI thread itself, else queues there, as Activity.runOnUiThread does.
  activity->Method("runOnUiThread", {Param(Type::Object, "java.lang.Runnable")},
                   [](Instance&, const Args& a) -> engine::Result<Value> {
                     auto host = RunningHost();
                     if (!host) return engine::Error{host.ErrorText()};
                     if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "runnable is null");
                     // On the UI thread the runnable has finished when the call returns; from
                     // another thread it may not have started yet. The queued lambda holds its own
                     // copy of the object pointer, since the argument list belongs to this call.
                     if ((*host)->IsOn(HostThread::AndroidUi)) {
                       RunRunnable(a.Object(0));
                     } else {
                       (*host)->Post(HostThread::AndroidUi, [runnable = a.Object(0)] { RunRunnable(runnable); });
                     }
                     return Value(jni::Void{});
                   });
  // The in-app web view is the desktop's browser; the engine opens links on the main thread.
  activity->Method("OpenUrlOnWebView", {Type::String}, [](Instance&, const Args& a) -> engine::Result<Value> {
    auto host = RunningHost();
    if (!host) return engine::Error{host.ErrorText()};
    // Copied into a string because the posted lambda runs later on the main thread. The page is
    // recorded and logged before that, so both entries exist even if the browser has not opened
    // yet.
    const std::string url = a.String(0);
    (*host)->records().AddWebPage(url);
    (*host)->events().Write("activity", "web_view", {{"url", url}});
    (*host)->Post(HostThread::Main, [url] { engine::Application::OpenURL(url); });
    return Value(jni::Void{});
  });
  // A simulated phone does not crash the desktop program; the request is recorded and logged.
  activity->Method("CreateNativeCrash", {}, [](Instance&, const Args&) -> engine::Result<Value> {
    auto host = RunningHost();
    if (!host) return engine::Error{host.ErrorText()};
    (*host)->records().AddCrashRequest();
    // Execution goes on after this and the method returns normally, so game code following the
    // call still runs.
    engine::Log::Error("host: the game asked for a native crash; the simulated phone only records it");
    return Value(jni::Void{});
  });
  AddAdMobMethods(*activity);
  AddBillingMethods(*activity);

  // Uses the same name constant as the parameter of InitAdMobAds; the two must stay equal for a
  // listener to match that signature.
  runtime.DefineInterface(std::string(kAdMobListenerInterface));
  // The one activity object is created here at registration, so each read of currentActivity
  // yields this same instance.
  runtime.Define(std::string(jni::kPlayerClass))->Constant("currentActivity", jni::NewInstance(activity));
}

}  // namespace host::android
