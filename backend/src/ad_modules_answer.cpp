/*
 * Builds the reply for one virtual id as JSON and enciphers its compact text with DES.
 * IsAdModulesRequest has to accept the body first, since AdModulesReply reads virtual_id without
 * looking whether it is there. EncipherReply hands a cipher failure back as an error result.
 */
#include "backend/src/ad_modules_answer.h"

#include "engine/base/cipher.h"

#include <cstdint>
#include <limits>

namespace backend {
namespace {

// Module ids are id * 10 + 1 and + 2; larger ids would overflow them.
constexpr std::int64_t kLargestVirtualId = (std::numeric_limits<std::int64_t>::max() - 2) / 10;

engine::Json Module(std::int64_t moduleId, const std::string& adId, int source, int type, int sort) {
  return engine::Json{{"module_id", moduleId}, {"name", adId}, {"ad_id", adId}, {"ad_source", source},
                      {"ad_type", type},       {"sort", sort}};
}

}  // namespace

bool IsAdModulesRequest(const engine::Json& requestBody) {
  if (!requestBody.is_object()) return false;
  auto device = requestBody.find("device");
  auto id = requestBody.find("virtual_id");
  // Holds for signed and unsigned numbers alike, so a value above the int64 range passes here and
  // AdModulesReply deals with it.
  return device != requestBody.end() && device->is_object() && id != requestBody.end() && id->is_number_integer();
}

engine::Json AdModulesReply(const engine::Json& requestBody) {
  const engine::Json& virtualId = requestBody["virtual_id"];
  // Compared in the number's own type, since an unsigned value read as int64 first could wrap to
  // another id. An id that is too large becomes -1 and gets the 1001 reply.
  const bool fits = virtualId.is_number_unsigned() ? virtualId.get<std::uint64_t>() <= kLargestVirtualId
                                                   : virtualId.get<std::int64_t>() <= kLargestVirtualId;
  const std::int64_t id = fits ? virtualId.get<std::int64_t>() : -1;
  if (id < 0) return engine::Json{{"error_code", 1001}, {"error_message", "unknown virtual id"}, {"data", nullptr}};
  engine::Json modules = engine::Json::array();
  if (id > 0) {
    const std::string name = std::to_string(id);
    constexpr int kRewardVideo = 4;
    // Id 7 gives module 71 named "max-7" and module 72 named "is-7".
    modules.push_back(Module(id * 10 + 1, "max-" + name, 50, kRewardVideo, 1));
    modules.push_back(Module(id * 10 + 2, "is-" + name, 37, kRewardVideo, 2));
  }
  // Copied before modules is moved into the reply below; id 0 gives an empty object beside an
  // empty array.
  engine::Json primary = modules.empty() ? engine::Json::object() : modules.front();
  engine::Json reply{{"error_code", 0},
                     {"error_message", "ok"},
                     {"data", {{"p_module", std::move(primary)}, {"c_module", std::move(modules)}}}};
  if (id == kNoErrorCode) reply.erase("error_code");
  if (id == kNullData) reply["data"] = nullptr;
  if (id == kNoData) reply.erase("data");
  return reply;
}

engine::Result<std::string> EncipherReply(const engine::Json& reply, engine::BytesView key) {
  engine::Result<engine::Bytes> cipher = engine::DesEcbEncrypt(engine::AsBytes(engine::ToCompactJson(reply)), key);
  if (!cipher) return engine::Fail(cipher.ErrorText());
  return engine::ToText(*cipher);
}

}  // namespace backend
