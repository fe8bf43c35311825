// What the install's conversion data makes of it: the stored classification, the buy channel and
// the campaign text of the attribution record.
#include "sdk/attribution/conversion_classifier.h"

#include <gtest/gtest.h>

namespace AppsFlyerSDK {
namespace {

using enum SecondUserType;

// Runs a table of conversion data through Classify and then CampaignText, and checks IsAgencyEmpty
// on its own. Each row pairs the JSON with the types to store, the channel and the text expected
// from it. The text depends on the stored second type as well as on the data, so the loop picks
// that type before it asks for the text.
struct Case {
  const char* name;
  const char* data;
  // Empty when the data settles no type, which is a different result from organic.
  std::optional<std::pair<FirstUserType, SecondUserType>> stored;
  const char* buyChannel;
  /// The campaign text once the case's classification is the stored one.
  const char* ga;
};

// Both spellings of the Facebook source give fb, but a channel can also keep the data's capitals:
// "Unity" stays as it is in buyChannel and becomes "unity" in the text. A true is_fb outranks
// media_source, so "other" still gives fb.
const Case kCases[] = {
    {"facebook without an auto campaign", R"({"media_source": "Facebook Ads", "campaign": "spring", "adset": "s1", "adgroup": "g1"})",
     std::pair{FirstUserType::userbuy, FB_NOTAUTO}, "fb",
     "utm_source=fb&utm_medium=banner&utm_campaign=spring&ckey_channel=s1&tkey_click_id=g1"},
    {"facebook with an auto campaign in capitals", R"({"media_source": "facebook ads", "campaign": "QV12_x"})",
     std::pair{FirstUserType::userbuy, FB_AUTO}, "fb", "utm_source=fb&utm_medium=banner&utm_campaign=QV12_x&ckey_channel=&tkey_click_id="},
    {"is_fb as a JSON boolean", R"({"is_fb": true, "media_source": "other", "campaign": "c"})",
     std::pair{FirstUserType::userbuy, FB_AUTO}, "fb", "utm_source=fb&utm_medium=banner&utm_campaign=c&ckey_channel=&tkey_click_id="},
    {"adgroup_name fills an empty adgroup", R"({"media_source": "facebook ads", "campaign": "c", "adgroup": "", "adgroup_name": "named"})",
     std::pair{FirstUserType::userbuy, FB_NOTAUTO}, "fb",
     "utm_source=fb&utm_medium=banner&utm_campaign=c&ckey_channel=&tkey_click_id=named"},
    {"google ads without an agency", R"({"media_source": "googleadwords_int", "agency": "null", "campaign": "g"})",
     std::pair{FirstUserType::userbuy, ADWORDS_AUTO}, "adwords",
     "utm_source=adwords&utm_medium=banner&utm_campaign=g&ckey_channel=&tkey_click_id="},
    {"google ads with an agency", R"({"media_source": "googleadwords_int", "agency": "ag"})",
     std::pair{FirstUserType::userbuy, ADWORDS_NOTAUTO}, "adwords",
     "utm_source=adwords&utm_medium=banner&utm_campaign=null&ckey_channel=&tkey_click_id="},
    {"an agency alone", R"({"agency": "ag"})", std::pair{FirstUserType::userbuy, ADWORDS_NOTAUTO}, "adwords",
     "utm_source=adwords&utm_medium=banner&utm_campaign=null&ckey_channel=&tkey_click_id="},
    {"plain adwords adds nothing", R"({"media_source": "adwords"})", std::nullopt, "adwords", "utm_source="},
    {"another bought source without a campaign", R"({"media_source": "Unity"})",
     std::pair{FirstUserType::userbuy, GA_USERBUY}, "Unity",
     "utm_source=unity&utm_medium=banner&utm_campaign=null&tkey_click_id=&ckey_channel="},
    {"organic", R"({"af_status": "Organic"})", std::pair{FirstUserType::organic, GP_ORGNIC}, "", "utm_source="},
};

TEST(ConversionClassifier, ClassifiesEachKindOfInstall) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Conversion conversion = Classify(engine::Json::parse(c.data));
    EXPECT_EQ(conversion.classification, c.stored);
    EXPECT_EQ(conversion.buyChannel, c.buyChannel);
    // A row that settles no type counts as GP_ORGNIC. Plain adwords therefore has the channel
    // adwords, yet its text is just "utm_source=".
    const SecondUserType stored = c.stored ? c.stored->second : GP_ORGNIC;
    // A missing campaign is passed as the word null, hence utm_campaign=null in the Unity row.
    EXPECT_EQ(CampaignText(stored, conversion, conversion.campaign.value_or("null")), c.ga);
  }
}

// The data can carry the word null as text, and the table shows what hangs on it: for
// googleadwords_int, agency "null" gives ADWORDS_AUTO and "ag" gives ADWORDS_NOTAUTO.
TEST(ConversionClassifier, AgencyReadsEmptyForNoneEmptyAndNullInAnyCase) {
  EXPECT_TRUE(IsAgencyEmpty(std::nullopt));
  EXPECT_TRUE(IsAgencyEmpty(""));
  EXPECT_TRUE(IsAgencyEmpty("NuLL"));
  EXPECT_FALSE(IsAgencyEmpty("agency"));
}

}  // namespace
}  // namespace AppsFlyerSDK
