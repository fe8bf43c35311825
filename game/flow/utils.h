#pragma once
// The game's static helpers: the road of every analytics record and attribution event, the time
// texts, day keys and seconds of a date-time, the weighted random index, the UI hit test, colours
// from hexadecimal text, a fill offset and the component lookup by child path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_data.h"
#include "framework/core/time_util.h"
#include "framework/ui/base_view.h"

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

  /// The colour of "RRGGBB" (alpha 255) or "RRGGBBAA", every "0x" and "#" dropped first; digits past
  /// the sixth are ignored unless there are exactly eight. Nothing (logged) for fewer than six digits
  /// or a pair that is not hexadecimal.
  static std::optional<engine::Color> HexToColor(const std::string& hex);
  /// min((f - 1) * width, 0): how far a bar of `width` filled to `f` sits left of its full place.
  static float GetFillX(float width, float f);
  /// The component T on the child of `go` at path `url`; nullptr, logged, when the child or its
  /// component is missing.
  template <class T>
  static T* Find(const engine::GameObject* go, std::string_view url) {
    return BaseView::Find<T>(go, url, false);
  }
};
