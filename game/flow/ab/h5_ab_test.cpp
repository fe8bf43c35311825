/*
 * Reads a test text into H5Values, falling back to the defaults when a required member is missing
 * or the level is no whole number, and answers whether the entry, its popup and its three video
 * replacements are on. Those answers also need the cash mode held by GiftCardABTest, so asking for
 * one may trigger that record's own first reading.
 */
#include "game/flow/ab/h5_ab_test.h"

#include <charconv>
#include <climits>

#include "game/flow/ab/ab_values.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "net/services/ab_value_range.h"

namespace {

// The whole text has to be the number: "12" gives 12, while "12a", an empty text or a number too
// large for int gives none.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<H5Values> Read(std::string_view json) {
  std::optional<engine::Json> entry = ab_values::FirstEntry(json);
  if (!entry) return std::nullopt;
  using ab_values::IsOn;
  using ab_values::TextOf;
  std::optional<std::string> staticSwitch = TextOf(*entry, "ent_static_switch");
  std::optional<std::string> link = TextOf(*entry, "static_link");
  std::optional<std::string> popupSwitch = TextOf(*entry, "ent_popup_switch");
  std::optional<std::string> popupLink = TextOf(*entry, "popup_link");
  if (!staticSwitch || !link || !popupSwitch || !popupLink) return std::nullopt;
  H5Values values;
  values.bSwitch = IsOn(staticSwitch) && !link->empty();
  values.link = *link;
  values.popup_Switch = IsOn(popupSwitch) && !popupLink->empty();
  values.popup_Link = *popupLink;
  values.level = 0;
  // Without a level the value stays 0. A text such as "x" discards the whole entry, while "-2"
  // only falls back to the default level.
  if (std::optional<std::string> level = TextOf(*entry, "level")) {
    std::optional<int> parsed = ParseInt(*level);
    if (!parsed) return std::nullopt;
    values.level = NetLayer::ValueInRange(*parsed, 0, INT_MAX, H5Values{}.level, "1407.level");
  }
  values.video_replace_1 = IsOn(TextOf(*entry, "video_replace_1"));
  values.video_replace_2 = IsOn(TextOf(*entry, "video_replace_2"));
  values.video_replace_3 = IsOn(TextOf(*entry, "video_replace_3"));
  if (std::optional<std::string> videoLink = TextOf(*entry, "video_replace_link")) {
    values.video_replace_link = *videoLink;
    // Has to follow the three reads above, since a link that is present but empty overrides their
    // switches; an absent link leaves them as read.
    if (videoLink->empty()) values.video_replace_1 = values.video_replace_2 = values.video_replace_3 = false;
  }
  return values;
}

bool CashMode() { return GiftCardABTest::Instance().bSwitch; }

}  // namespace

H5Values ReadH5Values(std::string_view json) { return Read(json).value_or(H5Values{}); }

bool H5ABTest::IsSwitch() const { return CashMode() && bSwitch; }

bool H5ABTest::IsPopupSwitch() const { return IsSwitch() && popup_Switch; }

bool H5ABTest::IsVideoSwitch(int i) const {
  if (!IsSwitch()) return false;
  switch (i) {
    case 1: return video_replace_1;
    case 2: return video_replace_2;
    case 3: return video_replace_3;
    default: return false;
  }
}
