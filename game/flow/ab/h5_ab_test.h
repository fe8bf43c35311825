#pragma once
// Test 1407: the outside offer-wall page: a static entry, a popup, and three rewarded videos it
// may stand in for, each with its link. All of it shows only in cash mode.
#include <string>
#include <string_view>

#include "game/flow/ab/base_ab_test.h"

/// The values of test 1407's element 0.
struct H5Values {
  /// The static entry's switch and link.
  bool bSwitch = false;
  std::string link;
  /// The popup's switch and link.
  bool popup_Switch = false;
  std::string popup_Link;
  /// Unused by the game.
  int level = 10;
  /// Whether the page stands in for the energy, level-win and chest videos, and its link then.
  bool video_replace_1 = false;
  bool video_replace_2 = false;
  bool video_replace_3 = false;
  std::string video_replace_link;
};

/// The values a test text gives; every switch off, links "" and level 10 when a required member
/// is missing, "level" is no integer text or the text is no array of entries. A negative level
/// alone reads as 10.
H5Values ReadH5Values(std::string_view json);

class H5ABTest : public BaseABTest<H5ABTest>, public H5Values {
 public:
  static constexpr int kId = 1407;
  int ID() const override { return kId; }
  void Init() override { static_cast<H5Values&>(*this) = ReadH5Values(getABData()); }

  /// The static entry: cash mode and its switch.
  bool IsSwitch() const;
  /// The popup: the static entry and the popup switch.
  bool IsPopupSwitch() const;
  /// Whether video i (1 energy reward, 2 level reward, 3 chest) opens the page instead.
  bool IsVideoSwitch(int i) const;
};
