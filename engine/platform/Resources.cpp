/*
 * Loads text files from below a root folder and hands out only valid UTF-8. Load first checks the
 * path by its spelling alone, then reads the whole file, drops a byte order mark and validates the
 * rest. Each failure is logged and leaves the caller's text empty.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting with lead, 0 when lead cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are refused here, and the
  // later overlong check needs to cover only lengths 3 and 4.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Offset of the first byte that breaks UTF-8, or npos. Overlong forms,
// surrogates and values past U+10FFFF are refused.
size_t FirstInvalidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) return i;
    // The shift leaves just the lead's payload bits, 0x0F for length 3. The bytes E2 82 AC thus
    // build up as 0x2, 0x82, 0x20AC.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace

bool Resources::IsAcceptedPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // Refuses two dots anywhere, even inside a name such as "a..b".
  if (path.find("..") != std::string_view::npos) return false;
  for (char c : {'\\', ':', '\0'})
    if (path.find(c) != std::string_view::npos) return false;
  return path.find("//") == std::string_view::npos && path.back() != '/';
}

bool Resources::Load(std::string_view path, std::string& text) const {
  text.clear();
  // Cut at the first NUL so that a refused path can be logged. An accepted path holds no NUL, so
  // below this it is the whole path.
  std::string shown(path.substr(0, path.find('\0')));
  if (!IsAcceptedPath(path)) {
    Log::Error("Resources: refused path \"" + shown + "\"");
    return false;
  }
  std::string file = root_ + "/" + shown + kExtension;
  std::error_code ec;
  std::ifstream in;
  // The error_code overload reports trouble as false instead of throwing, and a folder with a
  // matching name is not opened.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    Log::Warning("Resources: no text at " + file);
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  std::string bytes = std::move(content).str();
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  // The mark is already gone, so the byte offset in the message counts from the text after it.
  size_t bad = FirstInvalidUtf8(bytes);
  if (bad != std::string_view::npos) {
    Log::Error("Resources: " + file + " is not UTF-8 (byte " + std::to_string(bad) + ")");
    return false;
  }
  text = std::move(bytes);
  return true;
}

}  // namespace engine
