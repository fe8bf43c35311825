#pragma once
// A Java object whose methods give scripted answers and count how often they are asked, to see
// what a wrapper reads and when. A method without a script fails as a missing Java method does.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/java/instance.h"
#include "host/java/java_object.h"

namespace sdk_testing {

class FakeJavaObject final : public host::jni::Instance {
 public:
  FakeJavaObject()
      : Instance(std::make_shared<host::jni::ClassDef>("test.FakeJavaObject", std::vector<std::string>{}, false)) {}

  /// A new fake, with its Java handle.
  static std::shared_ptr<FakeJavaObject> Make() { return std::make_shared<FakeJavaObject>(); }
  host::jni::JavaObject java() { return host::jni::JavaObject(shared_from_this()); }

  /// The method's answers, in turn; the last one repeats.
  FakeJavaObject& Script(const std::string& method, std::vector<host::jni::Value> answers) {
    answers_[method] = std::move(answers);
    return *this;
  }
  int Calls(const std::string& method) const {
    auto it = calls_.find(method);
    return it == calls_.end() ? 0 : it->second;
  }

  engine::Result<host::jni::Value> Invoke(std::string_view method, const std::vector<host::jni::Value>&) override {
    ++calls_[std::string(method)];
    auto it = answers_.find(method);
    if (it == answers_.end() || it->second.empty()) {
      return engine::Error{"java.lang.NoSuchMethodError: " + std::string(method)};
    }
    host::jni::Value answer = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return answer;
  }

 private:
  std::map<std::string, std::vector<host::jni::Value>, std::less<>> answers_;
  std::map<std::string, int, std::less<>> calls_;
};

}  // namespace sdk_testing
