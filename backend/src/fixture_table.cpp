#include "backend/src/fixture_table.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/base/json_record.h"

namespace backend {
namespace {

// One reply as the JSON spells it: the name later becomes the key in FixtureReplies, while status
// and body go into a FixtureReply.
struct FixtureReplyConfig {
  std::string name;
  int status = 200;
  engine::Json body;
  BRIMFUL_JSON_FIELDS(FixtureReplyConfig, name, status, body)
};

struct FixtureRouteConfig {
  std::string method;
  std::string path;
  std::vector<FixtureReplyConfig> replies;
  BRIMFUL_JSON_FIELDS(FixtureRouteConfig, method, path, replies)
};

struct FixtureFile {
  std::vector<FixtureRouteConfig> routes;
  BRIMFUL_JSON_FIELDS(FixtureFile, routes)
};

engine::Result<std::string> ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return engine::Fail("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

engine::Result<std::vector<Route>> LoadFixtureSet(const FixtureSetConfig& set, const std::vector<Service>& services,
                                                  const std::string& folder) {
  auto fail = [&](const std::string& why) { return engine::Fail("fixtures " + set.file + ": " + why); };
  const int service = ServiceIndex(services, set.service);
  if (service < 0) return fail("unknown service \"" + set.service + "\"");
  std::filesystem::path file = set.file;
  if (file.is_relative() && !folder.empty()) file = std::filesystem::path(folder) / file;
  engine::Result<std::string> text = ReadText(file.string());
  if (!text) return fail(text.ErrorText());
  engine::JsonProblems problems;
  engine::Result<FixtureFile> table = engine::FromJsonText<FixtureFile>(*text, &problems);
  if (!table) return fail(table.ErrorText());
  if (!problems.empty()) return fail(problems.front());

  std::vector<Route> routes;
  for (const FixtureRouteConfig& entry : table->routes) {
    const std::string where = entry.method + " " + entry.path;
    if (entry.method != "GET" && entry.method != "POST") return fail(where + ": the method must be GET or POST");
    if (entry.path.empty() || entry.path[0] != '/') return fail(where + ": the path must start with \"/\"");
    if (entry.replies.empty()) return fail(where + ": no replies");
    auto replies = std::make_shared<FixtureReplies>();
    replies->first = entry.replies.front().name;
    for (const FixtureReplyConfig& reply : entry.replies) {
      if (reply.name.empty() || reply.body.is_null()) return fail(where + ": a reply needs a name and a body");
      if (!replies->byName.emplace(reply.name, FixtureReply{reply.status, reply.body}).second) {
        return fail(where + ": reply \"" + reply.name + "\" twice");
      }
    }
    Route route{entry.method, set.prefix + entry.path, RouteKind::Fixture, service, Fault{}, std::move(replies)};
    routes.push_back(std::move(route));
  }
  return routes;
}

}  // namespace backend
