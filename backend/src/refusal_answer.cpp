/*
 * Turns a status and a message into the reply body a service's clients expect. Refuse picks the
 * code, Fill puts it with the message and time into the service's template, and EncodeReply
 * encodes the result. A missing template or a failed encoding falls back to PlainRefusalBody.
 */
#include "backend/src/refusal_answer.h"

#include "engine/base/json.h"

namespace backend {
namespace {

// The template with every placeholder text replaced; other values stay as written.
engine::Json Fill(const engine::Json& model, const engine::Json& code, std::string_view message, std::int64_t nowMs) {
  if (model.is_string()) {
    const std::string& text = model.get_ref<const std::string&>();
    // Only a whole string is replaced: "{msg}" becomes the message, while "Error: {msg}" stays as
    // written. The code keeps its JSON type, so a number goes in unquoted.
    if (text == "{code}") return code;
    if (text == "{msg}") return std::string(message);
    if (text == "{now}") return nowMs;
    return model;
  }
  if (!model.is_structured()) return model;
  engine::Json filled = model;
  for (engine::Json& value : filled) value = Fill(value, code, message, nowMs);
  return filled;
}

}  // namespace

std::string PlainRefusalBody(int status, std::string_view message) {
  return engine::ToCompactJson(engine::Json{{"code", status}, {"msg", message}});
}

RefusalReply Refuse(const Service* service, int status, std::string_view message, std::int64_t nowMs) {
  if (!service || service->refusal.body.is_null()) return {{status, PlainRefusalBody(status, message), {}}};
  const RefusalForm& form = service->refusal;
  auto named = form.codes.find(status);
  // With codes {401: 1002} and otherCode 1, status 401 gives 1002 and 404 gives 1; with otherCode
  // null, 404 gives 404.
  const engine::Json code = named != form.codes.end() ? named->second
                            : form.otherCode.is_null() ? engine::Json(status)
                                                       : form.otherCode;
  const engine::Json body = Fill(form.body, code, message, nowMs);
  const std::string contentType =
      form.encoded && service->replyForm == ReplyForm::Text ? "text/plain" : "application/json";
  if (std::optional<EncodedReply> encoded = EncodeReply(form.encoded ? service : nullptr, status, body, true)) {
    return {std::move(*encoded), contentType};
  }
  return {{status, PlainRefusalBody(status, message), {}}};
}

}  // namespace backend
