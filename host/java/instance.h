#pragma once
// Java classes and objects inside the simulated runtime. A class has constants (static fields), static
// methods, constructors and instance methods, each with its parameter types (overloads are told apart
// by them); an object has its class, its own fields and whatever state its methods keep. Methods
// answer a Value or an Error whose text reads like the Java exception the real call would raise.
// Fields are set before an object is handed out; state is guarded by whoever keeps it.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "host/java/value.h"

namespace host::jni {

class Args;
class ClassDef;

/// A parameter's type; Object parameters may require a class or interface ("java.lang.Runnable").
struct Param {
  Type type;
  std::string className;
  Param(Type t) : type(t) {}  // NOLINT: a bare type reads naturally in signature lists
  Param(Type t, std::string cls) : type(t), className(std::move(cls)) {}
};

using StaticFn = std::function<engine::Result<Value>(const Args&)>;
using InstanceFn = std::function<engine::Result<Value>(Instance&, const Args&)>;
using ConstructorFn = std::function<engine::Result<ObjectPtr>(const Args&)>;

/// One overload of a static method: its parameter types and its body.
struct StaticMethod {
  std::vector<Param> params;
  StaticFn run;
};
/// One overload of an instance method: its parameter types and its body.
struct InstanceMethod {
  std::vector<Param> params;
  InstanceFn run;
};
/// One constructor: its parameter types and what it builds.
struct Constructor {
  std::vector<Param> params;
  ConstructorFn run;
};

class Instance : public std::enable_shared_from_this<Instance> {
 public:
  explicit Instance(std::shared_ptr<const ClassDef> cls);
  virtual ~Instance() = default;

  const ClassDef& cls() const { return *cls_; }
  const std::string& className() const;
  /// True for its own class and every class or interface it extends.
  bool IsA(std::string_view className) const;

  /// Calls an instance method, choosing the overload that fits the arguments.
  virtual engine::Result<Value> Invoke(std::string_view method, const std::vector<Value>& args);
  engine::Result<Value> GetField(std::string_view field) const;
  void SetField(std::string name, Value value) { fields_[std::move(name)] = std::move(value); }

  /// State kept by the class's methods (a store, a listener, ...).
  std::any& state() { return state_; }
  template <class T>
  T* State() {
    return std::any_cast<T>(&state_);
  }

 private:
  std::shared_ptr<const ClassDef> cls_;
  std::map<std::string, Value, std::less<>> fields_;
  std::any state_;
};

/// A Java class: its name, supertypes, constants, methods and constructors.
class ClassDef {
 public:
  ClassDef(std::string name, std::vector<std::string> supertypes, bool isInterface);

  const std::string& name() const { return name_; }
  bool isInterface() const { return interface_; }
  bool IsA(std::string_view className) const;

  ClassDef& Constant(std::string name, Value value);
  ClassDef& Static(std::string name, std::vector<Param> params, StaticFn run);
  ClassDef& Method(std::string name, std::vector<Param> params, InstanceFn run);
  ClassDef& Ctor(std::vector<Param> params, ConstructorFn run);

  engine::Result<Value> CallStatic(std::string_view method, const std::vector<Value>& args) const;
  engine::Result<Value> GetStatic(std::string_view field) const;
  engine::Result<ObjectPtr> Construct(const std::vector<Value>& args) const;
  /// The instance-method overload that fits the arguments, or an error naming the call.
  engine::Result<const InstanceMethod*> FindMethod(std::string_view method, const std::vector<Value>& args) const;

  /// "name(int, java.lang.String)" for messages.
  static std::string Describe(std::string_view owner, std::string_view method, const std::vector<Value>& args);

 private:
  std::string name_;
  std::vector<std::string> supertypes_;
  bool interface_;
  std::map<std::string, Value, std::less<>> constants_;
  std::multimap<std::string, StaticMethod, std::less<>> statics_;
  std::multimap<std::string, InstanceMethod, std::less<>> methods_;
  std::vector<Constructor> ctors_;
};

/// True when the arguments fit the parameters (null fits any object; a java.lang.String object fits a
/// string parameter).
bool Fits(const std::vector<Param>& params, const std::vector<Value>& args);

}  // namespace host::jni
