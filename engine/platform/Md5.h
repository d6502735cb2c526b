#pragma once
#include <string>
#include <string_view>

namespace engine {

// MD5 digests (RFC 1321).
class Md5 {
 public:
  // 32 lowercase hexadecimal digits, two per byte in byte order.
  static std::string Hex(std::string_view bytes);
};

}  // namespace engine
