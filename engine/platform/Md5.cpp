/*
 * Hashes the given bytes in one pass with the routines of md5.h and spells the digest as text.
 */
#include "engine/platform/Md5.h"

#include <md5.h>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(sizeof digest * 2);
  for (uint8_t byte : digest) {
    // High half first: 0xA5 becomes "a5".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

}  // namespace engine
