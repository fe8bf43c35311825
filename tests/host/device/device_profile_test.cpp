#include "host/device/device_profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/application.h"
#include "tests/engine/io/temp_folder.h"

namespace host {
namespace {

TEST(DeviceProfile, BadFieldsAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"device": {"versionCode": 0}})", "device.versionCode"},
      {R"({"device": {"versionCode": "12"}})", "device.versionCode"},
      {R"({"device": {"packageName": "nodots"}})", "device.packageName"},
      {R"({"device": {"androidId": ""}})", "device.androidId"},
      {R"({"device": {"simState": "missing"}})", "device.simState"},
      {R"({"device": {"network": "5g"}})", "device.network"},
      {R"({"device": {"language": "english"}})", "device.language"},
      {R"({"device": {"country": "USA"}})", "device.country"},
      {R"({"device": {"verionCode": 3}})", "device.verionCode"},
      {R"({"devices": {}})", "devices"},
      {R"({"attribution": {"answer": "maybe"}})", "attribution.answer"},
      {R"({"attribution": {"fields": [1]}})", "attribution.fields"},
      {R"({"adverts": {"max": {"default": {"delay": -1}}}})", "adverts.max.default.delay"},
      {R"({"adverts": {"max": {"units": {"inter-7": {"outcome": "maybe"}}}}})", "adverts.max.units.inter-7.outcome"},
      {R"({"adverts": {"admob": {"units": {"open": 3}}}})", "adverts.admob.units.open"},
      {R"({"adverts": {"unity": {}}})", "adverts.unity"},
      {R"({"store": {"products": [{"id": "a"}, {"type": "inapp"}]}})", "store.products[1].id"},
      {R"({"store": {"products": [{"id": "a", "type": "sub"}]}})", "store.products[0].type"},
      {R"({"store": {"owned": [{"product": "ghost"}]}})", "store.owned[0].product"},
      {R"({"firebase": {"dependencies": "Missing"}})", "firebase.dependencies"},
      {R"({"offerWall": {"hiddenCount": 1.5}})", "offerWall.hiddenCount"},
  };
  for (const Case& c : cases) {
    auto profile = ParseDeviceProfile(c.json, "test.json");
    ASSERT_FALSE(profile.Ok()) << c.json;
    EXPECT_NE(profile.ErrorText().find(std::string("\"") + c.field + "\""), std::string::npos)
        << c.json << " gave: " << profile.ErrorText();
    EXPECT_NE(profile.ErrorText().find("test.json"), std::string::npos);
  }
}

TEST(DeviceProfile, TextThatIsNotJsonIsRefused) {
  auto profile = ParseDeviceProfile("{\"device\": ", "broken.json");
  ASSERT_FALSE(profile.Ok());
  EXPECT_NE(profile.ErrorText().find("broken.json"), std::string::npos);
}

TEST(DeviceProfile, OutsideTextThatCannotBeUsedIsRefusedWithTheReason) {
  std::string deep = R"({"attribution": {"fields": )";
  for (int i = 0; i < 100; ++i) deep += "[";
  for (int i = 0; i < 100; ++i) deep += "]";
  deep += "}}";
  std::string manyUnits = R"({"adverts": {"max": {"units": {)";
  for (int i = 0; i < 100000; ++i) manyUnits += R"("u)" + std::to_string(i) + R"(": {"delay": 1},)";
  manyUnits += R"("last": {"delay": -1}}}}})";
  const struct {
    std::string json;
    std::string_view why;
  } cases[] = {
      {deep, "nested deeper than"},
      {std::string(R"({"device": {}})") + '\0' + "junk", "NUL byte"},
      {R"({"device": {}} {"device": {}})", "parse error"},
      {R"({"offerWall": {"hiddenCount": 1e400}})", "number overflow"},
      {manyUnits, "adverts.max.units.last.delay"},
  };
  for (const auto& c : cases) {
    auto profile = ParseDeviceProfile(c.json, "hostile.json");
    ASSERT_FALSE(profile.Ok()) << c.json.substr(0, 60);
    EXPECT_NE(profile.ErrorText().find(c.why), std::string::npos) << profile.ErrorText();
    EXPECT_NE(profile.ErrorText().find("hostile.json"), std::string::npos);
  }
}

TEST(DeviceProfile, AbsentFieldsKeepTheirDefaultsAndUnitsInheritTheNetworkDefault) {
  auto profile = ParseDeviceProfile(R"({
    "device": {"model": "Galaxy S9", "simState": "absent"},
    "adverts": {"max": {"default": {"revenue": 0.5, "network": "Alpha"},
                        "units": {"inter-2": {"outcome": "fail", "message": "No fill"},
                                  "rewarded": {"delay": 3}}}}
  })",
                                    "t");
  ASSERT_TRUE(profile.Ok()) << profile.ErrorText();
  EXPECT_EQ(profile->device.model, "Galaxy S9");
  EXPECT_EQ(profile->device.simState, SimState::Absent);
  EXPECT_EQ(profile->device.packageName, DeviceFacts{}.packageName);

  const AdNetworkProfile& max = profile->max;
  const AdBehaviour& failing = max.For("inter-2", "interstitial");
  EXPECT_EQ(failing.outcome, AdOutcome::Fail);
  EXPECT_EQ(failing.network, "Alpha");  // from the network's default
  EXPECT_DOUBLE_EQ(failing.revenue, 0.5);
  EXPECT_DOUBLE_EQ(max.For("rew-9", "rewarded").delay, 3);                 // by kind
  EXPECT_EQ(max.For("inter-1", "interstitial").outcome, AdOutcome::Fill);  // the default
}

TEST(DeviceProfile, TheDefaultProfileInTheAssetsLoads) {
  auto profile = LoadDeviceProfileOrDefault("");
  ASSERT_TRUE(profile.Ok()) << profile.ErrorText();
  EXPECT_FALSE(profile->store.products.empty());
}

TEST(DeviceProfile, AChosenFileIsReadAndAMissingOneNamed) {
  engine::test::TempFolder folder;
  const std::string file = (folder.Path() / "phone.json").string();
  std::ofstream(file) << R"({"device": {"country": "DE", "language": "de"}})";
  auto profile = LoadDeviceProfileOrDefault(file);
  ASSERT_TRUE(profile.Ok()) << profile.ErrorText();
  EXPECT_EQ(profile->device.country, "DE");

  auto missing = LoadDeviceProfileOrDefault(file + ".gone");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.ErrorText().find("phone.json.gone"), std::string::npos);

  auto folderGiven = LoadDeviceProfileOrDefault(folder.Path().string());
  ASSERT_FALSE(folderGiven.Ok());
  EXPECT_NE(folderGiven.ErrorText().find("is a folder, not a file"), std::string::npos) << folderGiven.ErrorText();
}

TEST(DeviceProfile, AppliesIdsModelLanguageAndReachabilityToTheEngine) {
  DeviceProfile profile;
  profile.device.androidId = "abc123";
  profile.device.manufacturer = "Samsung";
  profile.device.model = "SM-G960F";
  profile.device.language = "de";
  profile.device.country = "DE";
  profile.device.network = engine::NetworkReachability::ViaCarrierDataNetwork;
  ApplyToEngine(profile);
  EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), "abc123");
  EXPECT_EQ(engine::SystemInfo::deviceModel(), "Samsung SM-G960F");
  EXPECT_EQ(engine::Application::systemLanguage(), "German");
  EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::ViaCarrierDataNetwork);
  EXPECT_EQ(engine::Application::identifier(), profile.device.packageName);
  ApplyToEngine(DeviceProfile{});
}

}  // namespace
}  // namespace host
