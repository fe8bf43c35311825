// The bridge's own rules, on a runtime with a few classes made for the test: typed answers, overloads,
// failures that come back as values, proxies, and messages to named scene objects.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "host/java/args.h"
#include "host/java/java_object.h"
#include "host/java/java_proxy.h"
#include "host/java/java_runtime.h"
#include "host/java/message_target.h"
#include "host/threading/main_thread_queue.h"
#include "tests/engine/io/log_capture.h"

namespace host::jni {
namespace {

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto counter = runtime.Define("test.Counter", {"test.Countable"});
    counter->Constant("START", int32_t{7}).Constant("NAME", std::string("counter"));
    counter->Ctor({Type::Int}, [](const Args& a) -> engine::Result<ObjectPtr> {
      ObjectPtr made = NewInstance(*Runtime::Current()->Find("test.Counter"));
      made->state() = a.Int(0);
      made->SetField("initial", a.Int(0));
      return made;
    });
    counter->Method("add", {Type::Int}, [](Instance& self, const Args& a) -> engine::Result<Value> {
      *self.State<int32_t>() += a.Int(0);
      return Value(*self.State<int32_t>());
    });
    counter->Method("add", {Type::Long}, [](Instance& self, const Args& a) -> engine::Result<Value> {
      return Value(int64_t{*self.State<int32_t>()} + a.Long(0));
    });
    counter->Method("fail", {}, [](Instance&, const Args&) -> engine::Result<Value> {
      return engine::Error{"java.lang.IllegalStateException: broken"};
    });
    counter->Method("describe", {Type::String}, [](Instance&, const Args& a) -> engine::Result<Value> {
      return Value(a.IsNull(0) ? std::string("null") : "text " + a.String(0));
    });
    counter->Method("nothing", {}, [](Instance&, const Args&) -> engine::Result<Value> { return Value(ObjectPtr()); });
    counter->Method("accept", {Param(Type::Object, "test.Listener")},
                    [](Instance&, const Args& a) -> engine::Result<Value> {
                      auto answer = a.Object(0)->Invoke("onEvent", {int32_t{5}, std::string("five")});
                      if (!answer) return engine::Error{answer.ErrorText()};
                      return Value(Void{});
                    });
    counter->Static("twice", {Type::Int}, [](const Args& a) -> engine::Result<Value> { return Value(a.Int(0) * 2); });
    runtime.DefineInterface("test.Listener");
    runtime.DefineInterface("java.lang.Runnable");
    runtime.MakeCurrent();
  }

  JavaObject NewCounter(int start) {
    auto made = JavaObject::New("test.Counter", start);
    EXPECT_TRUE(made.Ok()) << made.ErrorText();
    return *made;
  }

  engine::test::LogCapture log;
  MainThreadQueue queue;
  Runtime runtime{queue};
};

TEST_F(JavaBridgeTest, StaticFieldsMethodsAndInstancesAnswerTheTypeAskedFor) {
  JavaClass counter("test.Counter");
  ASSERT_TRUE(counter.Ok());
  EXPECT_EQ(*counter.GetStatic<int>("START"), 7);
  EXPECT_EQ(*counter.GetStatic<std::string>("NAME"), "counter");
  EXPECT_EQ(*counter.CallStatic<int>("twice", 21), 42);

  JavaObject object = NewCounter(10);
  EXPECT_EQ(object.className(), "test.Counter");
  EXPECT_EQ(*object.Call<int>("add", 5), 15);
  // The argument's type picks the overload, as a signature does.
  EXPECT_EQ(*object.Call<int64_t>("add", int64_t{1} << 40), (int64_t{1} << 40) + 15);
  EXPECT_EQ(*object.Get<int>("initial"), 10);
  EXPECT_EQ(*object.Call<std::string>("describe", "x"), "text x");
  EXPECT_EQ(*object.Call<std::string>("describe", nullptr), "null");
  EXPECT_EQ(*object.Call<std::string>("nothing"), "");  // a null string reads as empty
  EXPECT_TRUE(object.Call<JavaObject>("nothing")->IsNull());
  EXPECT_TRUE(object.Call("add", 1).Ok());  // a result may be ignored
}

TEST_F(JavaBridgeTest, WhatTheRuntimeDoesNotKnowFailsAsAValue) {
  struct Case {
    std::function<std::string()> call;
    const char* exception;
  };
  JavaObject object = NewCounter(1);
  const Case cases[] = {
      {[] { return JavaClass("test.Missing").CallStatic<int>("twice", 1).ErrorText(); }, "ClassNotFoundException"},
      {[] { return JavaObject::New("test.Missing").ErrorText(); }, "ClassNotFoundException"},
      {[] { return JavaClass("test.Counter").CallStatic<int>("thrice", 1).ErrorText(); }, "NoSuchMethodError"},
      {[] { return JavaClass("test.Counter").GetStatic<int>("STOP").ErrorText(); }, "NoSuchFieldError"},
      {[&] { return object.Call<int>("add", "five").ErrorText(); }, "NoSuchMethodError"},
      {[&] { return object.Call<int>("add").ErrorText(); }, "NoSuchMethodError"},
      {[&] { return object.Call<bool>("add", 1).ErrorText(); }, "NoSuchMethodError"},  // answers int, not boolean
      {[&] { return object.Get<std::string>("initial").ErrorText(); }, "NoSuchMethodError"},
      {[&] { return object.Get<int>("missing").ErrorText(); }, "NoSuchFieldError"},
      {[&] { return object.Call<int>("fail").ErrorText(); }, "IllegalStateException: broken"},
      {[] { return JavaObject().Call<int>("add", 1).ErrorText(); }, "NullPointerException"},
      {[] { return JavaObject::New("test.Counter", "one").ErrorText(); }, "NoSuchMethodError"},
  };
  for (const Case& c : cases) {
    const std::string error = c.call();
    EXPECT_NE(error.find(c.exception), std::string::npos) << "got: " << error;
  }
}

TEST_F(JavaBridgeTest, WithoutAHostEveryCallFails) {
  Runtime* current = Runtime::Current();
  {
    MainThreadQueue otherQueue;
    Runtime other{otherQueue};
    other.MakeCurrent();
  }  // destroying the current runtime leaves none
  EXPECT_EQ(Runtime::Current(), nullptr);
  EXPECT_FALSE(JavaClass("test.Counter").Ok());
  EXPECT_FALSE(CurrentActivity().Ok());
  EXPECT_FALSE(MakeRunnable([] {}).Ok());
  current->MakeCurrent();
}

TEST_F(JavaBridgeTest, ProxiesImplementAnInterfaceByMethodName) {
  int got = 0;
  std::string text;
  auto listener = JavaProxy::Create("test.Listener", {{"onEvent", [&](const Args& a) {
                                                         got = a.Int(0);
                                                         text = a.String(1);
                                                       }}});
  ASSERT_TRUE(listener.Ok());
  EXPECT_TRUE(listener->ptr()->IsA("test.Listener"));
  JavaObject object = NewCounter(0);
  EXPECT_TRUE(object.Call("accept", *listener).Ok());
  EXPECT_EQ(got, 5);
  EXPECT_EQ(text, "five");

  // A proxy without the method fails the Java call that reaches it.
  auto deaf = JavaProxy::Create("test.Listener", {});
  EXPECT_NE(object.Call("accept", *deaf).ErrorText().find("NoSuchMethodError"), std::string::npos);
  // An object of the wrong kind does not fit the parameter.
  auto runnable = MakeRunnable([] {});
  EXPECT_NE(object.Call("accept", *runnable).ErrorText().find("NoSuchMethodError"), std::string::npos);
  // Only interfaces can be implemented.
  EXPECT_FALSE(JavaProxy::Create("test.Counter", {}).Ok());
  EXPECT_FALSE(JavaProxy::Create("test.Nothing", {}).Ok());
}

TEST_F(JavaBridgeTest, MessagesReachTheNamedObjectOnTheNextFrame) {
  engine::Engine engine;
  engine.AddHook(engine::FramePhase::Input, [this] { queue.RunPending(); });
  auto* object = engine::GameObject::Create("Receiver");
  std::vector<std::string> got;
  object->AddComponent<MessageTarget>()->On("onData", [&](const std::string& text) { got.push_back(text); });

  SendMessage("Receiver", "onData", "first");
  EXPECT_TRUE(got.empty());  // never inside the call
  engine.RunFrame();
  EXPECT_EQ(got, std::vector<std::string>{"first"});

  std::thread([] { SendMessage("Receiver", "onData", "from a thread"); }).join();
  engine.RunFrame();
  EXPECT_EQ(got.back(), "from a thread");

  SendMessage("Nobody", "onData", "x");
  SendMessage("Receiver", "onOther", "x");
  engine.RunFrame();
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace host::jni
