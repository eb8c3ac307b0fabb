#pragma once
// Heavy: include from .cpp files only. Reads content documents strictly: where the stored-form
// readers quietly keep a default, this one also says what was wrong and where, so an author
// can find the fault. A missing member keeps the record's default without complaint; a
// member of the wrong type or out of range is an error; an unknown member is a warning.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/JsonIO.h"
#include "platform/JsonRecordReader.h"
#include "records/ContentIssue.h"

namespace content_detail {

// A short rendering of a value for a fault line.
std::string Excerpt(const engine::Json& value);
std::string Excerpt(const engine::PlainJson& value);

// J is the parsed form: engine::Json keeps member order, engine::PlainJson does not.
template <class J>
class Reader {
public:
  Reader(std::string file, std::vector<ContentIssue>& issues) : file_(std::move(file)), issues_(issues) {}

  template <class T>
  void Read(const J& json, T& out, const std::string& path) {
    using namespace engine::json_detail;
    if constexpr (std::is_same_v<T, bool>) {
      if (json.is_boolean()) out = json.template get<bool>();
      else Error(path, json, "expected true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (json.is_string()) out = json.template get_ref<const std::string&>();
      else Error(path, json, "expected a text");
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!ReadInteger(json, raw, path)) return;
      const T value = static_cast<T>(raw);
      if constexpr (requires { ToString(value); }) {
        if (*ToString(value) == '\0') {
          Error(path, json, "not a member of its enumeration");
          return;
        }
      }
      out = value;
    } else if constexpr (std::is_integral_v<T>) {
      ReadInteger(json, out, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (json.is_number()) out = static_cast<T>(json.template get<double>());
      else Error(path, json, "expected a number");
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) {
        Error(path, json, "expected an array");
        return;
      }
      T list;
      list.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type item{};
        Read(json[i], item, path + "[" + std::to_string(i) + "]");
        list.push_back(std::move(item));
      }
      out = std::move(list);
    } else if constexpr (IsArray<T>::value) {
      if (!json.is_array() || json.size() != out.size()) {
        Error(path, json, "expected an array of " + std::to_string(out.size()));
        return;
      }
      for (std::size_t i = 0; i < out.size(); ++i) Read(json[i], out[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (Record<T>) {
      if (!json.is_object()) {
        Error(path, json, "expected an object");
        return;
      }
      std::vector<std::string_view> known;
      Fields(
          [&](const char* name, auto& field) {
            known.emplace_back(name);
            const auto member = json.find(name);
            if (member != json.end()) Read(*member, field, Join(path, name));
          },
          out);
      for (const auto& [key, value] : json.items()) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || name == key;
        if (!isKnown) Warning(Join(path, key), value, "unknown member, ignored");
      }
    } else {
      static_assert(kNoJsonForm<T>, "no JSON form for this type: list its members with Fields()");
    }
  }

  void Error(const std::string& path, const J& value, std::string message) {
    issues_.push_back({file_, path, Excerpt(value), std::move(message), false});
  }
  void Warning(const std::string& path, const J& value, std::string message) {
    issues_.push_back({file_, path, Excerpt(value), std::move(message), true});
  }

private:
  static std::string Join(const std::string& path, std::string_view name) { return path + "." + std::string(name); }

  template <class I>
  bool ReadInteger(const J& json, I& out, const std::string& path) {
    if (json.is_number_unsigned()) {
      const auto raw = json.template get<std::uint64_t>();
      if (std::in_range<I>(raw)) {
        out = static_cast<I>(raw);
        return true;
      }
    } else if (json.is_number_integer()) {
      const auto raw = json.template get<std::int64_t>();
      if (std::in_range<I>(raw)) {
        out = static_cast<I>(raw);
        return true;
      }
    } else {
      Error(path, json, "expected a whole number");
      return false;
    }
    Error(path, json, "out of range");
    return false;
  }

  std::string file_;
  std::vector<ContentIssue>& issues_;
};

}  // namespace content_detail

namespace content_detail {

template <class J, class T>
bool ReadParsed(const std::optional<J>& json, const std::string& parseError, const std::string& file, T& out,
                std::vector<ContentIssue>& issues) {
  if (!json) {
    issues.push_back({file, "$", "", parseError, false});
    return false;
  }
  const std::size_t before = issues.size();
  Reader<J> reader(file, issues);
  reader.Read(*json, out, "$");
  for (std::size_t i = before; i < issues.size(); ++i) {
    if (!issues[i].isWarning) return false;
  }
  return true;
}

}  // namespace content_detail

// Paths are written from the document's root "$": "$.allMap[3].lvName".
// Parses `text` and reads it into `out` (which keeps its defaults for missing members).
// Malformed text is one error naming line and column. True when there was no error.
template <class T>
bool ReadContentText(std::string_view text, const std::string& file, T& out, std::vector<ContentIssue>& issues) {
  std::string parseError;
  const std::optional<engine::Json> json = engine::ParseJson(text, &parseError);
  return content_detail::ReadParsed(json, parseError, file, out, issues);
}

// The same for large documents whose member order means nothing (the maps): read straight
// from the text when it holds nothing unexpected, else parsed into sorted objects (about twice
// as quick as ordered ones), so the warnings about unknown members of one object come in the
// order of their names rather than of the text.
template <class T>
bool ReadUnorderedContentText(std::string_view text, const std::string& file, T& out, std::vector<ContentIssue>& issues) {
  // Text that holds exactly what the record expects is read straight into it; anything else
  // goes through the tree, which names what is wrong.
  T straight = out;
  if (engine::ReadRecordStraight(text, straight)) {
    out = std::move(straight);
    return true;
  }
  std::string parseError;
  const std::optional<engine::PlainJson> json = engine::ParsePlainJson(text, &parseError);
  return content_detail::ReadParsed(json, parseError, file, out, issues);
}
