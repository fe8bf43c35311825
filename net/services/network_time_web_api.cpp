/*
 * Fetches the server's time and turns each unusable reply into a failure that still carries a
 * time. HandleResp records the text of a good transfer, GetUtcTime parses it into an instant, and
 * GetLocalTime builds on GetUtcTime by moving a successful instant to the device's zone. Callers
 * must look at ok before trusting the time, since a failure holds local time even when UTC was
 * asked for.
 */
#include "net/services/network_time_web_api.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/json.h"
#include "engine/base/wall_clock.h"

namespace NetLayer {
namespace {

NetworkTime LocalNowFailure() { return NetworkTime{false, DateTime{engine::WallClock::NowLocal()}}; }

// "currentTime" of a reply text: a JSON integer of milliseconds since 1970 UTC.
std::optional<std::int64_t> ReadCurrentTime(const std::string& text) {
  engine::Result<engine::Json> reply = engine::ParseJson(text);
  if (!reply || !reply->is_object()) return std::nullopt;
  auto member = reply->find("currentTime");
  if (member == reply->end() || !member->is_number_integer()) return std::nullopt;
  // An unsigned value above the signed maximum would not survive the conversion below;
  // 9223372036854775808, one past the limit, is refused here.
  if (member->is_number_unsigned() && member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return member->get<std::int64_t>();
}

}  // namespace

NetworkTimeWebApi::NetworkTimeWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row)
    : NetworkTimeWebApi(std::move(row), GameSettings::Get()) {}

NetworkTimeWebApi::NetworkTimeWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row,
                                     const GameSettings& settings)
    : ConfigWebApi(std::move(row)) {
  if (settings.EnableTestMode) m_cfg->SetPrefix(settings.NetworkTime);
}

void NetworkTimeWebApi::OnRequestSend(const WebRequest::Ptr& /*request*/, std::int64_t /*timestamp*/) {}

void NetworkTimeWebApi::PrepareBuilder(RequestBuilder& /*builder*/) {}

void NetworkTimeWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response,
                                   WebApiResult& result) {
  auto* record = dynamic_cast<NetworkTimeResponse*>(&result);
  // Returning early leaves bOK false and msg unset, which GetUtcTime reads as a failure.
  if (!record || response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  if (http.IsHttpError() || http.ResponseCode() != 200) return;
  record->bOK = true;
  record->msg = std::string(http.Text());
}

engine::Promise<NetworkTime> NetworkTimeWebApi::GetUtcTime(bool bIndicator, int timeout, bool bInterrupt) {
  RequestBuilder builder = RequestBuilder::Create(kPath, "GET");
  builder.SetIndicator(bIndicator).SetInterrupt(bInterrupt).SetSync(true).SetTimeOut(static_cast<float>(timeout));
  return Send<NetworkTimeResponse>(std::move(builder)).Then([](const NetworkTimeResponse& reply) {
    // A good status with a body that is not the expected JSON is a failure like any other.
    std::optional<std::int64_t> millis = reply.bOK && reply.msg ? ReadCurrentTime(*reply.msg) : std::nullopt;
    return millis ? NetworkTime{true, TimeUtil::ToDateTime(*millis)} : LocalNowFailure();
  });
}

engine::Promise<NetworkTime> NetworkTimeWebApi::GetLocalTime(bool bIndicator, int timeout, bool bInterrupt) {
  return GetUtcTime(bIndicator, timeout, bInterrupt).Then([](const NetworkTime& utc) {
    // A failure's time is already local, so it must not go through UtcToLocal: on a device at
    // UTC+2, 14:00 would turn into 16:00. The clock is read afresh instead.
    if (!utc.ok) return LocalNowFailure();
    return NetworkTime{true, DateTime{engine::WallClock::UtcToLocal(utc.time.millis)}};
  });
}

}  // namespace NetLayer
