/*
 * Decides the run's mode from the test text and the install's attribution, then stores and logs
 * it. Each InitAB call reads both inputs afresh.
 */
#include "game/flow/ab/gift_card_ab_test.h"

#include "engine/base/log.h"
#include "game/flow/ab/ab_values.h"
#include "net/core/app_face.h"

namespace {
constexpr int kNotGooglePlayOrganic = 8;
}

bool ReadCashMode(std::string_view json, std::string_view buyChannel, int userFrom) {
  std::optional<engine::Json> entry = ab_values::FirstEntry(json);
  std::optional<std::string> text = entry ? ab_values::TextOf(*entry, "switch") : std::nullopt;
  if (!text) return false;
  bool on = *text == "1";
  // The order matters: user type 8 is applied last, so it turns cash mode on even for a buy
  // channel containing "byte".
  if (buyChannel.find("byte") != std::string_view::npos) on = false;
  if (userFrom == kNotGooglePlayOrganic) on = true;
  return on;
}

void GiftCardABTest::InitAB() {
  NetLayer::IAppFace& face = NetLayer::AppFace::Instance();
  Reset0(ReadCashMode(getABData(), face.GetUtmSource(), face.GetUserFrom()));
}

void GiftCardABTest::Reset0(bool value) {
  bSwitch = value;
  engine::Log::Info(std::string("GiftCardABTest: ") + (value ? "cash mode" : "coin mode"));
}
