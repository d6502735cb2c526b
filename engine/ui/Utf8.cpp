/*
 * Walks UTF-8 text by code point and encodes single code points back into bytes. Next is the one
 * decoder: the length count and both cutting helpers step through the string with it, so they
 * agree on where a character ends, even in malformed text. The cuts are views into the caller's
 * bytes and live no longer than those.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

uint32_t Next(std::string_view s, size_t& pos) {
  auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t extra = (lead & 0xE0) == 0xC0   ? 1
                 : (lead & 0xF0) == 0xE0 ? 2
                 : (lead & 0xF8) == 0xF0 ? 3
                                         : 0;
  // Tested before the loop reads ahead, so a sequence cut off by the end of the text is not read
  // past it. pos still moves by one, which keeps the callers' loops finite.
  if (extra == 0 || pos + extra >= s.size()) {
    ++pos;
    return kReplacement;
  }
  // Keeps the payload bits of the lead: for E2 82 AC extra is 2, the mask 0x0F leaves 2, and the
  // loop builds 0x20AC.
  uint32_t cp = lead & (0x3Fu >> extra);
  for (size_t i = 1; i <= extra; ++i) {
    auto c = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(c)) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  pos += extra + 1;
  return cp;
}

void Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

size_t Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
  return n;
}

std::string_view Prefix(std::string_view s, size_t maxCodepoints) {
  size_t pos = 0;
  for (size_t n = 0; n < maxCodepoints && pos < s.size(); ++n) Next(s, pos);
  return s.substr(0, pos);
}

std::string_view DropLast(std::string_view s) {
  // last trails pos by one code point; an empty text leaves both at 0 and gives an empty view.
  size_t pos = 0, last = 0;
  while (pos < s.size()) {
    last = pos;
    Next(s, pos);
  }
  return s.substr(0, last);
}

}  // namespace engine::utf8
