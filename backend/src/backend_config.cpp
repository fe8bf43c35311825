#include "backend/src/backend_config.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "backend/src/fixture_table.h"
#include "backend/src/wire_check.h"

namespace backend {
namespace {

// Looks text up in a small table by exact, case-sensitive comparison. N is deduced from the array,
// so a Parse function gains a name by gaining a row. The error quotes the unknown text, and what
// says which setting it was meant for.
template <typename T, size_t N>
engine::Result<T> FromName(std::string_view text, const std::pair<std::string_view, T> (&names)[N],
                           std::string_view what) {
  for (const auto& [name, value] : names) {
    if (name == text) return value;
  }
  return engine::Fail("unknown " + std::string(what) + " \"" + std::string(text) + "\"");
}

engine::Result<RefusalForm> ResolveRefusal(const RefusalConfig& config) {
  if (!config.body.is_null() && !config.body.is_object() && !config.body.is_string()) {
    return engine::Fail("a refusal body must be an object or a text");
  }
  RefusalForm form{config.body, {}, nullptr, config.encoded};
  for (const auto& [status, code] : config.codes) {
    if (status == "other") {
      form.otherCode = code;
      continue;
    }
    const bool digits = status.size() == 3 && status.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || status[0] < '4' || status[0] > '5') return engine::Fail("refusal code for \"" + status + "\" is no 4xx or 5xx status");
    form.codes[std::stoi(status)] = code;
  }
  return form;
}

engine::Result<Service> ResolveService(const ServiceConfig& config) {
  auto fail = [&](const std::string& why) { return engine::Fail("service \"" + config.name + "\": " + why); };
  if (config.name.empty()) return fail("has no name");
  engine::Result<BodyForm> bodyForm = ParseBodyForm(config.bodyForm);
  if (!bodyForm) return fail(bodyForm.ErrorText());
  engine::Result<KeyForm> keyForm = ParseKeyForm(config.keyForm);
  if (!keyForm) return fail(keyForm.ErrorText());
  engine::Result<SignScheme> scheme = ParseSignScheme(config.signScheme);
  if (!scheme) return fail(scheme.ErrorText());
  engine::Result<ReplyForm> replyForm = ParseReplyForm(config.replyForm);
  if (!replyForm) return fail(replyForm.ErrorText());
  engine::Result<RefusalForm> refusal = ResolveRefusal(config.refusal);
  if (!refusal) return fail(refusal.ErrorText());
  Service service{config.name,     config.signHeader,     config.apiSecret, {},         *bodyForm,
                  config.apiKey,   config.keyParam,       config.timestampParam,        *scheme,
                  *replyForm,      config.basicAuth,      std::move(refusal).Value()};
  if (*bodyForm != BodyForm::Plain) {
    engine::Result<engine::Bytes> key = DesKeyBytes(config.desKey, *keyForm);
    if (!key) return fail(key.ErrorText());
    service.desKey = std::move(key).Value();
  }
  if ((!config.signHeader.empty() || *scheme == SignScheme::Md5Query) && config.apiSecret.empty()) {
    return fail("signs requests but has no apiSecret");
  }
  return service;
}

engine::Result<Route> ResolveRoute(const RouteConfig& config, const std::vector<Service>& services) {
  auto fail = [&](const std::string& why) {
    return engine::Fail("route " + config.method + " " + config.path + ": " + why);
  };
  if (config.path.empty() || config.path[0] != '/') return fail("the path must start with \"/\"");
  if (config.method != "GET" && config.method != "POST") return fail("the method must be GET or POST");
  engine::Result<RouteKind> kind = ParseRouteKind(config.kind);
  if (!kind) return fail(kind.ErrorText());
  engine::Result<FaultMode> fault = ParseFaultMode(config.fault);
  if (!fault) return fail(fault.ErrorText());
  Route route{config.method, config.path, *kind, -1, Fault{*fault, config.delayMs, -1}, nullptr};
  if (!config.service.empty()) {
    route.service = ServiceIndex(services, config.service);
    if (route.service < 0) return fail("unknown service \"" + config.service + "\"");
  }
  return route;
}

}  // namespace

int ServiceIndex(const std::vector<Service>& services, std::string_view name) {
  for (size_t i = 0; i < services.size(); ++i) {
    if (services[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

engine::Result<BodyForm> ParseBodyForm(std::string_view text) {
  static constexpr std::pair<std::string_view, BodyForm> kNames[] = {
      {"plain", BodyForm::Plain},
      {"raw", BodyForm::RawDes},
      {"urlsafe", BodyForm::UrlSafeDesText},
      {"base64", BodyForm::Base64DesText}};
  return FromName(text, kNames, "body form");
}

engine::Result<KeyForm> ParseKeyForm(std::string_view text) {
  static constexpr std::pair<std::string_view, KeyForm> kNames[] = {{"utf8", KeyForm::Utf8},
                                                                     {"base64", KeyForm::Base64}};
  return FromName(text, kNames, "key form");
}

engine::Result<FaultMode> ParseFaultMode(std::string_view text) {
  static constexpr std::pair<std::string_view, FaultMode> kNames[] = {{"none", FaultMode::None},
                                                                       {"drop", FaultMode::Drop},
                                                                       {"500", FaultMode::Error500},
                                                                       {"garbage", FaultMode::Garbage}};
  return FromName(text, kNames, "fault");
}

// Fixture has no name here, because a route written in the settings gets no replies table; a
// configured "fixture" is refused as unknown.
engine::Result<RouteKind> ParseRouteKind(std::string_view text) {
  static constexpr std::pair<std::string_view, RouteKind> kNames[] = {{"time", RouteKind::Time},
                                                                       {"echo", RouteKind::Echo},
                                                                       {"analytics", RouteKind::Analytics},
                                                                       {"ad_modules", RouteKind::AdModules},
                                                                       {"remote-data", RouteKind::RemoteData},
                                                                       {"ab_tests", RouteKind::AbTests},
                                                                       {"image", RouteKind::Image}};
  return FromName(text, kNames, "route kind");
}

engine::Result<SignScheme> ParseSignScheme(std::string_view text) {
  static constexpr std::pair<std::string_view, SignScheme> kNames[] = {{"hmac", SignScheme::Hmac},
                                                                        {"hmac-sent", SignScheme::HmacSent},
                                                                        {"md5-query", SignScheme::Md5Query}};
  return FromName(text, kNames, "sign scheme");
}

engine::Result<ReplyForm> ParseReplyForm(std::string_view text) {
  static constexpr std::pair<std::string_view, ReplyForm> kNames[] = {{"raw", ReplyForm::RawDes},
                                                                       {"plain", ReplyForm::Plain},
                                                                       {"quoted-base64", ReplyForm::QuotedBase64Des},
                                                                       {"crypto-header", ReplyForm::CryptoHeader},
                                                                       {"text", ReplyForm::Text}};
  return FromName(text, kNames, "reply form");
}

engine::Result<ResolvedConfig> Resolve(const BackendConfig& config, const std::string& folder) {
  if (config.port < 0 || config.port > 65535) return engine::Fail("port out of range");
  if (config.threads < 1) return engine::Fail("threads must be at least 1");
  ResolvedConfig resolved{config.host, config.port, config.threads, {}, {}, config.analyticsDb, {}, {}, {}};
  for (const auto& [id, answer] : config.abTests) {
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
      return engine::Fail("abTests: \"" + id + "\" is no test id");
    }
    auto cfgs = answer.is_object() ? answer.find("cfgs") : answer.end();
    if (cfgs == answer.end() || !cfgs->is_array()) return engine::Fail("abTests: " + id + " has no cfgs array");
    resolved.abTests[id] = answer;
  }
  for (const ServiceConfig& service : config.services) {
    engine::Result<Service> one = ResolveService(service);
    if (!one) return engine::Fail(one.ErrorText());
    resolved.services.push_back(std::move(one).Value());
  }
  for (const RouteConfig& route : config.routes) {
    engine::Result<Route> one = ResolveRoute(route, resolved.services);
    if (!one) return engine::Fail(one.ErrorText());
    resolved.routes.push_back(std::move(one).Value());
  }
  for (const FixtureSetConfig& set : config.fixtures) {
    engine::Result<std::vector<Route>> routes = LoadFixtureSet(set, resolved.services, folder);
    if (!routes) return engine::Fail(routes.ErrorText());
    for (Route& route : *routes) resolved.routes.push_back(std::move(route));
    resolved.families.emplace_back(set.prefix, ServiceIndex(resolved.services, set.service));
  }
  return resolved;
}

engine::Result<ResolvedConfig> ParseBackendConfig(std::string_view text, const std::string& folder) {
  engine::JsonProblems problems;
  engine::Result<BackendConfig> config = engine::FromJsonText<BackendConfig>(text, &problems);
  if (!config) return engine::Fail(config.ErrorText());
  // Problems refuse the text even when a config could be read from it; the first one becomes the
  // error.
  if (!problems.empty()) return engine::Fail(problems.front());
  return Resolve(*config, folder);
}

engine::Result<ResolvedConfig> LoadBackendConfig(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return engine::Fail("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  engine::Result<ResolvedConfig> config =
      ParseBackendConfig(text.str(), std::filesystem::path(path).parent_path().string());
  if (!config) return engine::Fail(path + ": " + config.ErrorText());
  return config;
}

}  // namespace backend
