/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 walks the text from one lead byte to
 * the next, and AppendUtf8 picks one to four bytes by the size of the code point and adds them to
 * the caller's string.
 */
#pragma once
// UTF-8 in and out, for glyph names and text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of the text; a malformed byte reads as U+FFFD.
inline std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The count of continuation bytes the lead byte announces: 0xC3 >> 5 is 6, so one; a stray
    // continuation byte such as 0x80 fits no pattern and gives -1.
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = n == 0 ? c : c & (0x3fu >> n);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = ok && (d >> 6) == 2;
      cp = (cp << 6) | (d & 0x3fu);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Only one byte is skipped, so the next is read afresh: C3 41 gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(n) + 1;
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

}  // namespace engine
