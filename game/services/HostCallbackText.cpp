/*
 * Splits a host's callback text into a type code and a message, stopping at the first check that
 * fails. Parse sends its refusals through Refuse, which stores the reason if the caller gave a
 * place for it and yields an empty result.
 */
#include "game/services/HostCallbackText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/TextExcerpt.h"

namespace {

std::nullopt_t Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// "0", or digits without a leading zero, within int32.
std::optional<int> PlainDecimal(std::string_view text) {
  // Each code has one spelling: "0" passes, "07" does not.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  // Digits alone can still overflow: "2147483648" is refused here by the error code.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<HostCallbackText::Parsed> HostCallbackText::Parse(std::string_view text,
                                                                std::span<const int> types,
                                                                std::string* why) {
  if (text.size() > kMaxBytes) return Refuse(why, "too long");
  if (text.find('\0') != std::string_view::npos) return Refuse(why, "holds a NUL byte");
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return Refuse(why, "no type code");
  const std::optional<int> type = PlainDecimal(text.substr(0, comma));
  if (!type) return Refuse(why, "the type code is not a plain number");
  if (std::find(types.begin(), types.end(), *type) == types.end())
    return Refuse(why, "unknown type code " + std::to_string(*type));
  // "1,a,b" gives type 1 and message "a,b"; "1," gives an empty message.
  return Parsed{*type, std::string(text.substr(comma + 1))};
}

std::string HostCallbackText::Excerpt(std::string_view text) {
  return engine::TextExcerpt(text);
}
