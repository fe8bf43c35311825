#include "net/services/network_time_web_api.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"

namespace NetLayer {
namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// The day this file was compiled, from the compiler's "Mmm dd yyyy", as UTC milliseconds.
constexpr std::int64_t BuildDay() {
  constexpr std::string_view date = __DATE__;
  constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const auto digit = [&](size_t at) { return date[at] == ' ' ? 0 : date[at] - '0'; };
  const auto month = static_cast<unsigned>(months.find(date.substr(0, 3)) / 3 + 1);
  const auto day = static_cast<unsigned>(digit(4) * 10 + digit(5));
  const int year = digit(7) * 1000 + digit(8) * 100 + digit(9) * 10 + digit(10);
  const std::chrono::sys_days civil{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return civil.time_since_epoch().count() * kDayMs;
}

NetworkTime LocalNowFailure() { return NetworkTime{false, DateTime{engine::WallClock::NowLocal()}}; }

}  // namespace

std::optional<std::int64_t> NetworkTimeWebApi::ReadCurrentTime(std::string_view text) {
  engine::Result<engine::Json> reply = engine::ParseJson(text);
  if (!reply || !reply->is_object()) return std::nullopt;
  auto member = reply->find("currentTime");
  if (member == reply->end() || !member->is_number_integer()) return std::nullopt;
  if (member->is_number_unsigned() && member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  const std::int64_t millis = member->get<std::int64_t>();
  // A clock set to 1970 or to a far future would count play days and time-outs from it.
  if (millis < NetworkTimeWebApi::EarliestPlausibleTime() || millis > NetworkTimeWebApi::LatestPlausibleTime()) {
    engine::Log::Warning("NetworkTimeWebApi: the server's time " + std::to_string(millis) + " ms is not plausible");
    return std::nullopt;
  }
  return millis;
}

std::int64_t NetworkTimeWebApi::EarliestPlausibleTime() { return BuildDay() - kDayMs; }

std::int64_t NetworkTimeWebApi::LatestPlausibleTime() { return BuildDay() + 36525 * kDayMs; }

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
