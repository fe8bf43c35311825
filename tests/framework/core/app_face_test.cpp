/*
 * Checks how calls reach either the framework's built-in answers or a face supplied by the game.
 * With nothing installed, Instance() yields the AppFace singleton itself, which answers from its
 * defaults. AssembleAppFace puts a shared GameFace in its place, and from then on Instance() and
 * the message lookups of ConfigMgr go through that face. Passing an empty pointer brings the
 * defaults back.
 */
#include "framework/core/app_face.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/config_mgr.h"
#include "tests/framework/core/log_capture.h"

namespace {

// Records what it is asked and keeps the video callback without calling it, so an answer that
// comes at once can be told from the defaults.
class GameFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)> callback, const std::string& tab, const std::string&) override {
    tabs.push_back(tab);
    pending = std::move(callback);
  }
  void ShowBanner(bool) override {}
  void Upload(const std::string& op, const std::string&, const std::string&, const std::string&,
              const std::string&) override {
    uploads.push_back(op);
  }
  std::string GetLanguageMessage(const std::string& key) override { return "game:" + key; }
  std::string GetLanguage() override { return "German"; }

  std::vector<std::string> tabs, uploads;
  std::function<void(bool)> pending;
};

class AppFaceTest : public ::testing::Test {
 protected:
  // The singleton outlives the test, so a face left installed would answer in the next one.
  void TearDown() override { Common::AppFace::Self().AssembleAppFace(nullptr); }
  framework_testing::LogCapture log;
};

TEST_F(AppFaceTest, TheDefaultsAnswerBeforeTheGameInstallsItsFace) {
  Common::IAppFace& face = Common::AppFace::Instance();
  EXPECT_EQ(&face, &Common::AppFace::Self());
  std::vector<bool> answers;
  face.WatchVideo([&](bool ok) { answers.push_back(ok); }, "tab", "obj");
  EXPECT_EQ(answers, std::vector<bool>{true});  // at once, without a video
  face.WatchVideo(nullptr, "tab", "obj");
  face.Upload("all_local_record_clean", "", "", "", "");
  face.ShowBanner(true);
  EXPECT_EQ(face.GetLanguage(), "English");
  EXPECT_EQ(face.GetLanguageMessage("no_such_message"), "");
  EXPECT_EQ(face.GetLanguageMessage("retry"), "Retry");  // the default column of the built-in table
}

TEST_F(AppFaceTest, AnInstalledFaceAnswersEveryCallerUntilItIsTakenAway) {
  auto game = std::make_shared<GameFace>();
  Common::AppFace::Self().AssembleAppFace(game);
  Common::AppFace::Instance().Upload("level_start", "1", "", "", "");
  bool answered = false;
  Common::AppFace::Instance().WatchVideo([&](bool) { answered = true; }, "win", "");
  EXPECT_FALSE(answered);
  EXPECT_EQ(game->uploads, std::vector<std::string>{"level_start"});
  EXPECT_EQ(game->tabs, std::vector<std::string>{"win"});
  // The "game:" prefix proves that ConfigMgr asks the installed face instead of reading its own
  // table.
  EXPECT_EQ(ConfigMgr::Instance().GetMessage("retry"), "game:retry");
  EXPECT_EQ(Common::AppFace::Instance().GetLanguage(), "German");

  Common::AppFace::Self().AssembleAppFace(nullptr);  // an empty face brings the defaults back
  EXPECT_EQ(ConfigMgr::Instance().GetMessage("retry"), "Retry");
}

TEST_F(AppFaceTest, FormattedMessagesFillTheirPlaceholdersAndKeepBadItems) {
  EXPECT_EQ(ConfigMgr::Instance().GetMessageFormat("wait_loading", {42}), "Loading... 42%");
  // A placeholder with no matching argument stays in the text as it is.
  EXPECT_EQ(ConfigMgr::Instance().GetMessageFormat("wait_loading", {}), "Loading... {0}%");
  EXPECT_EQ(ConfigMgr::Instance().GetMessageFormat("no_such_message", {1}), "");
}

}  // namespace
