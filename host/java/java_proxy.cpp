/*
 * Lets C++ handlers stand in for an object of a Java interface. JavaProxy::Create looks the
 * interface up in the current runtime and ties it to the handler map in a ProxyInstance; later
 * calls reach Invoke, which picks a handler by method name alone and runs it on the calling
 * thread.
 */
#include "host/java/java_proxy.h"

#include "host/java/java_runtime.h"

namespace host::jni {

ProxyInstance::ProxyInstance(std::shared_ptr<const ClassDef> interface, ProxyHandlers handlers)
    : Instance(std::move(interface)), handlers_(std::move(handlers)) {}

engine::Result<Value> ProxyInstance::Invoke(std::string_view method, const std::vector<Value>& args) {
  auto it = handlers_.find(method);
  // An entry holding an empty std::function counts as missing, since calling it would throw
  // std::bad_function_call.
  if (it == handlers_.end() || !it->second) {
    return engine::Error{"java.lang.NoSuchMethodError: the proxy for " + className() + " has no " +
                         ClassDef::Describe(className(), method, args)};
  }
  it->second(Args(args));
  return Value(Void{});
}

engine::Result<JavaObject> JavaProxy::Create(std::string_view interfaceName, ProxyHandlers handlers) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return NoRuntime();
  auto cls = runtime->Find(interfaceName);
  if (!cls) return engine::Error{cls.ErrorText()};
  if (!(*cls)->isInterface()) {
    return engine::Error{"java.lang.IllegalArgumentException: " + std::string(interfaceName) + " is not an interface"};
  }
  return JavaObject(std::make_shared<ProxyInstance>(std::move(*cls), std::move(handlers)));
}

engine::Result<JavaObject> MakeRunnable(std::function<void()> action) {
  // The wrapping lambda is never empty, so with an empty action run() is still found and does
  // nothing, where storing the action itself would make Invoke answer NoSuchMethodError.
  return JavaProxy::Create("java.lang.Runnable", {{"run", [action = std::move(action)](const Args&) {
                                                     if (action) action();
                                                   }}});
}

}  // namespace host::jni
