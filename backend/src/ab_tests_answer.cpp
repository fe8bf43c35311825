/*
 * Answers an A/B test query: AbTestDatas picks the table entries for a comma-separated list of
 * ids, and EncipherAbReply wraps them as JSON, encrypts that with DES and encodes it as Base64.
 */
#include "backend/src/ab_tests_answer.h"

#include <vector>

#include "engine/base/base64.h"
#include "engine/base/cipher.h"

namespace backend {
namespace {

constexpr size_t kMostIds = 64;

// "7,12" gives "7" and "12". One bad id refuses the whole list, and so does an empty one, as in
// "7," or an empty sid.
std::optional<std::vector<std::string>> SplitIds(std::string_view sid) {
  std::vector<std::string> ids;
  while (true) {
    const size_t comma = sid.find(',');
    std::string_view id = sid.substr(0, comma);
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    ids.emplace_back(id);
    if (ids.size() > kMostIds) return std::nullopt;
    if (comma == std::string_view::npos) return ids;
    sid.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<engine::Json> AbTestDatas(const AbTestTable& table, std::string_view sid) {
  std::optional<std::vector<std::string>> ids = SplitIds(sid);
  if (!ids) return std::nullopt;
  engine::Json datas = engine::Json::object();
  for (const std::string& id : *ids) {
    auto answer = table.find(id);
    if (answer == table.end()) continue;
    // The key depends on how many ids were asked for, not found: "7" answers under "infos", "7,12"
    // under "infos_7" and "infos_12". Unknown ids are left out.
    datas[ids->size() < 2 ? std::string("infos") : "infos_" + id] = answer->second;
  }
  return datas;
}

engine::Result<std::string> EncipherAbReply(const engine::Json& datas, engine::BytesView key) {
  const std::string text = engine::ToCompactJson(engine::Json{{"success", true}, {"datas", datas}});
  engine::Result<engine::Bytes> cipher = engine::DesEcbEncrypt(engine::AsBytes(text), key);
  if (!cipher) return engine::Fail(cipher.ErrorText());
  return engine::Base64Encode(*cipher);
}

}  // namespace backend
