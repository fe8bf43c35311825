#pragma once
// The stand-in's settings: where it listens, the services whose keys it holds and the routes it
// answers. The file is backend/config/backend.json; its keys are secrets and are never logged.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "engine/base/result.h"

namespace backend {

/// How a service's clients encipher a request body.
enum class BodyForm { Plain, RawDes, UrlSafeDesText, Base64DesText };
/// How a service's DES key text becomes its 8 key bytes.
enum class KeyForm { Utf8, Base64 };
/// What a route answers instead of its normal reply.
enum class FaultMode { None, Drop, Error500, Garbage };
/// What a route does.
enum class RouteKind { Time, Echo, Analytics, AdModules, RemoteData, AbTests, Fixture, Image };
/// What a service's signature covers.
enum class SignScheme {
  /// HMAC-SHA256 over method, path, query and the plain body.
  Hmac,
  /// The same over the body text as it was sent (the Base64 text of its ciphertext).
  HmacSent,
  /// MD5 of key, seconds and secret in the query's "sign", beside "id" and "ts".
  Md5Query,
};
/// How a fixture route writes a 200 reply; refusals and other statuses are always plain JSON.
enum class ReplyForm {
  /// The raw DES ciphertext of the JSON text.
  RawDes,
  Plain,
  /// Standard Base64 of the DES ciphertext inside double quotes.
  QuotedBase64Des,
  /// Raw DES ciphertext with the reply header "X-Crypto: des".
  CryptoHeader,
  /// The reply value as bare text (a number stays its digits).
  Text,
};

/// How a service words a refusal, as written in the file.
struct RefusalConfig {
  /// A JSON template in which the texts "{code}", "{msg}" and "{now}" stand for the service's code
  /// for the HTTP status, the reason and the server's clock in milliseconds; null for
  /// {"code": status, "msg": reason}.
  engine::Json body;
  /// The service's code by HTTP status ("401"), "other" for any status not named; without either,
  /// the status itself.
  std::map<std::string, engine::Json> codes;
  /// Written in the service's reply form, for clients that decode every reply whatever its status.
  bool encoded = false;
  BRIMFUL_JSON_FIELDS(RefusalConfig, body, codes, encoded)
};

/// One service as written in the file.
struct ServiceConfig {
  std::string name;
  /// Header that carries the request signature; empty means the service's requests are unsigned.
  std::string signHeader;
  std::string apiSecret;
  std::string desKey;
  std::string keyForm = "utf8";
  std::string bodyForm = "raw";
  /// When set, the query member keyParam must carry this key; with keyParam empty it travels in
  /// the path instead (the analytics routes).
  std::string apiKey;
  std::string keyParam = "api_key";
  /// When set, the query member a signed request's send time must travel in.
  std::string timestampParam;
  std::string signScheme = "hmac";
  std::string replyForm = "raw";
  /// When set, "Authorization" must be the Basic header of this "user:password" text.
  std::string basicAuth;
  RefusalConfig refusal;
  BRIMFUL_JSON_FIELDS(ServiceConfig, name, signHeader, apiSecret, desKey, keyForm, bodyForm, apiKey, keyParam,
                      timestampParam, signScheme, replyForm, basicAuth, refusal)
};

/// A server family answered from a fixture table: its routes and replies in `file` (relative to the
/// config file's folder), each route's path under `prefix`, all checked with `service`'s keys.
struct FixtureSetConfig {
  std::string service;
  std::string prefix;
  std::string file;
  BRIMFUL_JSON_FIELDS(FixtureSetConfig, service, prefix, file)
};

/// One route as written in the file: method and exact path, the service whose keys check it, what it
/// does, and a fault that stays in force until a test hook changes it.
struct RouteConfig {
  std::string method = "GET";
  std::string path;
  std::string service;
  std::string kind;
  std::string fault = "none";
  int delayMs = 0;
  BRIMFUL_JSON_FIELDS(RouteConfig, method, path, service, kind, fault, delayMs)
};

struct BackendConfig {
  std::string host = "127.0.0.1";
  int port = 8620;
  /// Worker threads; a connection holds one only while a request that has fully arrived is answered.
  int threads = 32;
  std::vector<ServiceConfig> services;
  std::vector<RouteConfig> routes;
  /// The analytics database file; a relative path counts from the stand-in's data folder (its
  /// working folder unless it is given one), and empty keeps the records in memory.
  std::string analyticsDb;
  /// The A/B test centre's answers by test id (decimal text): each {"abtest_id", "cfgs": [...]}.
  std::map<std::string, engine::Json> abTests;
  std::vector<FixtureSetConfig> fixtures;
  BRIMFUL_JSON_FIELDS(BackendConfig, host, port, threads, services, routes, analyticsDb, abTests, fixtures)
};

/// A fault as the server applies it.
struct Fault {
  FaultMode mode = FaultMode::None;
  int delayMs = 0;
  /// How many requests it still applies to; -1 means every one.
  int times = -1;
};

/// A refusal's wording as the server applies it (RefusalConfig).
struct RefusalForm {
  engine::Json body;
  std::map<int, engine::Json> codes;
  /// The code of any status not in `codes`; null for the status itself.
  engine::Json otherCode;
  bool encoded = false;
};

/// A service with its keys ready for use.
struct Service {
  std::string name;
  std::string signHeader;
  std::string apiSecret;
  engine::Bytes desKey;
  BodyForm bodyForm = BodyForm::RawDes;
  std::string apiKey;
  std::string keyParam = "api_key";
  std::string timestampParam;
  SignScheme signScheme = SignScheme::Hmac;
  ReplyForm replyForm = ReplyForm::RawDes;
  std::string basicAuth;
  RefusalForm refusal;
};

/// One canned reply of a fixture route: its status and JSON body.
struct FixtureReply {
  int status = 200;
  engine::Json body;
};

/// A fixture route's replies by name; `first` names the one given unless a test hook picks another.
struct FixtureReplies {
  std::string first;
  std::map<std::string, FixtureReply> byName;
};

/// A route ready for use.
struct Route {
  std::string method;
  std::string path;
  RouteKind kind = RouteKind::Echo;
  /// Index into the resolved services; -1 for a route that checks nothing.
  int service = -1;
  Fault fault;
  /// A fixture route's replies; null for other kinds.
  std::shared_ptr<const FixtureReplies> replies;
};

/// What one connection may cost the server (README, "The local backend"); tests shorten them.
struct ConnectionLimits {
  /// How long a connection may wait for its next request.
  std::chrono::milliseconds idle{2000};
  /// How long one request may take to arrive, from its first byte to its last.
  std::chrono::milliseconds request{5000};
  /// How long one write of the reply may wait for the client to take it.
  std::chrono::milliseconds write{5000};
  /// Bytes of the request line and headers together, and how many headers.
  std::size_t headerBytes = 16 * 1024;
  std::size_t headerCount = 64;
  /// Body bytes: far above the analytics uploader's largest batch of fifty records.
  std::size_t bodyBytes = 1024 * 1024;
  std::size_t requestsPerConnection = 1000;
};

/// The whole configuration, checked and resolved.
struct ResolvedConfig {
  std::string host;
  int port = 0;
  int threads = 0;
  std::vector<Service> services;
  std::vector<Route> routes;
  std::string analyticsDb;
  std::map<std::string, engine::Json> abTests;
  ConnectionLimits limits;
  /// The fixture families' path prefixes with their services, so a path no route answers is still
  /// refused in its family's words.
  std::vector<std::pair<std::string, int>> families;
};

/// The index of the service with this name; -1 when there is none.
int ServiceIndex(const std::vector<Service>& services, std::string_view name);

engine::Result<BodyForm> ParseBodyForm(std::string_view text);
engine::Result<KeyForm> ParseKeyForm(std::string_view text);
engine::Result<FaultMode> ParseFaultMode(std::string_view text);
engine::Result<RouteKind> ParseRouteKind(std::string_view text);
engine::Result<SignScheme> ParseSignScheme(std::string_view text);
engine::Result<ReplyForm> ParseReplyForm(std::string_view text);

/// Checks every service and route and reads the fixture tables (from `folder`); the error names the
/// first entry that is wrong.
engine::Result<ResolvedConfig> Resolve(const BackendConfig& config, const std::string& folder = {});
/// Reads, checks and resolves a configuration text; fixture files count from `folder`.
engine::Result<ResolvedConfig> ParseBackendConfig(std::string_view text, const std::string& folder = {});
/// Reads, checks and resolves a configuration file.
engine::Result<ResolvedConfig> LoadBackendConfig(const std::string& path);

}  // namespace backend
