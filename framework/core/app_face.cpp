/*
 * Answers the face's calls without any platform service: banner and analytics calls do nothing, a
 * video request succeeds at once, the language is fixed, and message texts come from the config
 * table.
 */
#include "framework/core/app_face.h"

#include "framework/core/config_mgr.h"

namespace Common {

void AppFace::WatchVideo(std::function<void(bool)> callback, const std::string& /*tab*/,
                         const std::string& /*statisticsObject*/) {
  // Runs before WatchVideo returns, so the caller must be ready for it; an empty std::function
  // would throw if called.
  if (callback) callback(true);
}

void AppFace::ShowBanner(bool /*show*/) {}

void AppFace::Upload(const std::string& /*operationCode*/, const std::string& /*entrance*/,
                     const std::string& /*tab*/, const std::string& /*remark*/,
                     const std::string& /*statisticsObject*/) {}

std::string AppFace::GetLanguageMessage(const std::string& key) {
  const MessageCfg* row = ConfigMgr::Instance().GetMessageCfg(key);
  return row ? row->Message() : std::string();
}

std::string AppFace::GetLanguage() { return "English"; }

void AppFace::UploadFB(const std::string& /*name*/,
                       const std::vector<std::pair<std::string, std::string>>& /*parameters*/) {}

}  // namespace Common
