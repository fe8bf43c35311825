/*
 * Carries a text from Java-side code to handlers on a scene object. SendMessage passes it to the
 * current runtime's queue, and DeliverMessage, run later from that queue, finds the object and
 * offers the text to its MessageTarget components. Nothing is reported back to the sender; a
 * message that finds no taker ends as a warning in the log.
 */
#include "host/java/message_target.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "host/java/java_runtime.h"

namespace host::jni {

void MessageTarget::On(std::string method, Handler handler) { handlers_[std::move(method)] = std::move(handler); }

bool MessageTarget::Deliver(std::string_view method, const std::string& text) const {
  auto it = handlers_.find(method);
  // An empty handler counts as none, so the message is reported as not received.
  if (it == handlers_.end() || !it->second) return false;
  it->second(text);
  return true;
}

void SendMessage(std::string object, std::string method, std::string text) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    engine::Log::Warning("message " + method + " to " + object + " lost: the host is not running");
    return;
  }
  runtime->PostMessage(std::move(object), std::move(method), std::move(text));
}

void DeliverMessage(const std::string& object, const std::string& method, const std::string& text) {
  engine::GameObject* target = engine::GameObject::Find(object);
  if (!target) {
    engine::Log::Warning("message " + method + ": no object named " + object);
    return;
  }
  bool delivered = false;
  // The loop does not stop at the first taker: two components with a handler for the same method
  // both receive the text.
  for (MessageTarget* receiver : target->GetComponents<MessageTarget>()) {
    if (receiver->Deliver(method, text)) delivered = true;
  }
  if (!delivered) engine::Log::Warning("message " + method + ": " + object + " has no receiver for it");
}

}  // namespace host::jni
