/*
 * Keeps the registry of classes and the process-wide pointer to the current runtime. The pointer
 * is atomic but the class map has no lock, so defining classes must be finished before other
 * threads call Find. Messages are only handed to the main thread's queue here; DeliverMessage does
 * the rest when the queue runs them.
 */
#include "host/java/java_runtime.h"

#include "host/java/message_target.h"
#include "host/threading/main_thread_queue.h"

namespace host::jni {
namespace {
std::atomic<Runtime*> g_current{nullptr};
}

Runtime::Runtime(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

Runtime::~Runtime() {
  Runtime* self = this;
  // Clears the pointer only while it still names this runtime, so destroying an older runtime
  // leaves a newer current one in place.
  g_current.compare_exchange_strong(self, nullptr);
}

Runtime* Runtime::Current() { return g_current.load(); }
void Runtime::MakeCurrent() { g_current.store(this); }

std::shared_ptr<ClassDef> Runtime::Define(std::string name, std::vector<std::string> supertypes) {
  auto cls = std::make_shared<ClassDef>(name, std::move(supertypes), false);
  // Defining a name again replaces the map entry; holders of the earlier ClassDef keep it alive
  // through their shared_ptr.
  classes_[std::move(name)] = cls;
  return cls;
}

std::shared_ptr<ClassDef> Runtime::DefineInterface(std::string name) {
  auto cls = std::make_shared<ClassDef>(name, std::vector<std::string>{}, true);
  classes_[std::move(name)] = cls;
  return cls;
}

engine::Result<std::shared_ptr<const ClassDef>> Runtime::Find(std::string_view name) const {
  auto it = classes_.find(name);
  if (it == classes_.end()) return engine::Error{"java.lang.ClassNotFoundException: " + std::string(name)};
  return std::shared_ptr<const ClassDef>(it->second);
}

void Runtime::PostMessage(std::string object, std::string method, std::string text) {
  // The closure owns the three strings because it runs after this call has returned.
  mainThread_.Post([object = std::move(object), method = std::move(method), text = std::move(text)] {
    DeliverMessage(object, method, text);
  });
}

engine::Error NoRuntime() {
  return engine::Error{"java.lang.IllegalStateException: no Java runtime (the host is not running)"};
}

ObjectPtr NewInstance(const std::shared_ptr<const ClassDef>& cls) { return std::make_shared<Instance>(cls); }

}  // namespace host::jni
