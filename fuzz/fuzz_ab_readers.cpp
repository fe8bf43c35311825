// The readers of A/B test texts, one table, each fed the same text: test 772's records and the
// choice among them, the interstitial pacing (657), the offer-wall values (1407), the cash mode
// (728), the prize unlock (638), the shared value helpers and the A/B centre's 772 summary. Each
// must give its values or its defaults for any text; the values read stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/flow/ab/ab_values.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "net/services/ab_test_center_web_api.h"
#include "sdk/ads/ab772.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::vector<KilnSDK::Ad::AB772> records = KilnSDK::Ad::AB772::ParseList(text);
  for (const KilnSDK::Ad::AB772& record : records) {
    for (const KilnSDK::Ad::AdConfig& entry : record.ad_config) Check(entry.ad_finish_show >= 0 && entry.ad_split >= 0);
  }
  (void)KilnSDK::Ad::AB772::Choose(records, text.substr(0, 16));

  if (std::optional<AdPacingLists> lists = ReadAdPacing(text)) {
    for (int split : lists->ad_split) Check(split >= 0);
    for (int calls : lists->ad_condition) Check(calls >= 0);
  }
  Check(ReadH5Values(text).level >= 0);
  (void)ReadCashMode(text, text.substr(0, 8), size > 0 ? data[0] % 10 : 0);
  const PrizeUnlockValues prize = ReadPrizeUnlockValues(text);
  Check(prize.Limit >= 0 && prize.Limit <= 100 && prize.Duration >= 1);

  if (std::optional<engine::Json> entry = ab_values::FirstEntry(text)) {
    (void)ab_values::TextOf(*entry, "switch");
    (void)ab_values::IntegerOf(*entry, "subscribe_style");
  }
  if (engine::Result<engine::Json> answer = engine::ParseJson(text)) (void)NetLayer::Summary772(*answer, "fb");
  return 0;
}
