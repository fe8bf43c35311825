/*
 * Checks the standard and the URL-safe Base64 codecs against known texts in both directions.
 * Encoding is exact, while decoding is lenient about absent padding and line breaks but strict
 * about the alphabet, misplaced padding and impossible lengths. Decoders return a result that must
 * be tested with Ok() before its value is read.
 */
#include "engine/base/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64, Rfc4648VectorsBothWays) {
  // Lengths 0 to 6 cover the three padding cases twice: "f" is 8 bits, which fill two characters
  // and need "==".
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.Ok()) << encoded;
    EXPECT_EQ(ToText(decoded.Value()), plain);
  }
}

TEST(Base64, UrlSafeUsesItsAlphabetAndDropsPadding) {
  // The first three bytes split into the 6-bit values 62, 63, 62, 63, the two places where the
  // alphabets differ.
  const Bytes bytes = {0xfb, 0xff, 0xbf, 0x3e};
  EXPECT_EQ(Base64Encode(bytes), "+/+/Pg==");
  EXPECT_EQ(Base64UrlEncode(bytes), "-_-_Pg");
  for (const char* text : {"-_-_Pg", "-_-_Pg=="}) {
    auto decoded = Base64UrlDecode(text);
    ASSERT_TRUE(decoded.Ok()) << text;
    EXPECT_EQ(decoded.Value(), bytes);
  }
  // Eight DES bytes make 11 characters and sixteen make 22, never with "=".
  EXPECT_EQ(Base64UrlEncode(Bytes(8, 0xff)).size(), 11u);
  // 128 bits at 6 per character round up to 22.
  EXPECT_EQ(Base64UrlEncode(Bytes(16, 0xff)).size(), 22u);
}

TEST(Base64, DecodingAcceptsMissingPaddingAndLineBreaks) {
  auto unpadded = Base64Decode("Zm9vYg");
  ASSERT_TRUE(unpadded.Ok());
  EXPECT_EQ(ToText(unpadded.Value()), "foob");
  auto wrapped = Base64Decode("Zm9v\r\nYmFy\n");
  ASSERT_TRUE(wrapped.Ok());
  EXPECT_EQ(ToText(wrapped.Value()), "foobar");
}

TEST(Base64, MalformedTextsAreErrors) {
  // A lone "Z", or the "Y" after a full group, carries 6 bits and cannot make a byte. "Zg=" is
  // padded halfway, and "Zg==Zg==" goes on after its padding.
  for (const char* text : {"Zm9v!", "Z", "Zm9vY", "Zg=", "Zg===", "Zg==Zg==", "=", "-_"}) {
    EXPECT_FALSE(Base64Decode(text).Ok()) << text;
  }
  EXPECT_FALSE(Base64UrlDecode("+/+/").Ok()) << "standard alphabet in URL-safe text";
}

}  // namespace
}  // namespace engine
