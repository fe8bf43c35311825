// The records each server declares beside those its calls use: a sample reply read into each, its
// written form (names, order, types) and the members of the wrong type, which keep their defaults
// and are reported as every reply record's are.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net_extra/coinmere/game_records.h"
#include "net_extra/coinmere/match_records.h"
#include "net_extra/logic/account_records.h"
#include "net_extra/logic/lottery_records.h"
#include "net_extra/payment/payment_records.h"
#include "net_extra/reefhall/reefhall_records.h"

namespace NetLayer::test {
namespace {

// One row of a test table: reply text, the text expected after reading and writing it back, the
// problems expected, and a function that does the reading. The record type lives only inside that
// function, so rows for unrelated records fit in one vector. Case fills the fields by position,
// and since reply and written are both plain character pointers, swapping them would still
// compile.
struct RecordCase {
  // Held as a bare pointer, which is enough because the tests pass string literals and those last
  // for the whole run. A temporary string's buffer would dangle.
  const char* reply;
  /// The record read from the reply, written back.
  const char* written;
  // Each entry is the path of a member, a colon and the mismatch, as in "rewards[0].amount:
  // expected a number, found string". Empty means the reply must be read without complaint.
  std::vector<std::string> problems;
  // Returns the written text first and the problems second; ExpectEachReads unpacks them in that
  // order.
  std::function<std::pair<std::string, engine::JsonProblems>(const engine::Json&)> read;
};

// T can't be deduced from the arguments, so every row names its record explicitly. Leaving out the
// last argument asserts that no problem is reported.
template <typename T>
RecordCase Case(const char* reply, const char* written, std::vector<std::string> problems = {}) {
  // The lambda captures nothing: T is fixed when the template is instantiated, and the parsed
  // reply arrives as an argument. That is what lets one std::function signature serve every
  // record.
  return {reply, written, std::move(problems), [](const engine::Json& node) {
            engine::JsonProblems found;
            // A mismatch doesn't stop the read: the record still comes back with its other members
            // filled, so a row can check the defaults and the problems together.
            const T value = engine::FromJson<T>(node, &found);
            // The pair's types are deduced here and must convert to the return type declared in
            // RecordCase.
            return std::pair{engine::ToJsonText(value), found};
          }};
}

// Must return void, because ASSERT_TRUE leaves the function with a plain return. A reply that
// can't be parsed therefore ends the loop and the rows after it aren't checked, while a failed
// EXPECT_EQ lets them go on.
void ExpectEachReads(const std::vector<RecordCase>& cases) {
  for (const RecordCase& c : cases) {
    // Every row fails on the same source lines below, so the reply text in the trace is what tells
    // which row it was.
    SCOPED_TRACE(c.reply);
    auto node = engine::ParseJson(c.reply);
    // Guards the dereference that follows.
    ASSERT_TRUE(node);
    const auto [written, problems] = c.read(*node);
    // Compares exact text, so member order and number form count: a floating member read from 3
    // has to be written as 3.0.
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(problems, c.problems);
  }
}

// Covers nested records, arrays of records and a free-form object. The using directive stays
// inside the test body, so each test sees the record names of its own server without mixing them
// with the others.
TEST(DeclaredRecords, Coinmere) {
  using namespace NetLayer::Coinmere;
  // Undeclared members such as "other" vanish without a problem, and missing ones are written with
  // their defaults. The id 9007199254740993 is 2^53 + 1, which a double would round to ...992, so
  // it proves that integers aren't read through floating point. In the last row the problems
  // follow the reply's order, "win" before "rewards", while the written text follows the record's,
  // "rewards" before "win".
  ExpectEachReads({
      Case<AppConfig>(R"({"key":"shop","description":"Prices","value":{"items":[1,2],"discount":0.5},"other":1})",
                      R"({"key":"shop","description":"Prices","value":{"discount":0.5,"items":[1,2]}})"),
      Case<AppConfig>(R"({"key":"shop","description":7,"value":[]})", R"({"key":"shop","description":"","value":{}})",
                      {"description: expected a string, found number", "value: expected an object, found array"}),
      Case<GameMessageResult>(
          R"({"payerCount":2,"rank":1,"rivals":[{"showId":9007199254740993,"nickName":"Ann"}],)"
          R"("playTime":1767000000123,"createTime":1767000000000,"recordId":5000000000,"gameType":4,"status":2,)"
          R"("rewardType":1,"reward":2.5,"rewards":[{"type":0,"amount":1.25}],"win":true,"showId":42})",
          R"({"payerCount":2,"rank":1,"rivals":[{"showId":9007199254740993,"openId":"","nickName":"Ann",)"
          R"("thirdPartyNickName":"","gender":0,"avatar":"","email":"","country":"","timestamp":0,"accountId":"",)"
          R"("loginType":0,"createTime":0,"assets":[],"star":0,"initialized":false,"recharge":false,"loginDay":0,)"
          R"("totalCashCount":0.0,"totalGameCount":0}],"playTime":1767000000123,"createTime":1767000000000,)"
          R"("recordId":5000000000,"gameType":4,"status":2,"rewardType":1,"reward":2.5,)"
          R"("rewards":[{"type":0,"amount":1.25}],"win":true,"showId":42})"),
      Case<GameMessageResult>(
          R"({"payerCount":"2","win":1,"rewards":[{"type":3,"amount":"1"}],"reward":3})",
          R"({"payerCount":0,"rank":0,"rivals":[],"playTime":0,"createTime":0,"recordId":0,"gameType":0,)"
          R"("status":0,"rewardType":0,"reward":3.0,"rewards":[{"type":3,"amount":0.0}],"win":false,"showId":0})",
          {"payerCount: expected an integer in range, found string", "win: expected a boolean, found number",
           "rewards[0].amount: expected a number, found string"}),
  });
}

// Small records, including one that writes no members at all.
TEST(DeclaredRecords, Reefhall) {
  using namespace NetLayer::Reefhall;
  // A fraction isn't truncated into an integer member: 2.5 leaves bingoRank at 0 and is reported.
  // BoxAward writes "{}" whatever members the reply has, yet still demands an object; an array in
  // its place is reported under "(top)", since there is no member path to name.
  ExpectEachReads({
      Case<BingoRecord>(R"({"bingoRank":3,"roomId":8})", R"({"bingoRank":3})"),
      Case<BingoRecord>(R"({"bingoRank":2.5})", R"({"bingoRank":0})",
                        {"bingoRank: expected an integer in range, found number"}),
      Case<Goods>(R"({"id":17})", R"({"id":17})"),
      Case<Goods>(R"({"id":true})", R"({"id":0})", {"id: expected an integer in range, found boolean"}),
      Case<Description>(R"({"text":"Win","language":"en"})", R"({"language":"en","text":"Win"})"),
      Case<Description>(R"({"language":"en","text":["Win"]})", R"({"language":"en","text":""})",
                        {"text: expected a string, found array"}),
      Case<BoxAward>(R"({"type":"gold","amount":3})", "{}"),
      Case<BoxAward>("[1]", "{}", {"(top): expected an object, found array"}),
  });
}

// Covers the forms sent as well as the replies, plus string maps, string arrays and the limits of
// integer members.
TEST(DeclaredRecords, Logic) {
  using namespace NetLayer::Logic;
  // A wrong value inside a container loses only itself: asset keeps the key "1001" with an empty
  // string, and feedback_image keeps one empty element for the 4. A container of the wrong type is
  // left empty as a whole. The content_length of 3000000000 is above 2147483647, the signed 32-bit
  // maximum, so it stays 0 and is reported as out of range, whereas play_id takes 6000000000.
  // Numbers and strings are never converted into each other, in either direction.
  ExpectEachReads({
      Case<UserAssetResponse>(R"({"currency":"USD","asset":{"1001":"2.50","1003":"40"}})",
                              R"({"currency":"USD","asset":{"1001":"2.50","1003":"40"}})"),
      Case<UserAssetResponse>(R"({"currency":"USD","asset":{"1001":2.5}})", R"({"currency":"USD","asset":{"1001":""}})",
                              {"asset.1001: expected a string, found number"}),
      Case<ActivityForm>(R"({"lottery_ids":["3","12"]})", R"({"lottery_ids":["3","12"]})"),
      Case<ActivityForm>(R"({"lottery_ids":"3"})", R"({"lottery_ids":[]})",
                         {"lottery_ids: expected an array, found string"}),
      Case<ClaimForm>(R"({"play_id":9007199254740993})", R"({"play_id":9007199254740993})"),
      Case<FeedbackForm>(R"({"email":"a@b.c","feedback_content":"Stuck","feedback_image":["x.png"]})",
                         R"({"email":"a@b.c","feedback_content":"Stuck","feedback_image":["x.png"]})"),
      Case<FeedbackForm>(R"({"email":"a@b.c","feedback_content":"Stuck","feedback_image":[4]})",
                         R"({"email":"a@b.c","feedback_content":"Stuck","feedback_image":[""]})",
                         {"feedback_image[0]: expected a string, found number"}),
      Case<FeedbackResult>(R"({"url":"https://u/f","content_type":"image/png","content_md5":"9e1","content_length":512})",
                           R"({"url":"https://u/f","content_type":"image/png","content_md5":"9e1","content_length":512})"),
      Case<FeedbackResult>(R"({"url":"https://u/f","content_length":3000000000})",
                           R"({"url":"https://u/f","content_type":"","content_md5":"","content_length":0})",
                           {"content_length: expected an integer in range, found number"}),
      Case<ConsumeOrderForm>(
          R"({"order_id":"o1","price":"0.99","price_type":1,"goods_id":"g7","goods_type":2,"goods_name":"Gems",)"
          R"("description":"Ten gems","extra":"{}"})",
          R"({"order_id":"o1","price":"0.99","price_type":1,"goods_id":"g7","goods_type":2,"goods_name":"Gems",)"
          R"("description":"Ten gems","extra":"{}"})"),
      Case<ConsumeOrderForm>(R"({"order_id":"o1","price":0.99,"goods_id":7})",
                             R"({"order_id":"o1","price":"","price_type":0,"goods_id":"","goods_type":0,)"
                             R"("goods_name":"","description":"","extra":""})",
                             {"price: expected a string, found number", "goods_id: expected a string, found number"}),
      Case<ConsumeOrderResponse>(R"({"order_id":"o1","asset":{"1002":"15"}})",
                                 R"({"order_id":"o1","asset":{"1002":"15"}})"),
      Case<Currency>(R"({"country":"DE","currency":"EUR","dollar_currency_rate":0.92,"scale":100})",
                     R"({"country":"DE","currency":"EUR","dollar_currency_rate":0.92,"scale":100.0})"),
      Case<Currency>(R"({"country":"DE","dollar_currency_rate":"0.92"})",
                     R"({"country":"DE","currency":"","dollar_currency_rate":0.0,"scale":0.0})",
                     {"dollar_currency_rate: expected a number, found string"}),
      Case<CustomAddRequest>(R"({"activity_id":5,"add_count":1.5})", R"({"activity_id":5,"add_count":1.5})"),
      Case<CustomAddActivityResult>(R"({"play_id":6000000000,"added_count":2})",
                                    R"({"play_id":6000000000,"added_count":2.0})"),
      Case<CustomAddActivityResult>(R"({"play_id":"6000000000","added_count":2})",
                                    R"({"play_id":0,"added_count":2.0})",
                                    {"play_id: expected an integer in range, found string"}),
      Case<GoodsRecovery>(R"({"recovery_time":1767000000123})", R"({"recovery_time":1767000000123})"),
      Case<UserRedeemRecord>(R"({"uuid":7000000001,"cost_type":1002,"cost":500,"pay_account_type":1,)"
                             R"("create_time":1767000000123})",
                             R"({"uuid":7000000001,"cost_type":1002,"cost":500.0,"pay_account_type":1,)"
                             R"("create_time":1767000000123})"),
      Case<ThirdpartyLoginForm>(R"({"auth_code":"c0de","thirdparty_login_type":2})",
                                R"({"auth_code":"c0de","thirdparty_login_type":2})"),
      Case<ThirdpartyUserInfo>(R"({"user_id":"u-9"})", R"({"user_id":"u-9"})"),
      Case<ThirdpartySignForm>(R"({"thirdparty_sign_type":3})", R"({"thirdparty_sign_type":3})"),
      Case<ThirdpartySign>(R"({"sign":"ab12","content":"pay=1"})", R"({"sign":"ab12","content":"pay=1"})"),
      Case<ThirdpartySign>(R"({"sign":{"v":1},"content":"pay=1"})", R"({"sign":"","content":"pay=1"})",
                           {"sign: expected a string, found object"}),
      Case<CancelRespInfo>(R"({"errorCode":"0","cancellation_finish":true})",
                           R"({"errorCode":"0","cancellation_finish":true})"),
      Case<CancelRespInfo>(R"({"errorCode":0,"cancellation_finish":"yes"})",
                           R"({"errorCode":"","cancellation_finish":false})",
                           {"errorCode: expected a string, found number",
                            "cancellation_finish: expected a boolean, found string"}),
  });
}

// These records sit in a namespace outside NetLayer, hence the different using directive.
TEST(DeclaredRecords, Payment) {
  using namespace Scripts::PaymentGateway;
  // Null counts as absent: the null token keeps its empty default with no problem, while false for
  // packageName is reported. The first SubscriptionResp row sends productId first and expects it
  // last, which pins the written order to the record's own.
  ExpectEachReads({
      Case<SubscriptionInfo>(R"({"orderId":"GPA.1","token":"t","packageName":"com.x","productId":"vip"})",
                             R"({"orderId":"GPA.1","token":"t","packageName":"com.x","productId":"vip"})"),
      Case<SubscriptionInfo>(R"({"orderId":12,"token":"t"})",
                             R"({"orderId":"","token":"t","packageName":"","productId":""})",
                             {"orderId: expected a string, found number"}),
      Case<SubscriptionResp>(R"({"productId":"vip","token":"t","packageName":"com.x"})",
                             R"({"token":"t","packageName":"com.x","productId":"vip"})"),
      Case<SubscriptionResp>(R"({"token":null,"packageName":false})", R"({"token":"","packageName":"","productId":""})",
                             {"packageName: expected a string, found boolean"}),
  });
}

}  // namespace
}  // namespace NetLayer::test
