#pragma once
// Messages from Java code to the engine: a scene object's name, a method name and one text. They are
// queued from any thread and delivered on the main thread at the start of the next frame to the
// MessageTarget components of the first active object with that name, as the engine's own
// message-to-object facility does on a phone.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace host::jni {

/// Receives messages addressed to its object: one handler per method name.
class MessageTarget : public engine::Behaviour {
 public:
  using Handler = std::function<void(const std::string& text)>;

  /// Sets (or replaces) the handler for a method name.
  void On(std::string method, Handler handler);
  /// Calls the method's handler; false when this target has none.
  bool Deliver(std::string_view method, const std::string& text) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

/// Sends a message to a named scene object; safe from any thread. Without a running host it is lost
/// (logged), as messages are off the device.
void SendMessage(std::string object, std::string method, std::string text);

/// Delivers one message now (main thread); logs when no object or no handler takes it.
void DeliverMessage(const std::string& object, const std::string& method, const std::string& text);

}  // namespace host::jni
