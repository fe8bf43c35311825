// The reply steps of the further server clients, one table, each fed the same reply: the two game
// servers' envelope (and the login record mapped from it), the account and payment envelope, the
// lottery, subscription-report, review-state, version, Granary and IP-check replies, and the
// envelope helpers they share. Any reply must end in a record, never a throw or a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/log.h"
#include "fuzz/reply_input.h"
#include "net/core/request_builder.h"
#include "net/services/common_response.h"
#include "net_extra/coinmere/game_web_api.h"
#include "net_extra/common/reply_reading.h"
#include "net_extra/logic/account_web_api.h"
#include "net_extra/logic/lottery_web_api.h"
#include "net_extra/payment/pay_gateway_web_api.h"
#include "net_extra/payment/subscription_report_web_api.h"
#include "net_extra/reefhall/reefhall_web_api.h"
#include "net_extra/review/review_clients.h"

namespace {

using namespace NetLayer;

std::shared_ptr<Network::Config::ServerPrefixCfg> Row() {
  auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
  row->SetPrefix("http://127.0.0.1").SetApiKey("key").SetApiSecret("secret").SetDesKey("8bytekey").SetSignKey("sign");
  return row;
}

template <typename Record>
Record Read(BaseWebApi& api, const std::uint8_t* data, size_t size) {
  static const RequestBuilder builder = RequestBuilder::Create("/api/v1/fuzz", "POST");
  Record record;
  record.srcResponse = fuzz::ReplyOf(data, size, api.DesKey());
  api.HandleResp(builder, record.srcResponse, record);
  return record;
}

struct Clients {
  Coinmere::GameWebApi coinmere{Row()};
  Reefhall::GameWebApi reefhall{Row()};
  Logic::AccountWebApi account{Logic::AccountCfg{Row()}};
  Logic::LotteryWebApi lottery{Row()};
  Payment::PayGatewayWebApi payGateway{Row(), "account"};
  Scripts::PaymentGateway::SubscriptionReportWebApi subscription{Row(), "account"};
  ReviewStateWebApi reviewState{Row()};
  VersionWebApi version{Row()};
  GranaryWebApi granary{Row()};
  IPBelongWebApi ipBelong{Row()};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static Clients clients;
  const Coinmere::GameResponse coinmere = Read<Coinmere::GameResponse>(clients.coinmere, data, size);
  (void)Extra::ReplyAs<Coinmere::LoginInfo>(coinmere);
  const Reefhall::GameResponse reefhall = Read<Reefhall::GameResponse>(clients.reefhall, data, size);
  (void)Extra::ReplyMember<Reefhall::LoginInfo>(reefhall, "data");
  (void)Read<Logic::AccountResponse>(clients.account, data, size);
  const Logic::LotteryResponse lottery = Read<Logic::LotteryResponse>(clients.lottery, data, size);
  (void)Extra::ObjectAs<Logic::UserInfoResponse>(lottery.data);
  (void)Read<Payment::PayGatewayResponse>(clients.payGateway, data, size);
  (void)Read<Scripts::PaymentGateway::SubscriptionReportResponse>(clients.subscription, data, size);
  (void)Read<CommonResponse>(clients.reviewState, data, size);
  (void)Read<VersionResponse>(clients.version, data, size);
  (void)Read<GranaryResponse>(clients.granary, data, size);
  (void)Read<IPBelongResponse>(clients.ipBelong, data, size);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<engine::Json> object = Extra::ParseObject(text)) (void)Extra::LongMember(*object, "timestamp");
  (void)Extra::DecodeQuotedDes(text, clients.lottery.DesKey());
  return 0;
}
