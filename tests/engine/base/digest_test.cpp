/*
 * Compares MD5, SHA-256 and HMAC-SHA-256 with published test vectors, and checks the hexadecimal
 * writer that the comparisons go through. The digest functions return raw bytes, which ToHex turns
 * into lower-case text, while Md5Hex does both steps at once. Keys and data for the HMAC cases
 * come from repeated bytes, plain text or FromHex-style byte strings of different lengths.
 */
#include "engine/base/digest.h"

#include <gtest/gtest.h>

#include "hex_test_helper.h"

namespace engine {
namespace {

using test::FromHex;

TEST(Md5, Rfc1321Suite) {
  // The last text has 80 bytes, more than one 64-byte block, so it tests carrying state from block
  // to block.
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(Md5Hex(AsBytes(text)), hex) << text;
  EXPECT_EQ(Md5(AsBytes("abc")).size(), 16u);
}

TEST(Sha256, Fips180Examples) {
  // The last text has 56 bytes. With the marker byte and the 8-byte length that makes 65, so the
  // padding spills into a second block.
  const std::pair<const char*, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(ToHex(Sha256(AsBytes(text))), hex) << text;
}

TEST(HmacSha256, Rfc4231Cases) {
  struct Case {
    Bytes key;
    Bytes data;
    const char* mac;
  };
  // HMAC first hashes a key longer than the 64-byte block, as with the 131 bytes here, and fills
  // shorter ones with zeros.
  const Case cases[] = {
      {Bytes(20, 0x0b), ToBytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {ToBytes("Jefe"), ToBytes("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Bytes(20, 0xaa), Bytes(50, 0xdd), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {Bytes(131, 0xaa), ToBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHex(HmacSha256(c.key, c.data)), c.mac);
}

TEST(HmacSha256, EmptyKeyAndDataStillGiveAFullMac) {
  EXPECT_EQ(ToHex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(ToHex, CaseAndOrder) {
  // Bytes below 0x10 keep their leading zero, so the text has two digits per byte in the order of
  // the bytes.
  EXPECT_EQ(ToHex(FromHex("00ff10ab")), "00ff10ab");
  // The second argument asks for upper-case digits.
  EXPECT_EQ(ToHex(FromHex("00ff10ab"), true), "00FF10AB");
  EXPECT_EQ(ToHex({}), "");
}

}  // namespace
}  // namespace engine
