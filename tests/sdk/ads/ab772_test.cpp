// Test 772's answer as the advert layer reads it: through the shared JSON entry point, with the
// pacing numbers kept to what they can mean (the built-in default answer's where they are not).
#include "sdk/ads/ab772.h"

#include <string>

#include <gtest/gtest.h>

namespace KilnSDK::Ad {
namespace {

TEST(AB772Read, NegativePacingTakesTheBuiltInValuesAndTextsPastTheJsonLimitsGiveNoRecords) {
  std::vector<AB772> records = AB772::ParseList(
      R"([{"utm_source": "default", "reward_virtual_id": 7, "ad_config": [
            {"ad_type": "inter", "ad_switch": "1", "ad_virtual_id": 8, "ad_finish_show": -3, "ad_split": -60},
            {"ad_type": "open", "ad_switch": "1", "ad_virtual_id": 9, "ad_finish_show": 2, "ad_split": 45}]}])");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].ad_config.size(), 2u);
  // The built-in default answer's interstitial entry: after level 3, 60 s apart.
  EXPECT_EQ(records[0].ad_config[0].ad_finish_show, 3) << "a negative level";
  EXPECT_EQ(records[0].ad_config[0].ad_split, 60) << "a negative interval";
  EXPECT_EQ(records[0].ad_config[1].ad_finish_show, 2) << "values in range stand";
  EXPECT_EQ(records[0].ad_config[1].ad_split, 45);
  EXPECT_EQ(records[0].reward_virtual_id, 7);

  const std::string deep = "[{\"ad_config\": " + std::string(100000, '[') + std::string(100000, ']') + "}]";
  EXPECT_TRUE(AB772::ParseList(deep).empty()) << "nesting past the shared limit is refused whole";
  EXPECT_TRUE(AB772::ParseList(std::string("[{}]\0[{}]", 9)).empty()) << "bytes after the value";
  EXPECT_TRUE(AB772::ParseList("{\"utm_source\": \"default\"}").empty()) << "an object is no list";
}

}  // namespace
}  // namespace KilnSDK::Ad
