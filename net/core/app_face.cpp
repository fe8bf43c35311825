/*
 * Gives the network layer neutral answers: display and record calls do nothing, the retry question
 * returns an already resolved promise, and the attribution values are constants. The user id and
 * app id are instead worked out when asked for.
 */
#include "net/core/app_face.h"

#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/digest.h"
#include "framework/core/game_settings.h"
#include "framework/core/kiln2_platform.h"

namespace NetLayer {

void AppFace::ShowIndicator(bool /*display*/) {}

engine::Promise<RetryResult> AppFace::OpenInterrupt(const RetryContext& /*context*/) {
  return engine::Promise<RetryResult>::Resolved(RetryResult{});
}

void AppFace::Upload(const std::string& /*operationCode*/, const std::string& /*entrance*/,
                     const std::string& /*tab*/, const std::string& /*remark*/,
                     const std::string& /*statisticsObject*/) {}

std::string AppFace::GetUtmSource() { return "default"; }

int AppFace::GetUserFrom() { return -1; }

std::string AppFace::GetCampaign() { return "unknow"; }

std::string AppFace::GetUserId() { return Kiln2Platform::GetDeviceId(); }

// Hashes the seed's bytes, so changing the seed changes the app id.
std::string AppFace::GetAppID() { return engine::Md5Hex(engine::AsBytes(GameSettings::Get().AppIdSeed)); }

}  // namespace NetLayer
