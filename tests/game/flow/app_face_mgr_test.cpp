/*
 * Pins down which text column and country code each language name selects, and what the game's
 * face answers to the framework and network layers. The language tests set the process-wide system
 * language, let a fresh face read and cache it at the first question, then step it through its own
 * list. The install test puts the shared face behind two holders and takes it out again. The
 * device tests ask a separate face about the simulated phone, with and without one started, and
 * check the click sound.
 */
#include "game/flow/app_face_mgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json_record.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "framework/core/audio_mgr.h"
#include "framework/core/config_mgr.h"
#include "game/data/language_cfg.h"
#include "game/flow/language_mgr.h"
#include "game/flow/system_language.h"
#include "tests/framework/core/log_capture.h"
#include "tests/framework/core/platform_fixture.h"

namespace {

// Nearly every column holds its own short name as text, so an expected value in the case table
// tells which column was read. "cn" and "cn_sc" differ on purpose: plain Chinese has to give "sc",
// which shows that the "cn" column is passed over.
MessageCfg MessageRow() {
  return engine::FromJsonText<MessageCfg>(R"({"key": "k", "message": "en", "cn": "cn", "cn_sc": "sc", "cn_tr": "tr",
    "de": "de", "fr": "fr", "es": "es", "pt": "pt", "jp": "jp", "ru": "ru", "th": "th", "ko": "ko", "idn": "idn",
    "eg": "eg", "ir": "ir"})")
      .Value();
}

// This table has no "cn" and no Korean column, so the two kinds of row need separate expectations.
LanguageCfg LanguageRow() {
  return engine::FromJsonText<LanguageCfg>(R"({"id": 1, "module": "m", "message": "en", "cn_sc": "sc", "cn_tr": "tr",
    "de": "de", "fr": "fr", "es": "es", "pt": "pt", "jp": "jp", "ru": "ru", "th": "th"})")
      .Value();
}

// One language name with the text expected from a message row, the text expected from a language
// row, and the country code.
struct ColumnCase {
  std::string_view language;
  std::string message, row, code;
};

TEST(SystemLanguage, EachLanguageReadsItsColumnAndChineseWithoutScriptDiffersByTable) {
  const MessageCfg message = MessageRow();
  const LanguageCfg row = LanguageRow();
  // Plain Chinese is the odd case: "sc" from the message row, but "en" and "US" from the other two
  // lookups. Korean and Arabic expect English throughout, although the message row has its "ko"
  // and "eg" columns filled, so filling a column does not make it reachable.
  const std::vector<ColumnCase> cases = {
      {system_language::Chinese, "sc", "en", "US"},  {system_language::ChineseSimplified, "sc", "sc", "CN"},
      {system_language::ChineseTraditional, "tr", "tr", "TW"}, {system_language::French, "fr", "fr", "FR"},
      {system_language::German, "de", "de", "DE"},   {system_language::Japanese, "jp", "jp", "JP"},
      {system_language::Portuguese, "pt", "pt", "PT"}, {system_language::Russian, "ru", "ru", "RU"},
      {system_language::Spanish, "es", "es", "ES"},  {system_language::Thai, "th", "th", "TH"},
      {system_language::English, "en", "en", "US"},  {system_language::Korean, "en", "en", "US"},
      {"Arabic", "en", "en", "US"},
  };
  for (const ColumnCase& c : cases) {
    EXPECT_EQ(system_language::MessageColumn(message, c.language), c.message) << c.language;
    EXPECT_EQ(system_language::RowColumn(row, c.language), c.row) << c.language;
    EXPECT_EQ(system_language::Code(c.language), c.code) << c.language;
  }
}

TEST(SystemLanguage, AnEmptyColumnStaysEmptyWithoutFallingBackToEnglish) {
  // Only the key and the English text are given. Parsing still succeeds and leaves the German
  // column as an empty string, which the lookup must hand back unchanged.
  const MessageCfg message = engine::FromJsonText<MessageCfg>(R"({"key": "k", "message": "en"})").Value();
  EXPECT_EQ(system_language::MessageColumn(message, system_language::German), "");
}

class AppFaceLanguageTest : public ::testing::Test {
 protected:
  // The member face is built before this body runs, so the tests that expect German also show that
  // the constructor does not read the system language. The setting is static and outlives the
  // fixture, which is why the destructor puts English back.
  AppFaceLanguageTest() { engine::Application::SetSystemLanguage("German"); }
  ~AppFaceLanguageTest() override { engine::Application::SetSystemLanguage("English"); }
  AppFaceMgr face;
};

TEST_F(AppFaceLanguageTest, TheSystemLanguageIsReadOnceAtTheFirstQuestion) {
  EXPECT_EQ(face.GetLanguage(), "German");
  engine::Application::SetSystemLanguage("French");
  EXPECT_EQ(face.GetLanguage(), "German") << "a change of the device language shows only at the next start";
}

TEST_F(AppFaceLanguageTest, ChangingLanguageStepsThroughTheTestListAndWrapsAfterTen) {
  // Asking first uses up the one reading of the system language. Without it, the first question
  // after the steps would overwrite them with German.
  face.GetLanguage();
  face.ChangeLanguage();
  EXPECT_EQ(face.GetLanguage(), "ChineseSimplified") << "the first step goes to entry 1";
  // One step is already done, so nine more make ten: entry 1 moves on to entry 10, which wraps to
  // entry 0.
  for (int i = 0; i < 9; ++i) face.ChangeLanguage();
  EXPECT_EQ(face.GetLanguage(), "English") << "the tenth step is back at entry 0";
}

TEST_F(AppFaceLanguageTest, AChangeBeforeTheFirstQuestionIsReadOverByTheSystemLanguage) {
  face.ChangeLanguage();
  // The field is read directly because GetLanguage would itself trigger the first reading and
  // replace the value under test.
  EXPECT_EQ(face.lang, "ChineseSimplified");
  EXPECT_EQ(face.GetLanguage(), "German");
}

TEST_F(AppFaceLanguageTest, MessagesShowInTheCachedLanguageAndAMissingKeyIsEmpty) {
  framework_testing::LogCapture log;
  // No language was asked for beforehand, so the message lookup has to read and cache the system
  // language itself.
  EXPECT_EQ(face.GetLanguageMessage("retry"), "Erneut versuchen");
  EXPECT_EQ(face.GetLanguageMessage("no_such_key"), "");
  EXPECT_TRUE(log.HasError("no_such_key"));
}

TEST(AppFaceInstall, BothHoldersAnswerWithTheGameAfterInstall) {
  AppFaceMgr::Install();
  // The two interfaces are separate bases of one object and may lie at different addresses, so the
  // shared face is cast to the matching base before the pointers are compared.
  EXPECT_EQ(&Common::AppFace::Instance(), static_cast<Common::IAppFace*>(&AppFaceMgr::Instance()));
  EXPECT_EQ(&NetLayer::AppFace::Instance(), static_cast<NetLayer::IAppFace*>(&AppFaceMgr::Instance()));
  EXPECT_EQ(LanguageMgr::Instance().GetWord("retry"), ConfigMgr::Instance().GetMessage("retry"));
  EXPECT_EQ(NetLayer::AppFace::Instance().GetUtmSource(), "unknown_buychannel") << "no attribution data yet";
  // Both holders are process-wide; emptying them keeps this face from answering in later tests.
  Common::AppFace::Self().AssembleAppFace(nullptr);
  NetLayer::AppFace::Self().AssembleAppFace(nullptr);
}

class AppFaceDeviceTest : public framework_testing::PlatformTest {
 protected:
  AppFaceMgr face;
};

TEST_F(AppFaceDeviceTest, VersionAndCountryComeFromThePhoneAndTheRestAreFixed) {
  host::DeviceProfile profile;
  profile.device.versionCode = 57;
  profile.device.country = "BR";
  Start(profile);
  EXPECT_EQ(face.GetVersionCode(), 57);
  EXPECT_EQ(face.GetCountryCode(), "BR");
  // The phone would tell real install days and an upgrade; the face keeps its fixed answers.
  EXPECT_EQ(face.GetRealInstallDays(), 1);
  EXPECT_FALSE(face.isUpgradeUser());
  EXPECT_EQ(face.GetEntrance(), 1);
  // The two tracking calls give nothing back, so the empty error log is their whole check.
  face.TrackThinking("level_start", {{"level", 3}});
  face.UploadSensor("level_start", engine::Json::object());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AppFaceDeviceTest, WithoutAPhoneTheVersionCodeIsZero) {
  // Start is not called here, so the face has no phone to ask and must answer zero.
  EXPECT_EQ(face.GetVersionCode(), 0);
}

TEST_F(AppFaceDeviceTest, TheClickSoundPlaysTheClickRowAndNeedsNoAudioManager) {
  face.PlayClickSound();  // nothing to play through yet
  AudioMgr* audio = engine::GameObject::Create("AudioMgr")->AddComponent<AudioMgr>();
  face.PlayClickSound();
  std::vector<std::string> playing;
  // Collects the clip names of the sources still playing on the manager's object. Exactly one
  // "click" is expected, so the call made before the manager existed was dropped and not kept for
  // later.
  for (engine::AudioSource* source : audio->gameObject()->GetComponents<engine::AudioSource>()) {
    if (source->isPlaying() && source->clip()) playing.push_back(source->clip()->name());
  }
  EXPECT_EQ(playing, std::vector<std::string>{"click"});
  engine::GameObject::Destroy(audio->gameObject());
  engine.RunFrame();
}

}  // namespace
