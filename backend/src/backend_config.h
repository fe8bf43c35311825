#pragma once
// The stand-in's settings: where it listens, the services whose keys it holds and the routes it
// answers. The file is backend/config/backend.json; its keys are secrets and are never logged.
#include <map>
#include <string>
#include <string_view>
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
enum class RouteKind { Time, Echo, Analytics, AdModules, RemoteData, AbTests };

/// One service as written in the file.
struct ServiceConfig {
  std::string name;
  /// Header that carries the request signature; empty means the service's requests are unsigned.
  std::string signHeader;
  std::string apiSecret;
  std::string desKey;
  std::string keyForm = "utf8";
  std::string bodyForm = "raw";
  BRIMFUL_JSON_FIELDS(ServiceConfig, name, signHeader, apiSecret, desKey, keyForm, bodyForm)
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
  /// Worker threads; each open keep-alive connection holds one.
  int threads = 32;
  std::vector<ServiceConfig> services;
  std::vector<RouteConfig> routes;
  /// The analytics database file; relative paths count from the config file's folder, and empty
  /// keeps the records in memory.
  std::string analyticsDb;
  /// The A/B test centre's answers by test id (decimal text): each {"abtest_id", "cfgs": [...]}.
  std::map<std::string, engine::Json> abTests;
  BRIMFUL_JSON_FIELDS(BackendConfig, host, port, threads, services, routes, analyticsDb, abTests)
};

/// A fault as the server applies it.
struct Fault {
  FaultMode mode = FaultMode::None;
  int delayMs = 0;
  /// How many requests it still applies to; -1 means every one.
  int times = -1;
};

/// A service with its keys ready for use.
struct Service {
  std::string name;
  std::string signHeader;
  std::string apiSecret;
  engine::Bytes desKey;
  BodyForm bodyForm = BodyForm::RawDes;
};

/// A route ready for use.
struct Route {
  std::string method;
  std::string path;
  RouteKind kind = RouteKind::Echo;
  /// Index into the resolved services; -1 for a route that checks nothing.
  int service = -1;
  Fault fault;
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
};

engine::Result<BodyForm> ParseBodyForm(std::string_view text);
engine::Result<KeyForm> ParseKeyForm(std::string_view text);
engine::Result<FaultMode> ParseFaultMode(std::string_view text);
engine::Result<RouteKind> ParseRouteKind(std::string_view text);

/// Checks every service and route; the error names the first entry that is wrong.
engine::Result<ResolvedConfig> Resolve(const BackendConfig& config);
/// Reads, checks and resolves a configuration text.
engine::Result<ResolvedConfig> ParseBackendConfig(std::string_view text);
/// Reads, checks and resolves a configuration file.
engine::Result<ResolvedConfig> LoadBackendConfig(const std::string& path);

}  // namespace backend
