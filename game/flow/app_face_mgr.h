#pragma once
// The game's answer to the framework's and the network layer's faces: rewarded videos go to the game
// manager, analytics records to the game's upload routine, language questions to the device's system
// language (read once, at the first question), the busy indicator to the waiting view, the retry
// question to the network-error dialog, and the attribution questions to the attribution wrapper.
// The splash start installs it into both holders with Install().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "framework/core/app_face.h"
#include "net/core/app_face.h"

class AppFaceMgr final : public Common::IAppFace, public NetLayer::IAppFace {
 public:
  /// The one face of the run, made on first use.
  static AppFaceMgr& Instance();
  /// Installs the one face into the framework's and the network layer's holders.
  static void Install();

  AppFaceMgr();

  // The framework face.
  /// The game manager's rewarded video with `tab` as its entrance; the code and the statistics
  /// object go nowhere.
  void WatchVideo(std::function<void(bool)> callback, const std::string& tab,
                  const std::string& statisticsObject) override;
  /// The game shows no banner.
  void ShowBanner(bool /*show*/) override {}
  /// One analytics record, for both faces.
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
              const std::string& remark, const std::string& statisticsObject) override;
  /// The key's message text in the cached language's column; "" when there is no row.
  std::string GetLanguageMessage(const std::string& key) override;
  /// The cached language, read from the device at the first question.
  std::string GetLanguage() override;

  // The network face.
  /// Opens or closes the waiting view.
  void ShowIndicator(bool display) override;
  /// Opens the network-error dialog; answers, when it has closed, whether retry was pressed.
  engine::Promise<NetLayer::RetryResult> OpenInterrupt(const NetLayer::RetryContext& context) override;
  /// The attribution answers: buy channel, user type, campaign; the user id is the device id.
  std::string GetUtmSource() override;
  int GetUserFrom() override;
  std::string GetCampaign() override;
  std::string GetUserId() override;

  /// Steps the cached language through the test list (developer panel).
  void ChangeLanguage();

  // Outside both faces: the phone's own answers, the click sound, and fixed answers for questions
  // this game has no data for.
  /// The app's version code from the phone; 0 when it cannot tell.
  int GetVersionCode();
  /// The locale's country from the phone.
  std::string GetCountryCode();
  /// Plays the click (row 0) when an audio manager exists.
  void PlayClickSound();
  /// Fixed answers.
  int GetRealInstallDays() { return 1; }
  bool isUpgradeUser() { return false; }
  int GetEntrance() { return 1; }
  /// Sends nothing: the game has no such analytics service.
  void TrackThinking(const std::string& /*eventName*/, const std::map<std::string, engine::Json>& /*content*/) {}
  /// Sends nothing: the game has no such analytics service.
  void UploadSensor(const std::string& /*name*/, const engine::Json& /*obj*/) {}

  /// The cached language.
  std::string lang;
  /// Whether the system language has been read.
  bool isInitLang = false;
  /// Position in testList.
  int test_index = 0;
  /// The languages ChangeLanguage steps through.
  std::vector<std::string> testList;

 private:
  void InitLang();
};
