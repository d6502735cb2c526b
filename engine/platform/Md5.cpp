/*
 * Computes an MD5 digest through OpenSSL's EVP interface and spells it out in hexadecimal.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
  // The owning pointer frees the context on the failure path as well.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The chain stops at the first step that fails, so a null context never reaches OpenSSL.
  bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
            EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
            EVP_DigestFinal_ex(context.get(), digest, &length) == 1;
  if (!ok) {
    Log::Error("MD5 digest unavailable from OpenSSL");
    return "";
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af".
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace engine
