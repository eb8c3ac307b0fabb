#include "platform/JsonIO.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

namespace engine {
namespace {

// Offset of the first bracket that opens a level deeper than `maxDepth`, or npos.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return std::string_view::npos;
}

// Line and column (both from 1) of a byte offset, as the parser reports them.
std::string Position(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library prefixes its messages with "[json.exception.parse_error.101] "; the reader does not
// need that.
std::string WithoutPrefix(const char* what) {
  std::string_view message(what);
  if (message.starts_with("[json.exception.")) {
    const std::size_t end = message.find("] ");
    if (end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  return std::string(message);
}

}  // namespace

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  return FindTooDeep(text, maxDepth) == std::string_view::npos;
}

namespace {

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
  const std::size_t tooDeep = FindTooDeep(text, kMaxJsonDepth);
  if (tooDeep != std::string_view::npos) {
    if (error) {
      *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " at " + Position(text, tooDeep);
    }
    return std::nullopt;
  }
  try {
    return J::parse(text.begin(), text.end());
  } catch (const typename J::parse_error& e) {
    // The library's own column is lost when the bad token ends at a line break, so the position
    // is recounted from the offset of the last byte read.
    if (error) {
      const std::string message = WithoutPrefix(e.what());
      const std::size_t colon = message.find(": ");
      const std::string what = colon == std::string::npos ? message : message.substr(colon + 2);
      *error = "parse error at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    }
    return std::nullopt;
  } catch (const typename J::exception& e) {
    if (error) *error = WithoutPrefix(e.what());
    return std::nullopt;
  }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) { return Parse<Json>(text, error); }

std::optional<PlainJson> ParsePlainJson(std::string_view text, std::string* error) {
  return Parse<PlainJson>(text, error);
}

std::string DumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPlainJson(const PlainJson& value) {
  return value.dump(-1, ' ', false, PlainJson::error_handler_t::replace);
}

namespace json_detail {

double WidenFloat(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double wide = value;
  std::from_chars(text, written.ptr, wide);
  return wide;
}

void AppendEscapedString(std::string& out, std::string_view text) { out += DumpJson(Json(std::string(text))); }

void AppendDouble(std::string& out, double value) { out += DumpJson(Json(value)); }

}  // namespace json_detail
}  // namespace engine
