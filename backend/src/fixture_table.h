#pragma once
// Fixture tables: a server family's routes with their canned replies, read from one JSON file
//   {"routes": [{"method": "POST", "path": "/api/v1/user/login",
//                "replies": [{"name": "ok", "status": 200, "body": {...}}, ...]}]}
// The first reply of a route is the one given unless a test hook names another.
#include <string>
#include <vector>

#include "backend/src/backend_config.h"
#include "engine/base/result.h"

namespace backend {

/// The set's routes, each path under the set's prefix and checked with the set's service. A file
/// that cannot be read, a route without replies or a reply without a name or body is an error.
engine::Result<std::vector<Route>> LoadFixtureSet(const FixtureSetConfig& set, const std::vector<Service>& services,
                                                  const std::string& folder);

}  // namespace backend
