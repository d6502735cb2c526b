/*
 * Checks that Md5::Hex gives the known lowercase hex digests for reference texts and for raw
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Md5.h"

namespace {

struct Digest {
  std::string input;
  const char* hex;
};

TEST(Md5Test, MatchesTheReferenceSuite) {
  // The lengths matter as well: MD5 works in blocks of 64 bytes, so the 62-byte text needs a
  // second block for its padding and the 80-byte text fills more than one by itself.
  const Digest suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Digest& row : suite) EXPECT_EQ(engine::Md5::Hex(row.input), row.hex) << row.input;
}

TEST(Md5Test, DigestsTheUtf8BytesIncludingZeroBytes) {
  EXPECT_EQ(engine::Md5::Hex("玩家"), "069a4b89ae4e24f7718e5df99e80b75d");
  // The explicit length is needed, because a string built from the bare literal would end at the
  // zero byte.
  EXPECT_EQ(engine::Md5::Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
  EXPECT_NE(engine::Md5::Hex(std::string("a\0b", 3)), engine::Md5::Hex("a"));
}

}  // namespace
