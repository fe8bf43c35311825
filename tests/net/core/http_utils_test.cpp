// Known answers below were worked out with outside tools (Python's hmac and OpenSSL's command line).
#include "net/core/http_utils.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/base64.h"
#include "engine/base/digest.h"
#include "tests/net/net_fixture.h"

namespace NetLayer {
namespace {

// Builds a request as the signing code meets it after sending. The outer url stays unset, so path
// and query can only come from the inner engine request. An empty body becomes a null Json, not an
// empty JSON string, which is how a request without a body looks.
WebRequest::Ptr SentRequest(const std::string& method, const std::string& url, const std::string& body) {
  auto request = std::make_shared<WebRequest>();
  request->method = method;
  request->body = body.empty() ? engine::Json() : engine::Json(body);
  request->request = std::make_shared<engine::WebRequest>(url, method);
  return request;
}

TEST(HttpUtilsSigning, SigningTextHasMethodPathQueryAndPlainBodyOnFourLines) {
  struct Case {
    std::string method, url, body, text;
  };
  // Scheme, host and port never enter the text, and escapes such as a%20b are signed as sent, not
  // decoded. A missing query or body still keeps its line: the third case ends in two newlines,
  // one closing the path line and one closing the empty query line.
  const Case cases[] = {
      {"GET", "http://h:1/api/x?a=1&timestamp=17", "", "GET\n/api/x\na=1&timestamp=17\n"},
      {"GET", "http://h:1/api/x?timestamp=17", "", "GET\n/api/x\ntimestamp=17\n"},
      {"GET", "http://h/adv_time/time/getCurrentTime", "", "GET\n/adv_time/time/getCurrentTime\n\n"},
      {"POST", "http://h/api/x?timestamp=5", R"({"a":1})", "POST\n/api/x\ntimestamp=5\n{\"a\":1}"},
      {"POST", "https://h/x?k=a%20b&timestamp=5", "", "POST\n/x\nk=a%20b&timestamp=5\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpUtils::SigningText(c.method, c.url, c.body), c.text) << c.url;
  }
}

// An HMAC-SHA256 is 32 bytes, which is 44 Base64 characters with one padding sign. The URL-safe
// form drops that sign, so the known answers have 43.
TEST(HttpUtilsSigning, SignatureIsUrlSafeHmacOfTheTextAsSent) {
  EXPECT_EQ(HttpUtils::Signature(*SentRequest("GET", "http://h:1/api/x?a=1&timestamp=17", ""), "net-secret"),
            "0dy4iXD0bg02wkMUc03aoBE3tAMePn4uoA49cBsrEz0");
  EXPECT_EQ(HttpUtils::Signature(*SentRequest("POST", "http://h/api/x?timestamp=5", R"({"a":1})"), "net-secret"),
            "GJ2ihanRiWgX5QnwqmLM9KE7Hihb_e6Q5vy_jhWEuu8");
  // The payload form signs the standard Base64 of the ciphertext in place of the plain body.
  const std::string payload = "POST\n/api/x\ntimestamp=5\nw4q6coqxXsI=";
  // The body {"a":1} is 7 bytes and pads to one 8-byte DES block, hence the 12 Base64 characters
  // on the last line of the payload. Only that line differs from the plain signing text.
  EXPECT_EQ(HttpUtils::SignaturePayload(*SentRequest("POST", "http://h/api/x?timestamp=5", R"({"a":1})"),
                                        "net-secret", engine::ToBytes("netkey01")),
            HttpUtils::UrlBase64Encoding(engine::HmacSha256(engine::AsBytes("net-secret"), engine::AsBytes(payload))));
}

TEST(HttpUtilsCipher, DesEcbKnownAnswersAndTheUrlSafeForms) {
  const engine::Bytes key = engine::ToBytes("netkey01");
  // Five bytes of text are padded to one full 8-byte block, so the ciphertext is 8 bytes long.
  engine::Result<engine::Bytes> cipher = HttpUtils::EncryptString("hello", key);
  ASSERT_TRUE(cipher.Ok());
  EXPECT_EQ(engine::Base64Encode(*cipher), "vC+w2aNVuQw=");
  EXPECT_EQ(HttpUtils::UrlBase64Encoding(*cipher), "vC-w2aNVuQw") << "8 bytes give 11 characters";
  EXPECT_EQ(*HttpUtils::UrlBase64EncodingWithDES("hello", key), "vC-w2aNVuQw");
  // Sixteen bytes give 24 Base64 characters, two of them padding; without those, 22 remain.
  EXPECT_EQ(HttpUtils::UrlBase64Encoding(engine::Bytes(16, 0xFB)).size(), 22u);
  EXPECT_EQ(HttpUtils::UrlBase64Encoding(engine::Bytes(16, 0xFB)).find('='), std::string::npos);

  // The decoder has to accept text without padding and map "-" back to "+", since that is the form
  // the encoder produces.
  engine::Result<engine::Bytes> back = HttpUtils::UrlBase64Decoding("vC-w2aNVuQw");
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(*HttpUtils::DecryptString(*back, key), "hello");
  EXPECT_FALSE(HttpUtils::DecryptString(*back, engine::ToBytes("otherkey")).Ok()) << "wrong key, bad padding";
  // A key of five bytes is refused with a failed result; encryption does not stretch it to the
  // eight bytes DES needs.
  EXPECT_FALSE(HttpUtils::EncryptString("hello", engine::ToBytes("short")).Ok());
}

TEST(HttpUtilsKeyForms, Utf8AndBase64KeyForms) {
  EXPECT_EQ(HttpUtils::getDESKeyToBytes("netkey01-and-more"), engine::ToBytes("netkey01"));
  EXPECT_EQ(HttpUtils::getDESKeyToBytes("short"), engine::ToBytes("short")) << "fewer bytes, unusable";
  // The key is filled with "A" up to a multiple of four characters. "A" stands for six zero bits
  // in Base64, so the filling adds only zeros to the decoded key; "abcd" is already complete and
  // stays as it is.
  EXPECT_EQ(HttpUtils::GetBase64Key("abcdef"), "abcdefAA");
  EXPECT_EQ(HttpUtils::GetBase64Key("abcd"), "abcd");
  // Six characters decode, with "AA", to six bytes; two zero bytes follow.
  EXPECT_EQ(HttpUtils::getDESKeyToBytesLength("QUJDRE"), (engine::Bytes{'A', 'B', 'C', 'D', 0x40, 0, 0, 0}));
  // Twelve characters decode to nine bytes; the first eight are kept.
  EXPECT_EQ(HttpUtils::getDESKeyToBytesLength("QUJDREVGR0hJ"), engine::ToBytes("ABCDEFGH"));
  // Eleven characters take one "A" and decode to nine bytes: the text netkey02 and a zero byte,
  // which the cut to eight removes.
  EXPECT_EQ(HttpUtils::getDESKeyToBytesLength("bmV0a2V5MDI"), engine::ToBytes("netkey02"));
  // Text that is not Base64 gives an empty key instead of an error, so callers have to check for
  // emptiness.
  EXPECT_TRUE(HttpUtils::getDESKeyToBytesLength("not*base64").empty());
}

TEST(HttpUtilsTexts, BasicHeaderAndDigests) {
  // The header carries the Base64 of "a:b". Note the letter case below: SHA256 returns upper-case
  // hex and MD5Encoding lower-case.
  EXPECT_EQ(HttpUtils::GetBasicAuthHeader("a", "b"), "Basic YTpi");
  EXPECT_EQ(HttpUtils::SHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(HttpUtils::MD5Encoding("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(HttpUtilsUploadError, ReportsThePathWithDashesAndTheCode) {
  engine::Engine engine;
  // A strict mock fails on any call that is not expected, so each UploadError may cause exactly
  // one Upload and nothing else.
  auto face = std::make_shared<::testing::StrictMock<test::MockAppFace>>();
  AppFace::Self().AssembleAppFace(face);
  EXPECT_CALL(*face, Upload("request_error", "-user-login", "401", "", ::testing::_));
  EXPECT_CALL(*face, Upload("request_error", "", "-1", "", ::testing::_));
  HttpUtils::UploadError("/user/login", 401);
  HttpUtils::UploadError("", -1);
  // AppFace::Self() is shared by all tests in the process, so the mock must be taken out before
  // this test ends.
  AppFace::Self().AssembleAppFace(nullptr);
}

}  // namespace
}  // namespace NetLayer
