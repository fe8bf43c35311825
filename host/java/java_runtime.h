#pragma once
// The simulated Java virtual machine: the registry of classes by fully qualified name and the way
// Java code sends messages to named scene objects. The host builds one, registers every class before
// any thread starts, and makes it current; callers reach it only through the bridge handles.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "host/java/instance.h"

namespace host {
class MainThreadQueue;
}

namespace host::jni {

/// The simulated Java virtual machine (see the file's head).
class Runtime {
 public:
  /// Messages to scene objects go through the main thread's queue.
  explicit Runtime(MainThreadQueue& mainThread);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  /// The runtime of the running host, or nullptr (no host: every bridge call fails).
  static Runtime* Current();
  void MakeCurrent();

  /// Registers a class; `supertypes` lists every class and interface it can be used as.
  std::shared_ptr<ClassDef> Define(std::string name, std::vector<std::string> supertypes = {});
  std::shared_ptr<ClassDef> DefineInterface(std::string name);
  /// The class, or java.lang.ClassNotFoundException.
  engine::Result<std::shared_ptr<const ClassDef>> Find(std::string_view name) const;

  /// Queues a message for the scene object named `object`; delivered on the main thread next frame.
  void PostMessage(std::string object, std::string method, std::string text);

 private:
  MainThreadQueue& mainThread_;
  std::map<std::string, std::shared_ptr<ClassDef>, std::less<>> classes_;
};

/// The failure of every bridge call made while no host runs.
engine::Error NoRuntime();

/// A new object of a registered class, for the runtime's own methods.
ObjectPtr NewInstance(const std::shared_ptr<const ClassDef>& cls);

}  // namespace host::jni
