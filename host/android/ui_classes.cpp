/*
 * Gives Java code simulated versions of Android's toast, looper, handler and vibrator classes.
 * Each registration defines its classes on the runtime with lambdas, and those that need the host
 * look it up when Java calls them, not while registering. Toasts and vibrations become entries in
 * the host's device records, and a shown toast is also posted to the main thread. Runnables given
 * to a handler are queued for the Android UI thread. Failures travel back as error results, some
 * of them naming a Java exception.
 */
#include "host/android/android_classes.h"
#include "host/android/device_records.h"
#include "host/android/java_support.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"

namespace host::android {
namespace {

// Carries the text and duration from makeText to show, which may run later or more than once on
// the same Toast.
struct ToastState {
  std::string text;
  int duration = 0;
};

void RegisterToast(jni::Runtime& runtime) {
  // Toasts need a looper, and only the UI thread has one here.
  auto onUiThread = []() -> engine::Result<Host*> {
    auto host = RunningHost();
    // A failed host lookup skips this test and is returned as it is, so the looper exception is
    // raised just for a running host on the wrong thread.
    if (host && !(*host)->IsOn(HostThread::AndroidUi)) {
      return Exception("java.lang.RuntimeException", "Can't toast on a thread that has not called Looper.prepare()");
    }
    return host;
  };
  auto toast = runtime.Define("android.widget.Toast");
  toast->Constant("LENGTH_SHORT", int32_t{0}).Constant("LENGTH_LONG", int32_t{1});
  toast->Static("makeText", {Param(Type::Object, "android.content.Context"), Type::String, Type::Int},
                [onUiThread](const Args& a) -> engine::Result<Value> {
                  auto host = onUiThread();
                  // A Result<Host*> cannot be returned as a Result<Value>, so the error text is
                  // carried over, including that of the looper exception.
                  if (!host) return engine::Error{host.ErrorText()};
                  auto made = New("android.widget.Toast");
                  if (!made) return engine::Error{made.ErrorText()};
                  (*made)->state() = ToastState{a.String(1), a.Int(2)};
                  return Value(*made);
                });
  toast->Method("show", {}, [onUiThread](Instance& self, const Args&) -> engine::Result<Value> {
    // The thread is checked again because a Toast made on the UI thread can be handed to another
    // thread before show.
    auto host = onUiThread();
    if (!host) return engine::Error{host.ErrorText()};
    const ToastState& state = *self.State<ToastState>();
    ToastRecord record{state.text, state.duration};
    (*host)->records().AddToast(record);
    // The engine draws toasts, so the showing happens on the main thread.
    (*host)->Post(HostThread::Main, [record] {
      // The host is looked up afresh because this runs later, when the one that queued it may be
      // gone. The record is captured by value for the same reason.
      if (Host* running = Host::Current()) running->records().ShowToast(record);
    });
    return Value(jni::Void{});
  });
}

void RegisterLooper(jni::Runtime& runtime) {
  runtime.Define("android.os.Looper")
      ->Static("getMainLooper", {},
               [](const Args&) -> engine::Result<Value> {
                 auto looper = New("android.os.Looper");
                 if (!looper) return engine::Error{looper.ErrorText()};
                 return Value(*looper);
               })
      .Static("myLooper", {}, [](const Args&) -> engine::Result<Value> {
        auto host = RunningHost();
        if (!host) return engine::Error{host.ErrorText()};
        // Off the UI thread the answer is a null Looper, not an exception, so Java code can test
        // for it.
        if (!(*host)->IsOn(HostThread::AndroidUi)) return Value(jni::ObjectPtr());
        auto looper = New("android.os.Looper");
        if (!looper) return engine::Error{looper.ErrorText()};
        return Value(*looper);
      });

  auto handler = runtime.Define("android.os.Handler");
  handler->Ctor({Param(Type::Object, "android.os.Looper")}, [](const Args& a) -> engine::Result<jni::ObjectPtr> {
    // The looper is checked for null and then dropped: post and postDelayed name the UI thread
    // themselves.
    if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "looper is null");
    return New("android.os.Handler");
  });
  // The main looper is the Android UI thread; posts always queue, even from that thread.
  handler->Method("post", {Param(Type::Object, "java.lang.Runnable")},
                  [](Instance&, const Args& a) -> engine::Result<Value> {
                    auto host = RunningHost();
                    if (!host) return engine::Error{host.ErrorText()};
                    if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "runnable is null");
                    (*host)->Post(HostThread::AndroidUi, [runnable = a.Object(0)] { RunRunnable(runnable); });
                    return Value(true);
                  });
  // Java gives milliseconds and After takes seconds, so a delay of 250 becomes 0.25.
  handler->Method("postDelayed", {Param(Type::Object, "java.lang.Runnable"), Type::Long},
                  [](Instance&, const Args& a) -> engine::Result<Value> {
                    auto host = RunningHost();
                    if (!host) return engine::Error{host.ErrorText()};
                    if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "runnable is null");
                    (*host)->After(static_cast<double>(a.Long(1)) / 1000.0, HostThread::AndroidUi,
                                   [runnable = a.Object(0)] { RunRunnable(runnable); });
                    return Value(true);
                  });
}

void RegisterVibrator(jni::Runtime& runtime) {
  // Shared by the vibrate overloads and cancel, which differ just in the record they build. There
  // is no thread check here, unlike for toasts.
  auto record = [](VibrationRecord vibration) -> engine::Result<Value> {
    auto host = RunningHost();
    if (!host) return engine::Error{host.ErrorText()};
    (*host)->records().AddVibration(std::move(vibration));
    return Value(jni::Void{});
  };
  auto vibrator = runtime.Define("android.os.Vibrator");
  vibrator->Method("vibrate", {Type::Long}, [record](Instance&, const Args& a) {
    // The pattern stays empty and -1 stands for no repeat: vibrate(400) records {OneShot, 400, {},
    // -1}.
    return record({VibrationRecord::Kind::OneShot, a.Long(0), {}, -1});
  });
  vibrator->Method(
      "vibrate", {Type::LongArray, Type::Int}, [record](Instance&, const Args& a) -> engine::Result<Value> {
        const jni::LongArray pattern = a.Longs(0);
        // The repeat index is -1 for none or a position in the pattern, so four entries allow -1
        // to 3 and an empty pattern allows just -1. The size is cast to int because comparing -1
        // with an unsigned size would turn it into a huge number.
        if (a.Int(1) < -1 || a.Int(1) >= static_cast<int>(pattern.size())) {
          return Exception("java.lang.ArrayIndexOutOfBoundsException", "repeat index " + std::to_string(a.Int(1)));
        }
        return record({VibrationRecord::Kind::Pattern, 0, pattern, a.Int(1)});
      });
  vibrator->Method("cancel", {}, [record](Instance&, const Args&) {
    return record({VibrationRecord::Kind::Cancel, 0, {}, -1});
  });
  vibrator->Method("hasVibrator", {}, [](Instance&, const Args&) -> engine::Result<Value> { return Value(true); });
}

}  // namespace

void RegisterUiClasses(jni::Runtime& runtime) {
  RegisterToast(runtime);
  RegisterLooper(runtime);
  RegisterVibrator(runtime);
}

}  // namespace host::android
