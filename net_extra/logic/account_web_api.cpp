#include "net_extra/logic/account_web_api.h"

#include "engine/base/wall_clock.h"
#include "net/core/app_face.h"
#include "net/core/json_helper.h"
#include "net_extra/common/error_toast.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Logic {
namespace {

// Stands before the request path in the tag given to the envelope reader, so "Account_" plus the
// path tells which call a reply belongs to.
constexpr std::string_view kErrorTag = "Account_";
// .NET ticks (100 ns) from 0001-01-01 to 1970-01-01, and the mark of a local date value.
constexpr std::uint64_t kTicksAtUnixEpoch = 621355968000000000ULL;
// Bit 63 lies above every tick count a .NET date can hold (about 3.2e18 against 9.2e18), so
// setting it leaves the ticks themselves intact.
constexpr std::uint64_t kLocalKind = 1ULL << 63;

// True only when the transport finished, a request object exists and its status is exactly 200; a
// 201 or a null request gives false. It says nothing about the reply's own code, which bOk covers,
// so callers test both.
bool StatusIs200(const AccountResponse& reply) {
  const engine::WebRequest* http = Extra::HttpOf(reply.srcResponse);
  return reply.srcResponse.action == RespAction::TRUE && http && http->ResponseCode() == 200;
}

// False has several meanings: the reply failed, has no data, lacks the member, holds something
// other than a boolean, or really says false. Callers that treat false as a new account should
// look at bOk too.
bool HasRegistered(const AccountResponse& reply) {
  if (!reply.bOk || !reply.data) return false;
  engine::Result<bool> registered = JsonHelper::optBoolean(*reply.data, "has_registered");
  return registered && *registered;
}

// The reply's token as a record, not stored; none without one.
std::optional<AccountToken> TokenOf(const AccountResponse& reply, bool newAccount) {
  // Unlike ParseToken, this leaves did unset and keeps expired_in as the number received. A
  // tokenExpire from here and one from the store are therefore on different scales and must not be
  // compared.
  std::optional<engine::Json> token = reply.data ? JsonHelper::getJson(*reply.data, "token") : std::nullopt;
  if (!token || !token->is_object()) return std::nullopt;
  AccountToken record;
  record.new_account = newAccount;
  record.access_token = JsonHelper::optString(*token, "access_token").value_or("");
  record.refresh_token = JsonHelper::optString(*token, "refresh_token").value_or("");
  record.tokenExpire = Extra::LongMember(*token, "expired_in").value_or(0);
  return record;
}

// Shows the text paired with the reply's code. An unlisted code or an empty list shows nothing; a
// code listed twice would show both texts, as the loop does not stop at the first match.
void ToastFor(const std::string& code, const std::vector<std::pair<std::string, std::string>>& toasts) {
  for (const auto& [known, text] : toasts) {
    if (code == known) Extra::ErrorToast::Show(text);
  }
}

// Gives the api object if it still lives, else null. The cast holds only for handles that an
// AccountWebApi got from its own Alive(). The lock ends on return, so use the pointer at once
// within the callback and do not keep it.
AccountWebApi* Self(const std::weak_ptr<BaseWebApi*>& alive) {
  auto api = alive.lock();
  return api ? static_cast<AccountWebApi*>(*api) : nullptr;
}

}  // namespace

// The segment that names a login type in a request path, so the spellings are part of the server's
// address and must stay as they are. The views point at literals and never expire. A value outside
// the enum falls through to "visitor"; leaving out a default case lets compilers warn when a new
// enumerator is not handled.
std::string_view PathName(Logintype type) {
  switch (type) {
    case Logintype::OFFLINE: return "offline";
    case Logintype::VISITOR: return "visitor";
    case Logintype::MOBLILE: return "moblile";
    case Logintype::FACEBOOK: return "facebook";
    case Logintype::TWITTER: return "twitter";
    case Logintype::GOOGLE: return "google";
    case Logintype::INSTAGRAM: return "instagram";
    case Logintype::IOS: return "ios";
    case Logintype::EMAIL: return "email";
  }
  return "visitor";
}

// The upper-case name used in the "signUp" upload, kept apart from PathName because the two
// spellings go to different receivers. Values outside the enum give "VISITOR".
std::string_view MemberName(Logintype type) {
  switch (type) {
    case Logintype::OFFLINE: return "OFFLINE";
    case Logintype::VISITOR: return "VISITOR";
    case Logintype::MOBLILE: return "MOBLILE";
    case Logintype::FACEBOOK: return "FACEBOOK";
    case Logintype::TWITTER: return "TWITTER";
    case Logintype::GOOGLE: return "GOOGLE";
    case Logintype::INSTAGRAM: return "INSTAGRAM";
    case Logintype::IOS: return "IOS";
    case Logintype::EMAIL: return "EMAIL";
  }
  return "VISITOR";
}

// The check is needed because calling an empty std::function throws std::bad_function_call.
// Nothing here clears the stored token; that is left to the handler.
void AccountWebApi::OnLogout() {
  if (onLogout) onLogout();
}

// HandleResp asks for the key on each account reply, so the converted form is cached in m_desKey.
// Callers get a copy and cannot alter the cached bytes.
engine::Bytes AccountWebApi::DesKey() {
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytesLength(m_cfg.encryptKey());
  return *m_desKey;
}

// Reads the token from the store at the time of each request, so a token saved by ParseToken is
// used from the next call on without any step in between. With no stored token the X-Auth-Token
// header is left out, as on a first login.
void AccountWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("X-Crypto", "des");
  builder.SetRequestHeader("Authorization", HttpUtils::GetBasicAuthHeader(m_cfg.clientId(), m_cfg.clientSecret()));
  if (std::optional<AccountToken> token = Store::NetLayerPrefs::Instance().CurrentAccountToken()) {
    builder.SetRequestHeader("X-Auth-Token", token->access_token);
  }
  // Replaces the body that Call set, so that body must be in place before this runs. A GET such as
  // the binding list is left without a device record.
  if (builder.Method() == "POST") builder.SetBody(engine::ToCompactJson(Extra::BodyBehindDevice(DeviceInfo(), builder.Body())));
}

// Runs before the Then callbacks see the reply, as it fills the fields they read. A result of
// another type is left untouched.
void AccountWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  auto* reply = dynamic_cast<AccountResponse*>(&result);
  if (!reply) return;
  // The status is noted only when the transport completed, so after a network failure
  // loginErrorCode still holds the value of an earlier reply.
  if (const engine::WebRequest* http = Extra::HttpOf(response); http && response.action == RespAction::TRUE) {
    loginErrorCode = static_cast<int>(http->ResponseCode());
  }
  Extra::ReadCryptoEnvelope(response, DesKey(), std::string(kErrorTag) + builder.Path(), *reply);
}

// Common start of the requests here. Body defaults to null, which the visitor logins and the
// binding list use; client headers are added later by PrepareBuilder.
RequestBuilder AccountWebApi::Call(std::string path, std::string method, bool indicator, engine::Json body) {
  RequestBuilder builder = RequestBuilder::Create(std::move(path), std::move(method));
  builder.SetSync(true).SetIndicator(indicator).SetBody(std::move(body));
  return builder;
}

// Builds a whole new record and overwrites the stored one, so missing text members become empty
// strings rather than keeping their old values. It is static and touches no member, which lets
// callbacks store a token even after the api object is gone.
void AccountWebApi::ParseToken(const engine::Json& token) {
  AccountToken record;
  record.did = AppFace::Instance().GetUserId();
  record.access_token = JsonHelper::optString(token, "access_token").value_or("");
  record.refresh_token = JsonHelper::optString(token, "refresh_token").value_or("");
  const std::int64_t expiresInSeconds = Extra::LongMember(token, "expired_in").value_or(0);
  // The lifetime is in seconds and the clock in milliseconds. A missing expired_in counts as 0,
  // which makes the token expire at the current moment.
  const std::int64_t expiresAtMs = engine::WallClock::NowUtc() + expiresInSeconds * 1000;
  // One millisecond is 10,000 ticks. With the clock at 1,700,000,000,000 and expired_in 3600, the
  // expiry is 1,700,003,600,000 ms, which gives 17,000,036,000,000,000 ticks since 1970 and
  // 638,356,004,000,000,000 since year 1.
  const std::uint64_t ticks = static_cast<std::uint64_t>(expiresAtMs) * 10000ULL + kTicksAtUnixEpoch;
  // With bit 63 set the signed value is negative. Code that reads it must strip the mark before
  // comparing it with a tick count.
  record.tokenExpire = static_cast<std::int64_t>(kLocalKind | ticks);
  Store::NetLayerPrefs::Instance().SetCurrentAccountToken(record);
}

// Only the visitor login honours bIndicator; the provider and Apple logins always ask for the
// indicator. An unsupported type rejects the promise, whereas a failed login resolves it with
// false, so callers need to handle both.
engine::Promise<bool> AccountWebApi::Login(const AccountBody& body, bool bIndicator) {
  switch (body.logintype) {
    case Logintype::VISITOR:
      return LoginVisitor(bIndicator);
    case Logintype::FACEBOOK:
    case Logintype::GOOGLE:
      return LoginOtherType(body);
    case Logintype::IOS:
      return LoginApple(body);
    default:
      return engine::Promise<bool>::Rejected(engine::Fail(kUnsupportedType));
  }
}

// Resolves to true only after the token is stored. A status other than 200 also reports a logout,
// while a 200 reply that fails or has no token just gives false.
engine::Promise<bool> AccountWebApi::LoginVisitor(bool bIndicator) {
  std::weak_ptr<BaseWebApi*> alive = Alive();
  return Request(Call("/v3/visitor/login", "POST", bIndicator)).Then([alive](const AccountResponse& reply) {
    if (!StatusIs200(reply)) {
      if (AccountWebApi* self = Self(alive)) self->OnLogout();
      return false;
    }
    // Also runs for a 200 reply that is not bOk, since HasRegistered is false then; the third
    // argument tells the two cases apart.
    if (!HasRegistered(reply)) AppFace::Instance().Upload("signUp", "VISITOR", reply.bOk ? "True" : "False", "", "");
    std::optional<engine::Json> token = reply.bOk ? JsonHelper::getJson(*reply.data, "token") : std::nullopt;
    if (!token) return false;
    ParseToken(*token);
    return true;
  });
}

// The returned promise is a copy of the one SendOtherLogin resolves, so this relies on copies
// sharing one state. That is what lets a single answer outlive two requests.
engine::Promise<bool> AccountWebApi::LoginOtherType(const AccountBody& body) {
  engine::Promise<bool> answer;
  SendOtherLogin(body, false, answer);
  return answer;
}

engine::Promise<bool> AccountWebApi::LoginApple(const AccountBody& body) {
  engine::Promise<bool> answer;
  SendOtherLogin(body, true, answer);
  return answer;
}

// Body and answer are taken by value because they must survive until the reply, and perhaps until
// a second one. Every path through the callback either resolves answer or passes it on to the
// repeated login, so the caller is never left waiting after a reply.
void AccountWebApi::SendOtherLogin(AccountBody body, bool apple, engine::Promise<bool> answer) {
  engine::Json json = apple ? engine::Json{{"identity_id", body.open_id}}
                            : engine::Json{{"open_id", body.open_id}, {"open_connect_user_name", body.open_connect_user_name}};
  // The key is left out rather than sent empty. The repeated login depends on this to go without a
  // visitor.
  if (!body.visitor_id.empty()) json["visitor_id"] = body.visitor_id;
  const std::string path = "/v3/" + std::string(apple ? "ios" : PathName(body.logintype)) + "/login";
  std::weak_ptr<BaseWebApi*> alive = Alive();
  Request(Call(path, "POST", true, std::move(json))).Then([alive, body, apple, answer](const AccountResponse& reply) {
    AccountWebApi* self = Self(alive);
    if (!StatusIs200(reply)) {
      if (self) self->OnLogout();
      answer.Resolve(false);
      return;
    }
    const bool registered = HasRegistered(reply);
    // Reports an Apple sign-up only for an identity not yet registered that came with a visitor
    // id. The repeated login has none, so it cannot report a second time.
    if (apple && !registered && !body.visitor_id.empty()) {
      AppFace::Instance().Upload("signUp", std::string(MemberName(body.logintype)), reply.bOk ? "True" : "False", "", "");
    }
    std::optional<engine::Json> token = reply.bOk ? JsonHelper::getJson(*reply.data, "token") : std::nullopt;
    if (!reply.bOk || !token) {
      answer.Resolve(false);
      return;
    }
    // Points at the flag of the login kind in use, or is null when the api object is gone; the
    // later writes go through it.
    bool* bound = self ? (apple ? &self->hasBindApple : &self->hasBindOther) : nullptr;
    if (registered && !body.visitor_id.empty() && self) {
      // The identity is known already: log it in on its own, without binding the visitor.
      *bound = false;
      // The captured body is const inside the callback, hence the copy. With visitor_id cleared,
      // the condition above is false for the next reply, so the login repeats at most once.
      AccountBody alone = body;
      alone.visitor_id.clear();
      self->SendOtherLogin(std::move(alone), apple, answer);
      return;
    }
    ParseToken(*token);
    if (bound) *bound = true;
    answer.Resolve(true);
  });
}

engine::Promise<AccountWebApi::InfoAnswer> AccountWebApi::TokenCall(
    RequestBuilder builder, bool testStatus, bool passwordLogin, std::vector<std::pair<std::string, std::string>> toasts) {
  std::weak_ptr<BaseWebApi*> alive = Alive();
  return Request(std::move(builder))
      .Then([alive, testStatus, passwordLogin, toasts = std::move(toasts)](const AccountResponse& reply) -> InfoAnswer {
        ToastFor(reply.code, toasts);
        if (testStatus && !StatusIs200(reply)) {
          if (AccountWebApi* self = Self(alive)) self->OnLogout();
          return {false, AccountRespInfo{{}, reply.code, 0, false}};
        }
        std::optional<AccountToken> token = reply.bOk ? TokenOf(reply, !passwordLogin && !HasRegistered(reply)) : std::nullopt;
        if (!token) return {false, AccountRespInfo{{}, reply.code, 0, false}};
        return {true, AccountRespInfo{std::move(*token), reply.code, 0, false}};
      });
}

// Same endpoint as LoginVisitor, but the caller receives the token and has to store it if later
// calls should use it.
engine::Promise<AccountWebApi::InfoAnswer> AccountWebApi::LoginWithVisitor(bool bIndicator) {
  return TokenCall(Call("/v3/visitor/login", "POST", bIndicator), true, false, {});
}

// A non-empty identity_id selects the identity body and drops open_id and the user name.
// visitor_id is sent even when empty, and a known identity is not logged in again as
// SendOtherLogin does.
engine::Promise<AccountWebApi::InfoAnswer> AccountWebApi::LoginWithThirdParty(Logintype logintype,
                                                                              const std::string& visitor_id,
                                                                              const std::string& open_id,
                                                                              const std::string& open_connect_user_name,
                                                                              const std::string& identity_id) {
  engine::Json body = identity_id.empty() ? engine::Json{{"visitor_id", visitor_id},
                                                         {"open_id", open_id},
                                                         {"open_connect_user_name", open_connect_user_name}}
                                          : engine::Json{{"visitor_id", visitor_id}, {"identity_id", identity_id}};
  return TokenCall(Call("/v3/" + std::string(PathName(logintype)) + "/login", "POST", true, std::move(body)), true,
                   false, {});
}

// A failed reply gives nullopt, which callers should keep apart from an empty list, meaning no
// bound accounts.
engine::Promise<std::optional<std::vector<BindingAccount>>> AccountWebApi::GetBindingList(Logintype logintype) {
  return Request(Call("/v3/" + std::string(PathName(logintype)) + "/binding", "GET", true))
      .Then([](const AccountResponse& reply) {
        return reply.bOk ? Extra::MemberAs<std::vector<BindingAccount>>(reply.data, "binding_account") : std::nullopt;
      });
}

// On failure the result carries the reply's code; on success the code is empty. A true first field
// means only that the request was accepted: the last one tells whether the cancellation is
// finished, and is false when the reply does not say.
engine::Promise<CancelAccountResp> AccountWebApi::CancelAccount(Logintype logintype,
                                                                const std::vector<BindAccountDto>& accounts) {
  RequestBuilder builder = Call("/v3/" + std::string(PathName(logintype)) + "/cancellation/open_user", "POST", true,
                                {{"bind_account_list", engine::ToJson(accounts)}});
  return Request(std::move(builder)).Then([](const AccountResponse& reply) {
    if (!reply.bOk) return CancelAccountResp{false, reply.code, false};
    engine::Result<bool> finished = JsonHelper::optBoolean(*reply.data, "cancellation_finish");
    return CancelAccountResp{true, {}, finished && *finished};
  });
}

// A success without a prefix gives true and an empty string, so test the first value and not the
// text.
engine::Promise<std::pair<bool, std::string>> AccountWebApi::EmailAccountSendVerificationCode(const std::string& email,
                                                                                              int type) {
  RequestBuilder builder =
      Call("/v3/email/verification_code", "POST", true, {{"email", email}, {"verification_code_type", type}});
  return Request(std::move(builder)).Then([](const AccountResponse& reply) {
    ToastFor(reply.code, {{"USER_NOT_FOUND", "Account does not exist."}});
    if (!reply.bOk) return std::pair<bool, std::string>{false, ""};
    return std::pair<bool, std::string>{true, JsonHelper::optString(*reply.data, "verification_code_prefix").value_or("")};
  });
}

// Puts the code in the path and sends the same body as the request that asked for it. Two server
// codes share one toast text.
engine::Promise<bool> AccountWebApi::EmailAccountVerificationWithCode(const std::string& email, int type,
                                                                      const std::string& code) {
  RequestBuilder builder = Call("/v3/email/verification_code/" + code, "POST", true,
                                {{"email", email}, {"verification_code_type", type}});
  return Request(std::move(builder)).Then([](const AccountResponse& reply) {
    ToastFor(reply.code, {{"VERIFICATION_CODE_EXPIRED", "Incorrect verification code."},
                          {"INVALID_VERIFICATION_CODE", "Incorrect verification code."}});
    return reply.bOk;
  });
}

// False means either no such account or a failed call; the caller cannot tell which from the
// result.
engine::Promise<bool> AccountWebApi::EmailAccountExisting(const std::string& email) {
  return Request(Call("/v3/email/existing", "POST", true, {{"email", email}})).Then([](const AccountResponse& reply) {
    if (!reply.bOk) return false;
    engine::Result<bool> existing = JsonHelper::optBoolean(*reply.data, "existing");
    return existing && *existing;
  });
}

// The status is not tested, so a refused registration does not trigger onLogout; it ends as false
// with no record, after the toast if the code is USER_REGISTERED.
engine::Promise<AccountWebApi::InfoAnswer> AccountWebApi::RegisterEmailAccount(const std::string& email,
                                                                               const std::string& password,
                                                                               const std::string& visitorId) {
  engine::Json body{{"email", email}, {"password", HttpUtils::SHA256(password)}};
  if (!visitorId.empty()) body["visitor_id"] = visitorId;
  return TokenCall(Call("/v3/email/register", "POST", true, std::move(body)), false, false,
                   {{"USER_REGISTERED", "Account already exists."}});
}

// The digest must be formed exactly as in RegisterEmailAccount and RetrieveEmailAccountPassword,
// or the same password would no longer match.
engine::Promise<AccountWebApi::InfoAnswer> AccountWebApi::LoginEmailAccountWithPassword(const std::string& email,
                                                                                        const std::string& password) {
  return TokenCall(
      Call("/v3/email/login/password", "POST", true, {{"email", email}, {"password", HttpUtils::SHA256(password)}}),
      false, true,
      {{"USER_NOT_FOUND", "Account does not exist."}, {"INCORRECT_PASSWORD", "Incorrect email or password."}});
}

// Reports success only; no token is returned or stored, so the user still has to log in.
engine::Promise<bool> AccountWebApi::RetrieveEmailAccountPassword(const std::string& email, const std::string& password) {
  return Request(Call("/v3/email/password/retrieve", "POST", true,
                      {{"email", email}, {"password", HttpUtils::SHA256(password)}}))
      .Then([](const AccountResponse& reply) { return reply.bOk; });
}

// An empty refresh token counts as none, so no request is sent. A 200 reply without a token object
// returns false before ParseToken runs, which keeps the earlier token in the store.
engine::Promise<bool> AccountWebApi::RefreshToken(bool bIndicator) {
  std::optional<AccountToken> stored = Store::NetLayerPrefs::Instance().CurrentAccountToken();
  if (!stored || stored->refresh_token.empty()) return engine::Promise<bool>::Resolved(false);
  std::weak_ptr<BaseWebApi*> alive = Alive();
  return Request(Call("/v3/token/refresh", "POST", bIndicator, {{"refresh_token", stored->refresh_token}}))
      .Then([alive](const AccountResponse& reply) {
        if (!StatusIs200(reply)) {
          if (AccountWebApi* self = Self(alive)) self->OnLogout();
          return false;
        }
        std::optional<engine::Json> token = reply.bOk ? JsonHelper::getJson(*reply.data, "token") : std::nullopt;
        if (!token || !token->is_object()) return false;
        ParseToken(*token);
        return true;
      });
}

}  // namespace NetLayer::Logic
