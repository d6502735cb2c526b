#pragma once
// std::bit_cast where the library has it (libc++ 13 does not).
#include <cstring>
#include <type_traits>
#include <version>
#if __has_include(<bit>)
#include <bit>
#endif

namespace engine {

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

}  // namespace engine
