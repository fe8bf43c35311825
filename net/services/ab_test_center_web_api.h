#pragma once
// The A/B test centre client: one signed GET for the player's test assignments, answered as
// standard Base64 of DES ciphertext. The last good answer is stored across runs; without one the
// built-in default table "Data/AbDefaultCfg" stands in. Each test's configuration entries are
// handed out as JSON text by test id, and a summary of the assigned tests goes to the analytics
// uploader. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/promise.h"
#include "framework/core/game_settings.h"
#include "net/core/config_web_api.h"
#include "net/core/device_facts.h"
#include "net/services/ab_test_center_response.h"

namespace NetLayer {

/// What the query says about the install beside the device facts.
class IInstallFacts {
 public:
  virtual ~IInstallFacts() = default;
  /// Days since the first run, the first counting as 1.
  virtual int GetRealInstallDays() = 0;
  /// Whether the install was upgraded from an older version.
  virtual bool IsUpgradeUser() = 0;
};

/// The install facts as the platform bridge reads them.
class PlatformInstallFacts final : public IInstallFacts {
 public:
  int GetRealInstallDays() override;
  bool IsUpgradeUser() override;
};

/// The answer of the by-text request: success and the "datas" member as JSON text (none when absent).
struct ABTestTextAnswer {
  bool ok = false;
  std::optional<std::string> data;
};

/// The A/B test centre client.
class ABTestCenterWebApi : public ConfigWebApi {
 public:
  static constexpr const char* kPath = "/cfg";
  static constexpr float kTimeOut = 60;
  /// The built-in table read when no answer was ever stored.
  static constexpr const char* kDefaultTable = "AbDefaultCfg";

  /// The descrambled text of the default table; empty when it is missing or unreadable.
  using DefaultTable = std::function<std::string()>;

  /// On the row (endpoint row 3); in test mode the row's prefix becomes the settings' ABTestCenter.
  explicit ABTestCenterWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row);
  ABTestCenterWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings,
                     std::shared_ptr<IDeviceFacts> device, std::shared_ptr<IInstallFacts> install,
                     DefaultTable defaultTable);

  /// Asks for the tests; true when the centre answered with success. Whatever the outcome, the
  /// per-id answers are filled (from the fresh, the stored or the default answer) and the summary
  /// is reported before the promise resolves.
  engine::Promise<bool> RequestABTest(const std::vector<int>& ids, int entrance, const std::string& af_utm_source);
  /// Asks for the tests named in the text on the parallel hub; nothing is stored.
  engine::Promise<ABTestTextAnswer> RequestABTest(const std::string& ids);

  /// The JSON text of a test's configuration entries: from this run's answer once there is one
  /// ("[]" for a test it did not hold), else as GetLastABDataById.
  std::string GetABDataById(int id);
  /// The same from the stored answer or the default table; "" when neither holds the test.
  std::string GetLastABDataById(int id);
  /// Aborts the last request built and forgets it.
  void StopRequest();

  std::string SignHeader() override { return "X-Signature"; }
  float TimeOut() override { return kTimeOut; }
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  /// The centre's own query in place of the base one.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

  /// The descrambled default table from the built-in resources.
  static std::string BuiltInDefaultTable();
  /// The JSON text of a test's configuration entries in that table; "" when it lacks the test.
  static std::string BuiltInDataById(int id);

 private:
  RequestBuilder NewRequest(const std::string& sid, int entrance);
  // The stored answer, set from the default table when empty.
  std::string StoredAnswer();
  // Fills the per-id map from the stored answer and hands the uploader the summary.
  void TakeStoredAnswer(const std::vector<int>& ids, const std::string& af_utm_source);

  std::shared_ptr<IDeviceFacts> device_;
  std::shared_ptr<IInstallFacts> install_;
  DefaultTable defaultTable_;
  WebRequest::Ptr m_webRequest;
  std::map<int, std::string> abTestDict;
};

/// The summary piece of test 772's member: "772:" and its abtest_id, then "_" and the utm_source of
/// the entry meant for the buy channel when the member has entries.
std::string Summary772(const engine::Json& member, const std::string& af_utm_source);

}  // namespace NetLayer
