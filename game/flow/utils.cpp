/*
 * Gathers stateless helpers for event uploads, time texts, weighted draws, pointer hits and
 * colours. The time texts share one split of a span into clock parts, and the random draw feeds a
 * version that takes the drawn number, so the same input gives the same index. Helpers that depend
 * on an uploader, host or event system do nothing or return an empty result when there is none.
 */
#include "game/flow/utils.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/time_mgr.h"
#include "host/host.h"
#include "host/sdk/firebase_sdk.h"
#include "net/services/osprey_uploader.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace {

// A span of seconds split as a clock shows it; every part carries the span's sign.
struct Span {
  std::int64_t days, hours, minutes, seconds;
};

Span Split(double timeValue) {
  // Rounding to milliseconds first absorbs floating-point error; the division then drops the rest.
  // 59.9996 becomes 60 seconds, 59.9994 stays 59.
  const std::int64_t millis = std::llround(timeValue * 1000.0);
  const std::int64_t total = millis / 1000;
  // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
  return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

std::string RemoveAll(std::string text, std::string_view part) {
  // `part` must not be empty: an empty match erases nothing and the loop would not end.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

void Utils::Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
                   const std::string& remark, const std::string& statisticsObject) {
  if (NetLayer::OspreyUploader* uploader = NetLayer::OspreyUploader::Instance()) {
    uploader->Upload103(operationCode, statisticsObject, "", entrance, "1", tab, remark, "");
  }
}

void Utils::UploadAf(const std::string& parameterNam) {
  AppsFlyerSDK::AppsFlyerMgr::SendEvent(parameterNam, std::nullopt);
  if (host::Host* phone = host::Host::Current()) phone->firebase().LogEvent(parameterNam);
}

std::string Utils::GetTimeText(double timeValue) {
  const Span span = Split(timeValue);
  if (span.days <= 0 && span.hours <= 0) return engine::Format("{0:D2}:{1:D2}", span.minutes, span.seconds);
  // Days are folded into the hours, so 90061 seconds read "25:01:01"; 3599 still takes the short
  // form, "59:59".
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", span.days * 24 + span.hours, span.minutes, span.seconds);
}

std::string Utils::GetTimeText_sym(double timeValue) {
  const Span span = Split(timeValue);
  // Leading units are dropped while they are zero: 5 gives "05s", 65 gives "01m:05s", and 3605
  // gives "01h:00m:05s".
  if (span.days <= 0 && span.hours <= 0 && span.minutes <= 0) return engine::Format("{0:D2}s", span.seconds);
  if (span.days <= 0 && span.hours <= 0) return engine::Format("{0:D2}m:{1:D2}s", span.minutes, span.seconds);
  return engine::Format("{0:D2}h:{1:D2}m:{2:D2}s", span.days * 24 + span.hours, span.minutes, span.seconds);
}

std::string Utils::GetNowDateDayString() {
  return engine::FormatDate(engine::WallClock::LocalToUtc(TimeMgr::Instance().NowTime().millis));
}

std::int64_t Utils::ToSecond(DateTime dateTime) { return dateTime.millis / 1000; }

int Utils::RandomByWeight(const std::vector<int>& weights) {
  return RandomByWeight(weights, engine::Random::Shared().Value());
}

// Walks the running sum until it passes the scaled draw. Weights 1, 3, 6 with a draw of 0.35 give
// 3.5; the sums 1 and 4 pass it at index 1. Weights should not be negative, or the sum would no
// longer rise.
int Utils::RandomByWeight(const std::vector<int>& weights, float unitDraw) {
  int total = 0;
  for (int weight : weights) total += weight;
  const float draw = unitDraw * static_cast<float>(total);
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // The comparison is strict so that a zero weight is not chosen on a draw of 0.
    if (static_cast<float>(sum) > draw) return static_cast<int>(i);
  }
  // Reached when the draw equals the total, as with a draw of 1 or all-zero weights, and gives the
  // last index; an empty list gives -1.
  return static_cast<int>(weights.size()) - 1;
}

std::vector<engine::RaycastResult> Utils::IsPointerOverUI(glm::vec2 mousePosition) {
  std::vector<engine::RaycastResult> hits;
  if (engine::EventSystem* events = engine::EventSystem::current()) events->RaycastAll(mousePosition, hits);
  return hits;
}

void Utils::OpenComment() { Kiln2Platform::OpenComment(); }

std::optional<engine::Color> Utils::HexToColor(const std::string& hex) {
  // Both marks are removed wherever they stand, but an upper-case "0X" is not.
  const std::string digits = RemoveAll(RemoveAll(hex, "0x"), "#");
  std::optional<engine::Color> colour;
  if (digits.size() >= 6) {
    // Eight digits are used whole; with seven, or more than eight, only the first six count.
    const size_t used = digits.size() == 8 ? 8 : 6;
    std::u16string html = u"#";
    // Bytes past ASCII widen to units that are no hexadecimal digit, so the pair is refused.
    for (size_t i = 0; i < used; ++i) html.push_back(static_cast<char16_t>(static_cast<unsigned char>(digits[i])));
    colour = engine::ParseHtmlColor(html);
  }
  if (!colour) engine::Log::Error("Utils: not a hexadecimal colour: \"" + hex + "\"");
  return colour;
}

// At width 200, f of 0.25 gives -150 and f of 1 gives 0. Larger f is capped at 0, but nothing
// limits the negative side.
float Utils::GetFillX(float width, float f) { return std::min((f - 1) * width, 0.0f); }
