#pragma once
// Code point helpers for interface text, which is UTF-8 throughout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at pos and advances pos past it; malformed bytes
// decode as U+FFFD one byte at a time.
uint32_t Next(std::string_view s, size_t& pos);
void Append(std::string& out, uint32_t codepoint);
size_t Length(std::string_view s);
// The first maxCodepoints code points of s.
std::string_view Prefix(std::string_view s, size_t maxCodepoints);
// s without its last code point.
std::string_view DropLast(std::string_view s);

}  // namespace engine::utf8
