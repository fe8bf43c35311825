// The account client against the stand-in: each call's signed request with the client and token
// headers and the device record first in its body, the stored token, the repeated provider login,
// sign-up records, toasts and the logout hook.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/wall_clock.h"
#include "net/core/net_layer_prefs.h"
#include "net_extra/common/error_toast.h"
#include "net_extra/logic/account_web_api.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Return;
using namespace NetLayer::Logic;

// Runs an account client against the loopback server and checks both ends: what was sent, read
// from the server's record, and what came back as answers, stored token, toasts, reports and
// logouts. The fixture builds the client from one game row and hooks its logout and toast
// callbacks to counters. Next arms a named reply for a path, and a path with none armed gives its
// usual success reply. State carries over within a test, since a login stores a token that later
// requests send.
constexpr int kAccountRow = 10;

class AccountTest : public ExtraTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the server, the config rows and the mocked
    // face used below.
    ExtraTest::SetUp();
    RecordErrorReports();
    ON_CALL(*face, GetUserId()).WillByDefault(Return("device-5"));
    api = std::make_shared<AccountWebApi>(AccountCfg{GameRow(kAccountRow)});
    api->onLogout = [this] { ++logouts; };
    Extra::ErrorToast::show = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    // show is shared beyond this fixture and its lambda holds this, so it is cleared before the
    // fixture goes away.
    Extra::ErrorToast::show = nullptr;
    ExtraTest::TearDown();
  }
  // Arms the reply for the next times answers on the path, so it has to run before the call it is
  // meant for.
  void Next(const std::string& path, const std::string& reply, int times = 1) {
    server_->SetFixtureReply("/account" + path, reply, times);
  }
  static std::optional<AccountToken> Stored() { return Store::NetLayerPrefs::Instance().CurrentAccountToken(); }
  /// The body as received, without its leading device record (which must be there).
  static engine::Json CallBody(const backend::ReceivedRequest& seen) {
    // A GET has no body and yields null, while a POST with nothing of its own yields an empty
    // object once the device record is erased. The table relies on that difference.
    engine::Json body = BodyOf(seen);
    if (body.is_null()) return nullptr;
    EXPECT_EQ(body.begin().key(), "device");
    EXPECT_TRUE(body["device"].is_object());
    body.erase("device");
    return body;
  }

  std::shared_ptr<AccountWebApi> api;
  int logouts = 0;
  std::vector<std::string> toasts;
};

struct Call {
  const char* name;
  const char* method;
  const char* path;
  engine::Json body;  // without the device record; null for a GET
  // Makes one request and checks its answer; the loop afterwards checks the request itself.
  std::function<void()> call;
};

TEST_F(AccountTest, EveryCallSendsItsSignedRequestAndReadsItsReply) {
  auto A = [this](auto promise) { return Await(std::move(promise)); };
  // Passwords travel as this digest, so the expected bodies hold the digest instead of pw-1.
  const std::string password = HttpUtils::SHA256("pw-1");
  // The rows share one client and one store, so their order matters. The apple login is the last
  // row to store a token before the refresh, which therefore sends rf-apple-1; none of the rows
  // between replaces it.
  const std::vector<Call> calls = {
      {"visitor login", "POST", "/v3/visitor/login", engine::Json::object(),
       [&] {
         EXPECT_TRUE(A(api->Login(AccountBody(Logintype::VISITOR, "", "", ""), true)));
         EXPECT_EQ(Stored()->access_token, "ac-visitor-1");
         EXPECT_EQ(Stored()->did, "device-5");
       }},
      {"google login", "POST", "/v3/google/login", {{"open_id", "g-1"}, {"open_connect_user_name", "Ana"}},
       [&] {
         EXPECT_TRUE(A(api->Login(AccountBody(Logintype::GOOGLE, "", "g-1", "Ana"), true)));
         EXPECT_EQ(Stored()->access_token, "ac-google-1");
         EXPECT_TRUE(api->HasBindOther());
       }},
      {"facebook login with visitor", "POST", "/v3/facebook/login",
       {{"open_id", "f-1"}, {"open_connect_user_name", "Ana"}, {"visitor_id", "v-1"}},
       [&] { EXPECT_TRUE(A(api->LoginOtherType(AccountBody(Logintype::FACEBOOK, "v-1", "f-1", "Ana")))); }},
      {"apple login", "POST", "/v3/ios/login", {{"identity_id", "apple-1"}},
       [&] {
         EXPECT_TRUE(A(api->Login(AccountBody(Logintype::IOS, "", "apple-1", ""), true)));
         EXPECT_TRUE(api->HasBindApple());
       }},
      {"visitor token", "POST", "/v3/visitor/login", engine::Json::object(),
       [&] {
         // Taken first, because the visitor login has to hand back its token and leave the apple
         // login's in the store.
         const std::string before = Stored()->access_token;
         auto [ok, info] = A(api->LoginWithVisitor(false));
         EXPECT_TRUE(ok);
         EXPECT_EQ(info->token.access_token, "ac-visitor-1");
         EXPECT_TRUE(info->token.new_account);
         // The token handed back keeps the reply's number, whereas the stored one turns it into a
         // date value, as the visitor sign-up test shows.
         EXPECT_EQ(info->token.tokenExpire, 7200) << "the plain seconds";
         EXPECT_EQ(Stored()->access_token, before) << "not stored";
       }},
      {"provider token", "POST", "/v3/google/login", {{"visitor_id", "v-2"}, {"open_id", "g-2"}, {"open_connect_user_name", "B"}},
       [&] { EXPECT_TRUE(A(api->LoginWithThirdParty(Logintype::GOOGLE, "v-2", "g-2", "B", "")).first); }},
      {"identity token", "POST", "/v3/ios/login", {{"visitor_id", "v-2"}, {"identity_id", "id-9"}},
       [&] { EXPECT_TRUE(A(api->LoginWithThirdParty(Logintype::IOS, "v-2", "", "", "id-9")).first); }},
      {"binding list", "GET", "/v3/email/binding", nullptr,
       [&] {
         auto list = A(api->GetBindingList(Logintype::EMAIL));
         ASSERT_TRUE(list);
         EXPECT_EQ(list->at(0).identity_id, "ana@example.com");
         EXPECT_EQ(list->at(0).attach_info["verified"], true);
       }},
      {"cancellation", "POST", "/v3/google/cancellation/open_user",
       {{"bind_account_list", {{{"register_type", "google"}, {"identity_id", "g-1"}}}}},
       [&] {
         CancelAccountResp answer = A(api->CancelAccount(Logintype::GOOGLE, {BindAccountDto{"google", "g-1"}}));
         EXPECT_TRUE(answer.bOK);
         EXPECT_TRUE(answer.finished);
       }},
      {"send code", "POST", "/v3/email/verification_code", {{"email", "ana@example.com"}, {"verification_code_type", 1}},
       [&] { EXPECT_EQ(A(api->EmailAccountSendVerificationCode("ana@example.com", 1)), std::pair(true, std::string("QX"))); }},
      {"check code", "POST", "/v3/email/verification_code/123456", {{"email", "ana@example.com"}, {"verification_code_type", 1}},
       [&] { EXPECT_TRUE(A(api->EmailAccountVerificationWithCode("ana@example.com", 1, "123456"))); }},
      {"existing", "POST", "/v3/email/existing", {{"email", "ana@example.com"}},
       [&] { EXPECT_TRUE(A(api->EmailAccountExisting("ana@example.com"))); }},
      {"register", "POST", "/v3/email/register", {{"email", "ana@example.com"}, {"password", password}, {"visitor_id", "v-1"}},
       [&] { EXPECT_EQ(A(api->RegisterEmailAccount("ana@example.com", "pw-1", "v-1")).second->token.access_token, "ac-email-1"); }},
      {"password login", "POST", "/v3/email/login/password", {{"email", "ana@example.com"}, {"password", password}},
       [&] {
         auto [ok, info] = A(api->LoginEmailAccountWithPassword("ana@example.com", "pw-1"));
         EXPECT_TRUE(ok);
         EXPECT_FALSE(info->token.new_account) << "a password login is never a new account";
       }},
      {"reset password", "POST", "/v3/email/password/retrieve", {{"email", "ana@example.com"}, {"password", password}},
       [&] { EXPECT_TRUE(A(api->RetrieveEmailAccountPassword("ana@example.com", "pw-1"))); }},
      {"refresh", "POST", "/v3/token/refresh", {{"refresh_token", "rf-apple-1"}},
       [&] {
         EXPECT_TRUE(A(api->RefreshToken(false)));
         EXPECT_EQ(Stored()->access_token, "ac-refreshed");
       }},
  };
  std::string token;  // the stored access token each request must carry
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    const size_t before = server_->ReceivedCount();
    c.call();
    // Exactly one request per row, otherwise Last() could belong to another call.
    ASSERT_EQ(server_->ReceivedCount(), before + 1);
    const backend::ReceivedRequest seen = Last();
    EXPECT_EQ(seen.status, 200) << "the stand-in refused the signature, Basic header or body";
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(PathOf(seen), std::string("/account") + c.path);
    EXPECT_THAT(QueryKeys(seen), ElementsAre("timestamp")) << "no base query";
    EXPECT_EQ(CallBody(seen), c.body);
    EXPECT_EQ(Header(seen, "X-Crypto"), "des");
    EXPECT_EQ(Header(seen, "Authorization"),
              HttpUtils::GetBasicAuthHeader(GameRow(kAccountRow)->apiKey, GameRow(kAccountRow)->apiSecret));
    EXPECT_EQ(Header(seen, "X-Auth-Token"), token.empty() ? std::nullopt : std::optional<std::string>(token));
    // Updated only after the checks, since a login goes out with the token from before it. The
    // google row has to carry ac-visitor-1 although the store already holds ac-google-1 by then.
    if (Stored()) token = Stored()->access_token;
  }
  // SHA-256 gives 32 bytes, hence 64 hex digits, and the digits A to F have to be upper case.
  EXPECT_EQ(password.size(), 64u);
  EXPECT_EQ(password, HttpUtils::SHA256("pw-1"));
  EXPECT_EQ(password.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // The access tokens the rows expect begin with ac-, so one search covers them; the password
  // digest may not be logged either.
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("ac-"), std::string::npos) << line;
    EXPECT_EQ(line.find(password), std::string::npos) << line;
  }
  EXPECT_TRUE(errorReports.empty());
  EXPECT_EQ(logouts, 0);
}

TEST_F(AccountTest, AKnownIdentityLogsInAgainWithoutTheVisitorAndAnswersOnce) {
  // Two replies are needed: one for the login with the visitor and one for the repeat without it.
  Next("/v3/google/login", "registered", 2);
  int answers = 0;
  bool outcome = false;
  // Counted by hand and not awaited, because Await would hide a second answer.
  api->LoginOtherType(AccountBody(Logintype::GOOGLE, "v-7", "g-7", "Ana")).Then([&](bool ok) {
    ++answers;
    outcome = ok;
  });
  ASSERT_TRUE(PumpUntil([&] { return answers > 0; }));
  // Leaves time for a wrongly repeated answer to arrive before the count is read.
  PumpFor(0.05);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(outcome);
  std::vector<backend::ReceivedRequest> all = server_->Received();
  ASSERT_GE(all.size(), 2u);
  EXPECT_TRUE(BodyOf(all[all.size() - 2]).contains("visitor_id"));
  EXPECT_FALSE(BodyOf(all.back()).contains("visitor_id"));
  // The ordinary google reply gives ac-google-1, so this token came with the armed replies.
  EXPECT_EQ(Stored()->access_token, "ac-google-2");
  EXPECT_TRUE(api->HasBindOther());

  // An Apple sign-up with a visitor is recorded; a known Apple identity is not.
  std::vector<std::string> signUps;
  // A newer ON_CALL wins in gMock, so from here on this action replaces the one RecordErrorReports
  // installed.
  ON_CALL(*face, Upload(_, _, _, _, _))
      .WillByDefault([&](const std::string& op, const std::string& entrance, const std::string& tab, const std::string&,
                         const std::string&) {
        if (op == "signUp") signUps.push_back(entrance + ":" + tab);
      });
  EXPECT_TRUE(Await(api->LoginApple(AccountBody(Logintype::IOS, "v-7", "apple-7", ""))));
  // Armed twice for the same reason as the google login: the first answer sends the client round
  // again without the visitor.
  Next("/v3/ios/login", "registered", 2);
  EXPECT_TRUE(Await(api->LoginApple(AccountBody(Logintype::IOS, "v-7", "apple-7", ""))));
  EXPECT_THAT(signUps, ElementsAre("IOS:True"));
}

TEST_F(AccountTest, VisitorSignUpRecordsAndFailures) {
  std::vector<std::string> signUps;
  ON_CALL(*face, Upload(_, _, _, _, _))
      .WillByDefault([&](const std::string& op, const std::string& entrance, const std::string& tab, const std::string&,
                         const std::string&) {
        if (op == "signUp") signUps.push_back(entrance + ":" + tab);
        // This action displaces the fixture's, so it has to collect the error reports too.
        if (op == "request_error") errorReports.emplace_back(entrance, tab);
      });
  EXPECT_TRUE(Await(api->LoginVisitor(false)));
  Next("/v3/visitor/login", "known");
  EXPECT_TRUE(Await(api->LoginVisitor(false)));
  Next("/v3/visitor/login", "refused");
  EXPECT_FALSE(Await(api->LoginVisitor(false)));
  EXPECT_THAT(signUps, ElementsAre("VISITOR:True", "VISITOR:False")) << "a known visitor records nothing";
  Next("/v3/visitor/login", "lower-case");
  EXPECT_TRUE(Await(api->LoginVisitor(false))) << "the code counts trimmed and upper-cased";
  EXPECT_EQ(Stored()->access_token, "ac-visitor-3");
  EXPECT_LT(Stored()->tokenExpire, 0) << "a local date value sets the top bit";
  // Clears the top bit to leave a plain tick count. The next line moves it to the origin NowUtc
  // counts from, brings 10,000 ticks to one of its units, and expects an expiry about 60,000 units
  // ahead, give or take 5,000.
  const std::uint64_t ticks = static_cast<std::uint64_t>(Stored()->tokenExpire) & ~(1ULL << 63);
  EXPECT_NEAR(static_cast<double>((ticks - 621355968000000000ULL) / 10000), engine::WallClock::NowUtc() + 60000.0, 5000);
  // The report goes by the raw code, so the padded lower-case success is reported although the
  // login succeeded. The entrance is the path with its slashes turned into dashes.
  EXPECT_THAT(errorReports, ElementsAre(std::pair(std::string("Account_-v3-visitor-login"), std::string("DEVICE_BLOCKED")),
                                        std::pair(std::string("Account_-v3-visitor-login"), std::string(" success "))));

  Next("/v3/visitor/login", "unauthorized");
  EXPECT_FALSE(Await(api->LoginVisitor(false)));
  EXPECT_EQ(api->LoginErrorCode(), 401);
  server_->SetFault("/account/v3/token/refresh", {backend::FaultMode::Drop, 0, 1});
  EXPECT_FALSE(Await(api->RefreshToken(false)));
  Next("/v3/token/refresh", "expired");
  EXPECT_FALSE(Await(api->RefreshToken(true)));
  // One logout each for the 401 login, the dropped renewal and the expired one. The refused
  // visitor login above adds none, as its reply came with status 200.
  EXPECT_EQ(logouts, 3);
  EXPECT_EQ(errorReports.back().second, "REFRESH_TOKEN_EXPIRED");
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the text open. The dropped renewal was reported just before the expired one, hence the
  // entry before the last.
  EXPECT_EQ(errorReports[errorReports.size() - 2].second.rfind("40000,a:0_", 0), 0u);
}

TEST_F(AccountTest, ARefusedTokenCallAnswersTheServersCode) {
  const struct {
    const char* path;
    const char* reply;
    std::function<engine::Promise<AccountWebApi::InfoAnswer>()> call;
    const char* code;
  } cases[] = {
      {"/v3/email/register", "registered", [&] { return api->RegisterEmailAccount("x@example.com", "pw", ""); },
       "USER_REGISTERED"},
      {"/v3/email/login/password", "wrong-password",
       [&] { return api->LoginEmailAccountWithPassword("x@example.com", "pw"); }, "INCORRECT_PASSWORD"},
      {"/v3/visitor/login", "refused", [&] { return api->LoginWithVisitor(false); }, "DEVICE_BLOCKED"},
      {"/v3/google/login", "refused", [&] { return api->LoginWithThirdParty(Logintype::GOOGLE, "v-2", "g-2", "B", ""); },
       "IDENTITY_BLOCKED"},
  };
  for (const auto& c : cases) {
    Next(c.path, c.reply);
    // A refusal still resolves the promise, with false and an info that holds the code and no
    // token.
    const AccountWebApi::InfoAnswer answer = Await(c.call());
    EXPECT_FALSE(answer.first) << c.path;
    ASSERT_TRUE(answer.second) << c.path << " answered without the server's code";
    EXPECT_EQ(answer.second->errorCode, c.code) << c.path;
    EXPECT_TRUE(answer.second->token.access_token.empty()) << c.path;
  }
  EXPECT_EQ(logouts, 0) << "every reply had status 200";
}

TEST_F(AccountTest, RefusalsAnswerFailuresWithTheirToastsAndSendNothingWhenTheyCannot) {
  const size_t before = server_->ReceivedCount();
  bool rejected = false;
  // An unsupported type rejects the promise instead of answering false. Nothing is pumped before
  // the flag is read, so the rejection has to be delivered at once.
  api->Login(AccountBody(Logintype::EMAIL, "", "", ""), false).Catch([&](const engine::Error& error) {
    rejected = error.message == AccountWebApi::kUnsupportedType;
    return false;
  });
  EXPECT_TRUE(rejected);
  EXPECT_FALSE(Await(api->RefreshToken(false))) << "no stored token to renew";
  // Both calls above have to fail before anything reaches the network.
  EXPECT_EQ(server_->ReceivedCount(), before);

  Next("/v3/email/verification_code", "not-found");
  EXPECT_EQ(Await(api->EmailAccountSendVerificationCode("x@example.com", 1)), std::pair(false, std::string()));
  Next("/v3/email/verification_code/123456", "expired");
  EXPECT_FALSE(Await(api->EmailAccountVerificationWithCode("x@example.com", 1, "123456")));
  Next("/v3/email/register", "registered");
  auto registered = Await(api->RegisterEmailAccount("x@example.com", "pw", ""));
  EXPECT_FALSE(registered.first);
  // An empty visitor id is left out of the body, not sent as an empty string.
  EXPECT_EQ(BodyOf(Last()).contains("visitor_id"), false);
  Next("/v3/email/login/password", "wrong-password");
  EXPECT_FALSE(Await(api->LoginEmailAccountWithPassword("x@example.com", "pw")).first);
  Next("/v3/email/login/password", "not-found");
  EXPECT_FALSE(Await(api->LoginEmailAccountWithPassword("x@example.com", "pw")).first);
  // One toast for each of the five refused e-mail calls, in call order. An expired code is shown
  // as an incorrect one, and a missing account reads the same whether a code or a login was asked
  // for.
  EXPECT_THAT(toasts, ElementsAre("Account does not exist.", "Incorrect verification code.", "Account already exists.",
                                  "Incorrect email or password.", "Account does not exist."));
  EXPECT_EQ(logouts, 0) << "the e-mail calls do not test the status";

  Next("/v3/email/binding", "no-list");
  EXPECT_FALSE(Await(api->GetBindingList(Logintype::EMAIL)));
  Next("/v3/google/cancellation/open_user", "refused");
  CancelAccountResp cancel = Await(api->CancelAccount(Logintype::GOOGLE, {}));
  EXPECT_FALSE(cancel.bOK);
  EXPECT_EQ(cancel.errorCode, "CANCELLATION_PENDING");
  server_->SetFault("/account/v3/email/existing", {backend::FaultMode::Garbage, 0, 1});
  EXPECT_FALSE(Await(api->EmailAccountExisting("x@example.com")));
}

}  // namespace
}  // namespace NetLayer::test
