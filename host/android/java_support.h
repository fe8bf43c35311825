#pragma once
// Helpers for the simulated Android classes. Methods never keep the host or the runtime they were
// registered with: they reach the running ones when called, so an object kept from an earlier run
// fails cleanly (or talks to the new phone) instead of touching freed memory.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "host/java/args.h"
#include "host/java/instance.h"

namespace host {
class Host;
}

namespace host::android {

// The simulated classes are written in the bridge's own vocabulary.
using jni::Args;
using jni::Instance;
using jni::ObjectPtr;
using jni::Param;
using jni::Type;
using jni::Value;

/// The running host, or the error a call without one gives.
engine::Result<Host*> RunningHost();
/// A new object of a class of the running runtime.
engine::Result<jni::ObjectPtr> New(std::string_view className);
/// A java.util.ArrayList holding `items`.
engine::Result<jni::ObjectPtr> NewList(std::vector<jni::Value> items);
/// A java.lang.String object.
engine::Result<jni::ObjectPtr> NewString(std::string text);
/// Calls a listener method from the host's side; a failure (a proxy without that method) is logged,
/// as a Java exception on a host thread would be.
void CallListener(const jni::ObjectPtr& listener, std::string_view method, std::vector<jni::Value> args = {});
/// Runs a java.lang.Runnable.
void RunRunnable(const jni::ObjectPtr& runnable);

/// An exception of the given Java class.
engine::Error Exception(std::string_view javaClass, std::string_view message);

}  // namespace host::android
