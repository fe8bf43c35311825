#pragma once
// The client of the account server: visitor, provider and Apple logins, bound accounts and their
// cancellation, the e-mail account calls and token refresh. Every call goes one at a time as a
// signed request with the Basic client header; bodies carry the device record first and travel as
// DES. Logins store the account token; passwords go as their SHA-256, never in clear.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/promise.h"
#include "net/core/base_web_api.h"
#include "net_extra/logic/account_records.h"

namespace NetLayer::Logic {

class AccountWebApi : public BaseWebApi {
 public:
  static constexpr float kTimeOut = 120;
  /// The refusal of a login type this client cannot log in with.
  static constexpr const char* kUnsupportedType = "不支持的登录类型，请查看支持的登录Logintype";

  explicit AccountWebApi(AccountCfg cfg) : m_cfg(std::move(cfg)) {}

  using InfoAnswer = std::pair<bool, std::optional<AccountRespInfo>>;

  /// Called when a login or refresh reply is not HTTP 200; none by default.
  std::function<void()> onLogout;
  void OnLogout();

  /// Visitor, Facebook, Google or Apple; any other type is refused at once and sends nothing.
  engine::Promise<bool> Login(const AccountBody& body, bool bIndicator);
  engine::Promise<bool> LoginVisitor(bool bIndicator);
  /// A known identity logged in with a visitor id is logged in once more without it.
  engine::Promise<bool> LoginOtherType(const AccountBody& body);
  engine::Promise<bool> LoginApple(const AccountBody& body);
  // Logins that return the token without storing it.
  engine::Promise<InfoAnswer> LoginWithVisitor(bool bIndicator);
  engine::Promise<InfoAnswer> LoginWithThirdParty(Logintype logintype, const std::string& visitor_id,
                                                  const std::string& open_id, const std::string& open_connect_user_name,
                                                  const std::string& identity_id);
  engine::Promise<std::optional<std::vector<BindingAccount>>> GetBindingList(Logintype logintype);
  engine::Promise<CancelAccountResp> CancelAccount(Logintype logintype, const std::vector<BindAccountDto>& accounts);
  /// (success, the code's prefix).
  engine::Promise<std::pair<bool, std::string>> EmailAccountSendVerificationCode(const std::string& email, int type);
  engine::Promise<bool> EmailAccountVerificationWithCode(const std::string& email, int type, const std::string& code);
  engine::Promise<bool> EmailAccountExisting(const std::string& email);
  engine::Promise<InfoAnswer> RegisterEmailAccount(const std::string& email, const std::string& password,
                                                   const std::string& visitorId);
  engine::Promise<InfoAnswer> LoginEmailAccountWithPassword(const std::string& email, const std::string& password);
  engine::Promise<bool> RetrieveEmailAccountPassword(const std::string& email, const std::string& password);
  /// Renews the stored token; false at once when none is stored.
  engine::Promise<bool> RefreshToken(bool bIndicator);
  /// Stores a token object of a reply ({"access_token", "expired_in", "refresh_token"}).
  static void ParseToken(const engine::Json& token);

  /// HTTP status of the last completed reply.
  int LoginErrorCode() const { return loginErrorCode; }
  bool HasBindOther() const { return hasBindOther; }
  bool HasBindApple() const { return hasBindApple; }

  std::string Prefix() override { return m_cfg.Prefix(); }
  std::string ApiKey() override { return m_cfg.clientId(); }
  /// The Base64 key form of the row's desKey, worked out once and kept.
  engine::Bytes DesKey() override;
  std::string SignHeader() override { return "X-Signature"; }
  /// The row's signKey.
  std::string SignKey() override { return m_cfg.signKey(); }
  float TimeOut() override { return kTimeOut; }
  /// The crypto, client and token headers, and for a POST the body behind the device record.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  static RequestBuilder Call(std::string path, std::string method, bool indicator, engine::Json body = nullptr);
  engine::Promise<AccountResponse> Request(RequestBuilder builder) { return Send<AccountResponse>(std::move(builder)); }
  /// The provider or Apple login on `answer`, repeated without the visitor id for a known identity.
  void SendOtherLogin(AccountBody body, bool apple, engine::Promise<bool> answer);
  engine::Promise<InfoAnswer> TokenCall(RequestBuilder builder, bool testStatus, bool passwordLogin,
                                        std::vector<std::pair<std::string, std::string>> toasts);

  AccountCfg m_cfg;
  std::optional<engine::Bytes> m_desKey;
  int loginErrorCode = 0;
  bool hasBindOther = false;
  bool hasBindApple = false;
};

}  // namespace NetLayer::Logic
