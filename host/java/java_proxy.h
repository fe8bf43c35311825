#pragma once
// Java listener interfaces implemented in C++: a proxy names the interface and maps its method names
// to handlers. The host calls proxies on its own threads (a billing answer on the Android UI thread,
// for instance), so a handler that touches game state posts its work to the main thread.
//
//   auto listener = host::jni::JavaProxy::Create("com.android.billingclient.api.BillingClientStateListener",
//       {{"onBillingSetupFinished", [](const host::jni::Args& a) { ... }},
//        {"onBillingServiceDisconnected", [](const host::jni::Args&) { ... }}});
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "host/java/args.h"
#include "host/java/instance.h"
#include "host/java/java_object.h"

namespace host::jni {

using ProxyHandler = std::function<void(const Args&)>;
/// Handlers by the interface's method names.
using ProxyHandlers = std::map<std::string, ProxyHandler, std::less<>>;

class JavaProxy {
 public:
  /// An object implementing the named interface; fails when the runtime has no such interface.
  static engine::Result<JavaObject> Create(std::string_view interfaceName, ProxyHandlers handlers);
};

/// A java.lang.Runnable whose run() calls `action`.
engine::Result<JavaObject> MakeRunnable(std::function<void()> action);

/// The object behind a proxy: calls go to the handlers; a method without one fails as Java would.
class ProxyInstance final : public Instance {
 public:
  ProxyInstance(std::shared_ptr<const ClassDef> interface, ProxyHandlers handlers);
  engine::Result<Value> Invoke(std::string_view method, const std::vector<Value>& args) override;

 private:
  const ProxyHandlers handlers_;
};

}  // namespace host::jni
