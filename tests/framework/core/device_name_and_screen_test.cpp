// The Apple model table and the screen-orientation switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/application.h"
#include "framework/core/apple_device_name.h"
#include "framework/core/screen_utils.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

TEST(AppleDeviceNameTest, TableHoldsPhonesAndTabletsUnderTheirMarketingNames) {
  const auto& names = AppleDeviceName::deviceNameDict();
  // Exact counts, so adding or removing a model means updating them here too.
  EXPECT_EQ(names.size(), 130u);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const auto& row) { return row.first.starts_with("iPhone"); }),
            48);
  // The first element names std::pair so that the type of the list can be deduced; the braced ones
  // after it convert to that type.
  for (auto [model, name] : {std::pair{"iPhone1,2", "iPhone3G"}, {"iPhone8,4", "iPhoneSE"},
                             {"iPhone12,8", "iPhoneSE2"}, {"iPhone14,4", "iPhone 13 mini"},
                             {"iPhone15,3", "iPhone 14 Pro Max"}, {"iPad1,1", "iPad"}, {"iPad2,1", "iPad2"},
                             {"iPad1,2", "iPad 3G"}, {"iPad7,1", "iPad Pro 12.9 inch 2nd gen"},
                             {"iPad13,4", "iPad Pro 11-inch 3nd gen"}, {"iPad14,6", "iPad Pro 12.9-inch 6th gen"}}) {
    auto found = names.find(model);
    ASSERT_NE(found, names.end()) << model;
    EXPECT_EQ(found->second, name);
  }
}

TEST(AppleDeviceNameTest, ModelTextsThatAreNoKeyComeBackUnchanged) {
  // The second argument is the model text that gets looked up. An unknown one is returned as it
  // is, while iPhone14,4 becomes its marketing name.
  engine::SystemInfo::Set("id", "Google Pixel 7", "Android OS 14");
  EXPECT_EQ(AppleDeviceName::GetPhoneROMInfo(), "Google Pixel 7");
  engine::SystemInfo::Set("id", "iPhone14,4", "iOS 16");
  EXPECT_EQ(AppleDeviceName::GetPhoneROMInfo(), "iPhone 13 mini");
}

class ScreenUtilsTest : public ::testing::Test {
 protected:
  void SetAll(bool allowed) {
    Screen::autorotateToPortrait = Screen::autorotateToPortraitUpsideDown = Screen::autorotateToLandscapeLeft =
        Screen::autorotateToLandscapeRight = allowed;
  }
  // The Screen settings are static and would leak into later tests, so they go back to portrait
  // with rotation allowed into portrait alone.
  void TearDown() override {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::autorotateToPortrait = true;
    Screen::autorotateToPortraitUpsideDown = Screen::autorotateToLandscapeLeft = Screen::autorotateToLandscapeRight =
        false;
  }
};

TEST_F(ScreenUtilsTest, ChangingOrientationAllowsRotationOnlyIntoIt) {
  Screen::SetOrientation(ScreenOrientation::Portrait);
  // Starting with every rotation allowed shows that the change clears the other three flags, not
  // merely that it sets its own.
  SetAll(true);
  ScreenUtils::ScreenOrientationChange(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft);
  EXPECT_FALSE(Screen::autorotateToPortrait || Screen::autorotateToPortraitUpsideDown ||
               Screen::autorotateToLandscapeRight);
  EXPECT_FALSE(ScreenUtils::IsPortrait());

  ScreenUtils::ScreenOrientationChange(ScreenOrientation::Portrait);
  EXPECT_TRUE(ScreenUtils::IsPortrait());
  EXPECT_TRUE(Screen::autorotateToPortrait);
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft);
}

// A request for the current orientation returns before touching the flags. Asking for portrait
// while already in portrait therefore does not restrict rotation: the three other directions stay
// allowed.
TEST_F(ScreenUtilsTest, TheOrientationTheScreenHasChangesNoRotationSetting) {
  Screen::SetOrientation(ScreenOrientation::Portrait);
  SetAll(true);
  ScreenUtils::ScreenOrientationChange(ScreenOrientation::Portrait);
  EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown && Screen::autorotateToLandscapeLeft &&
              Screen::autorotateToLandscapeRight);
}

TEST_F(ScreenUtilsTest, ClockingForbidsEveryRotation) {
  SetAll(true);
  // Unlike ScreenOrientationChange, this clears all four flags, including the one for the
  // orientation currently shown.
  ScreenUtils::ClockScreenOrientation();
  EXPECT_FALSE(Screen::autorotateToPortrait || Screen::autorotateToPortraitUpsideDown ||
               Screen::autorotateToLandscapeLeft || Screen::autorotateToLandscapeRight);
}

}  // namespace
