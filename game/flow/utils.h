#pragma once
// The game's static helpers: the road of every analytics record and attribution event, the time
// texts, day keys and seconds of a date-time, the weighted random index and the UI hit test.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/event_data.h"
#include "framework/core/time_util.h"

class Utils {
 public:
  /// Queues one analytics record with the uploader (dropped, logged, before the uploader exists).
  static void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
                     const std::string& remark, const std::string& statisticsObject);
  /// One attribution event with no values, and a Firebase event of the same name.
  static void UploadAf(const std::string& parameterNam);

  /// "mm:ss" below one hour, else "hh:mm:ss" with the whole hours.
  static std::string GetTimeText(double timeValue);
  /// "ss"s, "mm"m:"ss"s or "hh"h:"mm"m:"ss"s, the largest unit first.
  static std::string GetTimeText_sym(double timeValue);
  /// The server-corrected date in UTC, "yyyy-MM-dd".
  static std::string GetNowDateDayString();
  /// Whole seconds from 1970-01-01 00:00 on the date-time's own wall clock, truncated toward zero.
  static std::int64_t ToSecond(DateTime dateTime);

  /// A weighted random index: the first whose running sum exceeds a uniform draw times the total;
  /// the last index when none does, -1 for no weights.
  static int RandomByWeight(const std::vector<int>& weights);
  /// The same for a given draw in [0, 1].
  static int RandomByWeight(const std::vector<int>& weights, float unitDraw);

  /// The UI elements under a screen point (pixels, y up).
  static std::vector<engine::RaycastResult> IsPointerOverUI(glm::vec2 mousePosition);
  /// Opens this application's store page.
  static void OpenComment();
};
