#include "backend/src/route_answer.h"

#include "backend/src/wire_check.h"
#include "engine/base/cipher.h"
#include "engine/base/json.h"

namespace backend {

std::string RefusalBody(int status, std::string_view message) {
  return engine::ToCompactJson(engine::Json{{"code", status}, {"msg", message}});
}

RouteReply AnswerRoute(const Route& route, const Service* service, const IncomingRequest& request,
                       const std::function<std::int64_t()>& nowMs) {
  auto refuse = [](int status, std::string_view message) { return RouteReply{status, RefusalBody(status, message), {}}; };
  BodyForm form = service ? service->bodyForm : BodyForm::Plain;
  engine::Result<std::string> plain = DecipherBody(request.body, form, service ? service->desKey : engine::Bytes{});
  if (!plain) return refuse(400, "malformed body");
  engine::Json data;
  if (!plain->empty()) {
    engine::Result<engine::Json> parsed = engine::ParseJson(*plain);
    if (!parsed) return refuse(400, "malformed body");
    data = std::move(parsed).Value();
  }
  if (service && !service->signHeader.empty()) {
    if (request.signature.empty()) return refuse(401, "missing signature");
    std::string expected = Sign(SigningText(request.method, request.target, *plain), service->apiSecret);
    if (!SameSignature(expected, request.signature)) return refuse(401, "bad signature");
  }
  RouteReply reply{200, {}, std::move(plain).Value()};
  switch (route.kind) {
    case RouteKind::Time:
      reply.body = engine::ToCompactJson(engine::Json{{"currentTime", nowMs()}});
      break;
    case RouteKind::Echo:
      reply.body = engine::ToCompactJson(engine::Json{{"code", 0}, {"msg", "ok"}, {"data", std::move(data)}});
      break;
    case RouteKind::RemoteData: {
      std::string document = engine::ToCompactJson(engine::Json{{"configs", request.configNames}});
      if (!request.encryptBody) {
        reply.body = std::move(document);
        break;
      }
      engine::Result<engine::Bytes> cipher = engine::DesEcbEncrypt(engine::AsBytes(document), service ? service->desKey : engine::Bytes{});
      if (!cipher) return refuse(500, "cannot encipher");
      reply.body.assign(cipher->begin(), cipher->end());
      break;
    }
  }
  return reply;
}

}  // namespace backend
