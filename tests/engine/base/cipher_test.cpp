/*
 * Checks DES in ECB mode with PKCS7 padding, AES-256 in CBC mode without padding, and the ZeroPad
 * helper that fills a text up to whole blocks. Published vectors pin the exact cipher bytes, and
 * round trips show that deciphering undoes enciphering. The two ciphers treat length differently:
 * DES pads and unpads by itself, while AES takes whole blocks only, so callers run ZeroPad first
 * and get the zeros back afterwards. Wrong key, IV or text sizes must come back as errors in the
 * result.
 */
#include "engine/base/cipher.h"

#include <gtest/gtest.h>

#include "engine/base/digest.h"
#include "hex_test_helper.h"

namespace engine {
namespace {

using test::FromHex;

TEST(DesEcb, ClassicVectorsCipherTheFirstBlockAndPkcs7AddsAFullBlock) {
  struct Case {
    const char* key;
    const char* plain;
    const char* firstBlock;
  };
  const Case cases[] = {
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
  };
  for (const Case& c : cases) {
    auto cipher = DesEcbEncrypt(FromHex(c.plain), FromHex(c.key));
    ASSERT_TRUE(cipher.Ok()) << cipher.ErrorText();
    ASSERT_EQ(cipher.Value().size(), 16u) << "an 8-byte text gets a whole block of padding";
    // Only the first block is compared with the vector; the second enciphers the padding, eight
    // bytes of value 8.
    EXPECT_EQ(ToHex(BytesView(cipher.Value()).first(8)), c.firstBlock);
    auto plain = DesEcbDecrypt(cipher.Value(), FromHex(c.key));
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    EXPECT_EQ(ToHex(plain.Value()), c.plain);
  }
}

TEST(DesEcb, RoundTripsTextsOfEveryPaddingLength) {
  // DES takes exactly 8 key bytes, and this text has 8 characters.
  const Bytes key = ToBytes("k3y-8byt");
  std::string text;
  for (int length = 0; length <= 17; ++length) {
    auto cipher = DesEcbEncrypt(AsBytes(text), key);
    ASSERT_TRUE(cipher.Ok());
    // PKCS7 adds at least one byte, so a full block grows by another: 7 bytes give 8, 8 give 16
    // and 17 give 24.
    EXPECT_EQ(cipher.Value().size(), (text.size() / 8 + 1) * 8);
    auto plain = DesEcbDecrypt(cipher.Value(), key);
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(ToText(plain.Value()), text);
    // Growing the text after the checks makes the first pass run on an empty text and the last on
    // 17 letters.
    text.push_back(static_cast<char>('a' + length));
  }
}

TEST(DesEcb, BadKeysLengthsAndPaddingAreErrors) {
  const Bytes key = FromHex("133457799bbcdff1");
  // FromHex drops an odd last digit, so these seven digits make a key of 3 bytes; the next key has
  // 9.
  EXPECT_FALSE(DesEcbEncrypt(AsBytes("x"), FromHex("1334577")).Ok());
  EXPECT_FALSE(DesEcbEncrypt(AsBytes("x"), FromHex("133457799bbcdff1aa")).Ok());
  EXPECT_FALSE(DesEcbDecrypt(FromHex("85e813540f0ab4"), key).Ok()) << "not whole blocks";
  // Even an empty text enciphers to one block of padding, so an empty cipher text cannot be a
  // valid one.
  EXPECT_FALSE(DesEcbDecrypt({}, key).Ok());
  // This block deciphers to 0123456789abcdef, whose last byte is no PKCS7 padding.
  auto bad = DesEcbDecrypt(FromHex("85e813540f0ab405"), key);
  // The last byte is 0xef, or 239, while a padding length must lie between 1 and 8.
  EXPECT_FALSE(bad.Ok());
  EXPECT_FALSE(bad.ErrorText().empty());
}

TEST(Aes256Cbc, Sp800_38aVectorEnciphersAndDeciphers) {
  const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  // Four blocks: from the second on, each is mixed with the cipher block before it, so this also
  // tests the chaining that a single block would miss.
  const Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipherHex =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  auto cipher = Aes256CbcEncrypt(plain, key, iv);
  ASSERT_TRUE(cipher.Ok()) << cipher.ErrorText();
  EXPECT_EQ(ToHex(cipher.Value()), cipherHex) << "no padding block may be added";
  auto back = Aes256CbcDecrypt(cipher.Value(), key, iv);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value(), plain);
}

TEST(Aes256Cbc, Fips197BlockUnderAZeroIv) {
  // With a zero IV the first CBC block is the bare cipher of FIPS 197 appendix C.3.
  auto cipher = Aes256CbcEncrypt(FromHex("00112233445566778899aabbccddeeff"),
                                 FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
                                 Bytes(16, 0));
  ASSERT_TRUE(cipher.Ok());
  EXPECT_EQ(ToHex(cipher.Value()), "8ea2b7ca516745bfeafc49904b496089");
}

TEST(Aes256Cbc, ZeroPaddedTextsRoundTripAndEmptyStaysEmpty) {
  const Bytes key = ToBytes("0123456789abcdef0123456789abcdef");
  const Bytes iv = ToBytes("fedcba9876543210");
  // No bytes means no partial block, so ZeroPad adds nothing and the cipher has nothing to do.
  auto empty = Aes256CbcEncrypt(ZeroPad({}), key, iv);
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value().empty());

  auto cipher = Aes256CbcEncrypt(ZeroPad(AsBytes("héllo")), key, iv);
  ASSERT_TRUE(cipher.Ok());
  EXPECT_EQ(cipher.Value().size(), 16u);
  auto plain = Aes256CbcDecrypt(cipher.Value(), key, iv);
  ASSERT_TRUE(plain.Ok());
  // The "é" takes two bytes in UTF-8, so the text has 6 bytes and gets 10 zeros. Deciphering
  // leaves them in place, as it cannot tell padding from zeros that belong to the text.
  EXPECT_EQ(ToText(plain.Value()), std::string("héllo") + std::string(10, '\0'));
}

TEST(Aes256Cbc, WrongSizesAreErrors) {
  // Round brackets give a count and a fill value, here 32 bytes of 1; braces would make a list of
  // two bytes.
  const Bytes key(32, 1), iv(16, 2), block(16, 3);
  EXPECT_FALSE(Aes256CbcEncrypt(block, Bytes(16, 1), iv).Ok()) << "128-bit key";
  EXPECT_FALSE(Aes256CbcEncrypt(block, key, Bytes(8, 2)).Ok()) << "short IV";
  EXPECT_FALSE(Aes256CbcEncrypt(Bytes(15, 3), key, iv).Ok()) << "partial block";
  EXPECT_FALSE(Aes256CbcDecrypt(Bytes(17, 3), key, iv).Ok()) << "partial block";
}

TEST(ZeroPad, FillsOnlyThePartialBlock) {
  EXPECT_EQ(ZeroPad({}).size(), 0u);
  EXPECT_EQ(ZeroPad(Bytes(1, 7)).size(), 16u);
  EXPECT_EQ(ZeroPad(Bytes(16, 7)).size(), 16u);
  // 17 bytes reach one byte into the second block, so indexes 17 to 31 are filled with zeros.
  const Bytes padded = ZeroPad(Bytes(17, 7));
  ASSERT_EQ(padded.size(), 32u);
  EXPECT_EQ(padded[16], 7);
  EXPECT_EQ(padded[17], 0);
  EXPECT_EQ(padded[31], 0);
  // The second argument is the block size, which is 16 when left out.
  EXPECT_EQ(ZeroPad(Bytes(5, 7), 8).size(), 8u);
}

}  // namespace
}  // namespace engine
