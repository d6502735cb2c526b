#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of an outside text (a host message, a name it sent) a log line shows.
constexpr size_t kExcerptBytes = 48;

// A printable start of text for a log line, in double quotes: at most
// kExcerptBytes bytes, control bytes, quotes and backslashes escaped, and
// the full size when it was cut.
std::string TextExcerpt(std::string_view text);

}  // namespace engine
