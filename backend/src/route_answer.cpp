/*
 * Takes a request from its route to a finished RouteReply. AnswerRoute first checks the
 * credentials in an analytics path, then runs CheckRequest, and only after both pass switches on
 * the route's kind to build the body. Failures at each stage go through one lambda that words them
 * with Refuse, so clients see the service's own form. The analytics store is the only thing here
 * that a request is handed to for keeping; the other branches compute their reply from the request
 * and the configuration.
 */
#include "backend/src/route_answer.h"

#include "backend/src/ad_modules_answer.h"
#include "backend/src/fixture_answer.h"
#include "backend/src/image_answer.h"
#include "backend/src/refusal_answer.h"
#include "backend/src/wire_check.h"
#include "engine/base/cipher.h"
#include "engine/base/json.h"

#include <optional>

namespace backend {
namespace {

// "/apiKey/apiSecret/timestamp" after the route's path: the service's key and secret, a fresh time.
std::optional<std::string_view> AnalyticsRefusal(const Route& route, const Service* service, std::string_view target,
                                                 std::int64_t nowMs) {
  // The target must already have matched the route: substr throws when the path is shorter than
  // route.path. With route path "/a", the target "/a/k/s/17?x=1" leaves "/k/s/17", which splits
  // into key "k", secret "s" and time "17".
  std::string_view rest = target.substr(0, target.find('?')).substr(route.path.size());
  if (rest.empty() || rest[0] != '/') return "bad credentials";
  rest.remove_prefix(1);
  size_t keyEnd = rest.find('/');
  if (keyEnd == std::string_view::npos || keyEnd == 0) return "bad credentials";
  std::string_view key = rest.substr(0, keyEnd);
  std::string_view afterKey = rest.substr(keyEnd + 1);
  size_t secretEnd = afterKey.find('/');
  if (secretEnd == std::string_view::npos) return "bad credentials";
  std::string_view secret = afterKey.substr(0, secretEnd);
  // The secret is compared before the key, so a request with both wrong is told "bad credentials",
  // not "bad key". Without a service there is nothing to compare with, and the request is refused.
  if (!service || !SameSignature(secret, service->apiSecret)) return "bad credentials";
  if (!service->apiKey.empty() && !SameSignature(key, service->apiKey)) return "bad key";
  // The time is all that remains after the secret, in milliseconds. An extra segment, as in
  // "17/9", is not all digits and so fails as stale.
  if (!IsFresh(afterKey.substr(secretEnd + 1), nowMs)) return "stale or future timestamp";
  return std::nullopt;
}

}  // namespace

bool RouteMatches(const Route& route, std::string_view path) {
  if (route.kind != RouteKind::Analytics && route.kind != RouteKind::Image) return path == route.path;
  // For route path "/img", "/img/1" matches, but "/img" and "/imgs/1" do not. The size test comes
  // first so that the index stays inside path. The caller passes the path without its query, or
  // the equality above would fail.
  return path.size() > route.path.size() && path.starts_with(route.path) && path[route.path.size()] == '/';
}

RouteReply AnswerRoute(const Route& route, const Service* service, const IncomingRequest& request,
                       const std::function<std::int64_t()>& nowMs, AnalyticsStore& analytics,
                       const AbTestTable& abTests, std::string_view fixtureReply) {
  const std::int64_t now = nowMs();
  auto refuse = [&](int status, std::string_view message, std::string plainBody = {}, std::string logNote = {}) {
    // The one clock reading taken at the start serves the freshness checks and the refusal's time
    // alike.
    RefusalReply refusal = Refuse(service, status, message, now);
    RouteReply reply{status, std::move(refusal.encoded.body), std::move(plainBody), refusal.contentType, {},
                     std::move(logNote)};
    if (!refusal.encoded.cryptoHeader.empty()) reply.headers.emplace_back("X-Crypto", refusal.encoded.cryptoHeader);
    return reply;
  };
  // The analytics path carries its credentials; they are checked before the body too.
  if (route.kind == RouteKind::Analytics) {
    if (std::optional<std::string_view> refusal = AnalyticsRefusal(route, service, request.target, now)) {
      return refuse(401, *refusal);
    }
  }
  CheckedRequest checked;
  if (std::optional<Refusal> refusal = CheckRequest(service, request, now, checked)) {
    return refuse(refusal->status, refusal->message);
  }
  engine::Json data = std::move(checked.data);
  // Starts as a 200 with JSON; the branches below change the status or content type only where
  // theirs differs.
  RouteReply reply{200, {}, std::move(checked.plainBody), "application/json", {}, {}};
  switch (route.kind) {
    case RouteKind::Time:
      // The clock is read again here, so the client gets the time of answering rather than of the
      // request's arrival.
      reply.body = engine::ToCompactJson(engine::Json{{"currentTime", nowMs()}});
      break;
    case RouteKind::Echo:
      reply.body = engine::ToCompactJson(engine::Json{{"code", 0}, {"msg", "ok"}, {"data", std::move(data)}});
      break;
    case RouteKind::Analytics: {
      // Records are checked before Store is called, so a batch refused with 400 never reaches the
      // store.
      if (std::optional<std::string> wrong = AnalyticsStore::CheckRecords(data)) {
        return refuse(400, *wrong, std::move(reply.plainBody));
      }
      engine::Result<int> stored = analytics.Store(data);
      if (!stored) {
        // The store's own words may name its file; they go to the log only.
        return refuse(503, "the analytics store cannot take records", std::move(reply.plainBody), stored.ErrorText());
      }
      reply.body = engine::ToCompactJson(engine::Json{{"sc", "SUCCESS"}, {"m", "stored " + std::to_string(*stored)}});
      break;
    }
    case RouteKind::AdModules: {
      if (!IsAdModulesRequest(data)) return refuse(400, "malformed body");
      const engine::Bytes key = service ? service->desKey : engine::Bytes{};
      engine::Result<std::string> cipher = EncipherReply(AdModulesReply(data), key);
      if (!cipher) return refuse(500, "reply does not encipher");
      reply.body = std::move(cipher).Value();
      reply.contentType = "application/octet-stream";
      break;
    }
    case RouteKind::RemoteData: {
      // The names go in as one string, not split: "a,b" gives {"configs":"a,b"}.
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
    case RouteKind::AbTests: {
      // No value means the ids could not be read, which is the client's error (400); a failure to
      // encipher the tests found is the server's (500).
      std::optional<engine::Json> datas = AbTestDatas(abTests, request.testIds);
      if (!datas) return refuse(400, "malformed test ids");
      engine::Result<std::string> cipher = EncipherAbReply(*datas, service ? service->desKey : engine::Bytes{});
      if (!cipher) return refuse(500, "reply does not encipher");
      reply.body = std::move(cipher).Value();
      reply.contentType = "text/plain";
      break;
    }
    case RouteKind::Fixture: {
      std::optional<EncodedReply> encoded = AnswerFixture(route, service, fixtureReply);
      if (!encoded) return refuse(500, "reply does not encipher");
      // A fixture brings its own status, which replaces the 200 set above, so a fixture can also
      // play an error reply.
      reply.status = encoded->status;
      reply.body = std::move(encoded->body);
      if (!encoded->cryptoHeader.empty()) reply.headers.emplace_back("X-Crypto", encoded->cryptoHeader);
      break;
    }
    case RouteKind::Image: {
      std::optional<std::string> png = AnswerImage(route, request.target);
      if (!png) return refuse(404, "no such image");
      reply.body = std::move(*png);
      reply.contentType = "image/png";
      break;
    }
  }
  return reply;
}

}  // namespace backend
