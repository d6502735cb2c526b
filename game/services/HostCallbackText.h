#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/TextExcerpt.h"

// The text a host sends back: the type code in plain decimal, a comma, then
// the message (split at the first comma, so the message may hold commas).
// Only the family's own type codes are taken; the message is the host's to
// word (a result other than "true" is a no). Anything else is malformed.
class HostCallbackText {
 public:
  // Longer texts are refused unread; no answer of the host comes near.
  static constexpr size_t kMaxBytes = 64 * 1024;
  // How much of a refused text the log shows.
  static constexpr size_t kExcerptBytes = engine::kExcerptBytes;

  struct Parsed {
    int type = 0;
    std::string message;
    bool operator==(const Parsed&) const = default;
  };

  // The type and message, or nothing with the reason in why.
  static std::optional<Parsed> Parse(std::string_view text, std::span<const int> types,
                                     std::string* why = nullptr);
  // A printable start of text for a log line: at most kExcerptBytes bytes,
  // control bytes escaped, and the full size when it was cut.
  static std::string Excerpt(std::string_view text);
};
