/*
 * Implements method lookup and calls for the simulated Java classes. A ClassDef is filled through
 * its chained registration methods, and each call then selects an overload by running Fits over
 * the candidates of that name. Instance::Invoke asks its class for the method and runs it with the
 * object and an Args view of the values. A failed lookup comes back as an error worded like a Java
 * exception, using Describe for the attempted signature.
 */
#include "host/java/instance.h"

#include "host/java/args.h"

namespace host::jni {
namespace {

constexpr std::string_view kStringClass = "java.lang.String";

bool IsJavaString(const ObjectPtr& object) { return object && object->className() == kStringClass; }

// Types must match exactly, with no numeric widening: an int argument does not fit a long
// parameter.
bool FitsOne(const Param& param, const Value& value) {
  const Type actual = TypeOf(value);
  if (param.type == Type::String) {
    if (actual == Type::String) return true;
    // A string parameter also takes an object reference if it is null or a java.lang.String, since
    // Java strings can arrive in either form.
    const auto* object = std::get_if<ObjectPtr>(&value);
    return object && (!*object || IsJavaString(*object));
  }
  if (param.type != actual) return false;
  if (param.type == Type::Object && !param.className.empty()) {
    const ObjectPtr& object = std::get<ObjectPtr>(value);
    return !object || object->IsA(param.className);
  }
  return true;
}

}  // namespace

const char* TypeName(Type type) {
  switch (type) {
    case Type::Void: return "void";
    case Type::Bool: return "boolean";
    case Type::Int: return "int";
    case Type::Long: return "long";
    case Type::Float: return "float";
    case Type::Double: return "double";
    case Type::String: return "java.lang.String";
    case Type::Object: return "java.lang.Object";
    case Type::LongArray: return "long[]";
  }
  return "?";
}

Type TypeOf(const Value& value) {
  // Indexed by the variant's alternative number, so this order must follow the order of the
  // alternatives in Value; changing one without the other mislabels types.
  static constexpr Type kByIndex[] = {Type::Void,   Type::Bool,   Type::Int,    Type::Long,     Type::Float,
                                      Type::Double, Type::String, Type::Object, Type::LongArray};
  return kByIndex[value.index()];
}

bool Fits(const std::vector<Param>& params, const std::vector<Value>& args) {
  if (params.size() != args.size()) return false;
  for (size_t i = 0; i < params.size(); ++i) {
    if (!FitsOne(params[i], args[i])) return false;
  }
  return true;
}

std::string Args::String(size_t i) const {
  if (i >= values_.size()) return {};
  if (const auto* text = std::get_if<std::string>(&values_[i])) return *text;
  const auto* object = std::get_if<ObjectPtr>(&values_[i]);
  if (object && *object) {
    // The text comes from the object's state alone; the class name is not checked here.
    if (const auto* text = (*object)->State<std::string>()) return *text;
  }
  return {};
}

bool Args::IsNull(size_t i) const {
  // A missing argument counts as null, while a plain string does not, even an empty one.
  if (i >= values_.size()) return true;
  const auto* object = std::get_if<ObjectPtr>(&values_[i]);
  return object && !*object;
}

ObjectPtr Args::Object(size_t i) const { return Read<ObjectPtr>(i); }

Instance::Instance(std::shared_ptr<const ClassDef> cls) : cls_(std::move(cls)) {}

const std::string& Instance::className() const { return cls_->name(); }
bool Instance::IsA(std::string_view className) const { return cls_->IsA(className); }

engine::Result<Value> Instance::Invoke(std::string_view method, const std::vector<Value>& args) {
  auto found = cls_->FindMethod(method, args);
  if (!found) return engine::Error{found.ErrorText()};
  // Args only refers to the caller's vector, so a method must copy whatever it needs after it
  // returns.
  return (*found)->run(*this, Args(args));
}

engine::Result<Value> Instance::GetField(std::string_view field) const {
  auto it = fields_.find(field);
  if (it == fields_.end()) {
    return engine::Error{"java.lang.NoSuchFieldError: no field " + std::string(field) + " in " + className()};
  }
  return it->second;
}

ClassDef::ClassDef(std::string name, std::vector<std::string> supertypes, bool isInterface)
    : name_(std::move(name)), supertypes_(std::move(supertypes)), interface_(isInterface) {}

bool ClassDef::IsA(std::string_view className) const {
  if (className == name_ || className == "java.lang.Object") return true;
  // Only this class's own list is compared, without following the supertypes' lists, so indirect
  // ancestors must be named in it too.
  for (const std::string& super : supertypes_) {
    if (super == className) return true;
  }
  return false;
}

ClassDef& ClassDef::Constant(std::string name, Value value) {
  // Registering the same constant again replaces its value, whereas a repeated method name adds an
  // overload.
  constants_[std::move(name)] = std::move(value);
  return *this;
}

ClassDef& ClassDef::Static(std::string name, std::vector<Param> params, StaticFn run) {
  statics_.emplace(std::move(name), StaticMethod{std::move(params), std::move(run)});
  return *this;
}

ClassDef& ClassDef::Method(std::string name, std::vector<Param> params, InstanceFn run) {
  methods_.emplace(std::move(name), InstanceMethod{std::move(params), std::move(run)});
  return *this;
}

ClassDef& ClassDef::Ctor(std::vector<Param> params, ConstructorFn run) {
  ctors_.push_back({std::move(params), std::move(run)});
  return *this;
}

std::string ClassDef::Describe(std::string_view owner, std::string_view method, const std::vector<Value>& args) {
  std::string text = std::string(owner) + "." + std::string(method) + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    // Only argument types are shown: owner "a.B", method "f" and the values 3 and "x" give
    // "a.B.f(int, java.lang.String)". A null reference reads as java.lang.Object.
    text += TypeName(TypeOf(args[i]));
  }
  return text + ")";
}

engine::Result<Value> ClassDef::CallStatic(std::string_view method, const std::vector<Value>& args) const {
  auto [first, last] = statics_.equal_range(method);
  for (auto it = first; it != last; ++it) {
    // Entries with equal names keep their registration order and the first fit wins. A null
    // reference fits both a string and an object parameter, so whichever overload was registered
    // first takes it.
    if (Fits(it->second.params, args)) return it->second.run(Args(args));
  }
  return engine::Error{"java.lang.NoSuchMethodError: no static method " + Describe(name_, method, args)};
}

engine::Result<Value> ClassDef::GetStatic(std::string_view field) const {
  auto it = constants_.find(field);
  if (it == constants_.end()) {
    return engine::Error{"java.lang.NoSuchFieldError: no static field " + std::string(field) + " in " + name_};
  }
  return it->second;
}

engine::Result<ObjectPtr> ClassDef::Construct(const std::vector<Value>& args) const {
  for (const Constructor& ctor : ctors_) {
    if (Fits(ctor.params, args)) return ctor.run(Args(args));
  }
  return engine::Error{"java.lang.NoSuchMethodError: no constructor " + Describe(name_, "<init>", args)};
}

// Searches the methods registered on this class only, not those of its supertypes. The pointer
// refers to a multimap node, so later registrations leave it valid, but it must not outlive the
// class.
engine::Result<const InstanceMethod*> ClassDef::FindMethod(std::string_view method,
                                                           const std::vector<Value>& args) const {
  auto [first, last] = methods_.equal_range(method);
  for (auto it = first; it != last; ++it) {
    if (Fits(it->second.params, args)) return &it->second;
  }
  return engine::Error{"java.lang.NoSuchMethodError: no method " + Describe(name_, method, args)};
}

}  // namespace host::jni
