#pragma once
// Heavy: include from .cpp files only. Reads a record (anything with Fields(), as in JsonIO.h)
// straight from JSON text, without building a tree first: several times quicker than parsing
// the text and reading the tree, for documents of thousands of records (maps). It takes only
// text that holds exactly what the record expects and gives then exactly what the tree
// readers give; at anything else (malformed text, nesting deeper than kMaxJsonDepth, a value
// of the wrong type or out of range, a member the record does not know or one named twice) it
// stops and returns false, and the caller reads the text the slower way, which says what is
// wrong. `out` may then be partly read.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonIO.h"

namespace engine {
namespace json_reader_detail {

class Text {
public:
  explicit Text(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool AtEnd() {
    SkipSpace();
    return p_ == end_;
  }
  // The next non-space character, not taken; 0 at the end.
  char Peek() {
    SkipSpace();
    return p_ < end_ ? *p_ : '\0';
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    SkipSpace();
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  // A string's contents, escapes turned into their characters and checked as UTF-8.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    const char* run = p_;
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        out.append(run, p_);
        if (!Escape(out)) return false;
        run = p_;
        continue;
      }
      if (c >= 0x80) {
        if (!Utf8()) return false;
        continue;
      }
      ++p_;
    }
    return false;
  }

  // A member's name: straight from the text when it needs no decoding, else through `scratch`.
  bool Key(std::string_view& out, std::string& scratch) {
    if (Peek() != '"') return false;
    const char* start = p_ + 1;
    for (const char* q = start; q < end_; ++q) {
      const auto c = static_cast<unsigned char>(*q);
      if (c == '"') {
        out = {start, static_cast<std::size_t>(q - start)};
        p_ = q + 1;
        return true;
      }
      if (c < 0x20 || c == '\\' || c >= 0x80) break;
    }
    if (!String(scratch)) return false;
    out = scratch;
    return true;
  }

  // A number's text, in JSON's grammar; `whole` when it has neither fraction nor exponent.
  bool Number(std::string_view& out, bool& whole) {
    SkipSpace();
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    out = {start, static_cast<std::size_t>(p_ - start)};
    return true;
  }

  int depth = 0;

private:
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Hex4(std::uint32_t& value) {
    if (end_ - p_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  bool Escape(std::string& out) {
    ++p_;  // the backslash
    if (p_ == end_) return false;
    const char c = *p_++;
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF).
  bool Utf8() {
    const auto b0 = static_cast<unsigned char>(*p_);
    int more = 0;
    std::uint32_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      more = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      more = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      more = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ <= more) return false;
    for (int i = 1; i <= more; ++i) {
      const auto b = static_cast<unsigned char>(p_[i]);
      if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
    }
    p_ += more + 1;
    return true;
  }

  const char* p_;
  const char* end_;
};

template <class T>
bool Read(Text& text, T& out);

// A record's members by name, with where each lies in the record and how it is read, worked
// out once per type from the record's field list.
template <class T>
struct Members {
  struct Member {
    std::string_view name;
    std::ptrdiff_t offset = 0;
    bool (*read)(Text&, void*) = nullptr;
  };
  std::vector<Member> list;

  static const Members& Of() {
    static const Members members = [] {
      Members m;
      static T probe{};
      const char* base = reinterpret_cast<const char*>(&probe);
      Fields(
          [&](const char* name, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            m.list.push_back({name, reinterpret_cast<const char*>(&field) - base,
                              [](Text& text, void* at) { return Read(text, *static_cast<F*>(at)); }});
          },
          probe);
      return m;
    }();
    return members;
  }
};

template <class T>
bool ReadInteger(Text& text, T& out) {
  std::string_view digits;
  bool whole = false;
  if (!text.Number(digits, whole) || !whole) return false;
  // As the tree readers hold it: a negative number as a signed one, else as an unsigned one.
  if (digits.front() == '-') {
    std::int64_t v = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), v).ec != std::errc{} || !std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
  } else {
    std::uint64_t v = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), v).ec != std::errc{} || !std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
  }
  return true;
}

template <class T>
bool Read(Text& text, T& out) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (text.TakeWord("true")) return out = true, true;
    if (text.TakeWord("false")) return out = false, true;
    return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return text.String(out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(text, raw)) return false;
    const T value = static_cast<T>(raw);
    if constexpr (requires { ToString(value); }) {
      if (*ToString(value) == '\0') return false;
    }
    out = value;
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(text, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    std::string_view digits;
    bool whole = false;
    if (!text.Number(digits, whole)) return false;
    double v = 0;
    if (whole) {
      // A whole number is held as an integer and widened, as the tree readers do.
      std::int64_t i = 0;
      std::uint64_t u = 0;
      if (digits.front() == '-' && std::from_chars(digits.data(), digits.data() + digits.size(), i).ec == std::errc{})
        v = static_cast<double>(i);
      else if (digits.front() != '-' && std::from_chars(digits.data(), digits.data() + digits.size(), u).ec == std::errc{})
        v = static_cast<double>(u);
      else
        return false;
    } else if (std::from_chars(digits.data(), digits.data() + digits.size(), v).ec != std::errc{}) {
      return false;
    }
    out = static_cast<T>(v);
    return true;
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    if (!text.Take('[') || ++text.depth > kMaxJsonDepth) return false;
    T list{};
    std::size_t count = 0;
    if (!text.Take(']')) {
      do {
        if constexpr (IsVector<T>::value) {
          list.emplace_back();
          if (!Read(text, list.back())) return false;
        } else {
          if (count >= out.size()) return false;
          list[count] = out[count];  // an array element is read over what it held
          if (!Read(text, list[count])) return false;
        }
        ++count;
      } while (text.Take(','));
      if (!text.Take(']')) return false;
    }
    if constexpr (IsArray<T>::value) {
      if (count != out.size()) return false;
    }
    --text.depth;
    out = std::move(list);
    return true;
  } else if constexpr (Record<T>) {
    if (!text.Take('{') || ++text.depth > kMaxJsonDepth) return false;
    const auto& members = Members<T>::Of().list;
    static_assert(sizeof(std::uint64_t) * 8 >= 64, "a member is marked by one bit");
    if (members.size() > 64) return false;  // not marked: left to the tree readers
    std::uint64_t seen = 0;
    std::size_t next = 0;  // members usually come in the record's order
    std::string_view key;
    std::string scratch;
    if (!text.Take('}')) {
      do {
        if (!text.Key(key, scratch) || !text.Take(':')) return false;
        std::size_t k = next < members.size() && members[next].name == key ? next : members.size();
        for (std::size_t i = 0; k == members.size() && i < members.size(); ++i)
          if (members[i].name == key) k = i;
        if (k == members.size() || (seen >> k & 1u)) return false;
        seen |= std::uint64_t{1} << k;
        if (!members[k].read(text, reinterpret_cast<char*>(&out) + members[k].offset)) return false;
        next = k + 1;
      } while (text.Take(','));
      if (!text.Take('}')) return false;
    }
    --text.depth;
    return true;
  } else {
    static_assert(kNoJsonForm<T>, "no JSON form for this type: list its members with Fields()");
  }
}

}  // namespace json_reader_detail

// Reads `text` into `out` (which keeps its values for members the text leaves out) when the
// text holds exactly what the record expects; false at anything else.
template <class T>
bool ReadRecordStraight(std::string_view text, T& out) {
  json_reader_detail::Text reader(text);
  return json_reader_detail::Read(reader, out) && reader.AtEnd();
}

}  // namespace engine
