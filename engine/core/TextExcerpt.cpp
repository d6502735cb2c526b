/*
 * Quotes the start of a text for a log line, escaping bytes that would break the line or its
 * quoting.
 */
#include "engine/core/TextExcerpt.h"

#include <cstdio>

namespace engine {

std::string TextExcerpt(std::string_view text) {
  std::string shown = "\"";
  for (size_t i = 0; i < text.size() && i < kExcerptBytes; ++i) {
    // As unsigned char, bytes from 0x80 up never compare below 0x20, so they pass unescaped.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  shown += "\"";
  if (text.size() > kExcerptBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

}  // namespace engine
