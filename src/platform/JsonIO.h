#pragma once

// Heavy: include from .cpp files only. Records list their fields once with a free function found
// by argument-dependent lookup, next to the record:
//
//   template <class V> void Fields(V&& v, MapData& r) {
//     v("allItemState", r.allItemState);
//     v("progresData", r.progresData);
//   }
//
// and the templates below write and read any such record: nested records, std::vector,
// std::array, enumerations (as their integer value), bool, integers, float, double, std::string.
// Reading never throws: a missing member keeps the value already held, an unknown member is
// ignored, and a member of the wrong type (or an integer out of range) keeps the value too.

#include "platform/Json.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
// Objects as sorted maps: about twice as quick to parse and look members up in, for large
// documents whose member order means nothing (map documents).
using PlainJson = nlohmann::json;

// Refuses malformed text and text nested deeper than kMaxJsonDepth; `*error` then gets a message
// naming line and column. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<PlainJson> ParsePlainJson(std::string_view text, std::string* error = nullptr);

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& value);
std::string DumpPlainJson(const PlainJson& value);
// The same for a plain tree; taken only by a plain tree itself, so anything else that converts
// to JSON (a number, a string) still goes to the ordered form above.
template <class T>
  requires std::same_as<T, PlainJson>
std::string DumpJson(const T& value) {
  return DumpPlainJson(value);
}

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

struct FieldProbe {
  template <class F> void operator()(const char*, F&) const {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& r) { Fields(FieldProbe{}, r); };

template <class> inline constexpr bool kNoJsonForm = false;

// Floats are written through their shortest text so 0.1f appears as 0.1, not 0.100000001490116.
double WidenFloat(float value);

// Append exactly what DumpJson writes for a string or a double. Saves write thousands of
// short plain texts (ids, member names), so those take one copy and no call.
void AppendEscapedString(std::string& out, std::string_view text);
inline void AppendString(std::string& out, std::string_view text) {
  for (const char c : text)
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return AppendEscapedString(out, text);
  const std::size_t at = out.size();
  out.resize(at + text.size() + 2);
  char* p = out.data() + at;
  p[0] = '"';
  if (!text.empty()) std::memcpy(p + 1, text.data(), text.size());
  p[text.size() + 1] = '"';
}
void AppendDouble(std::string& out, double value);
// `,"name":` (no comma before the first member).
inline void AppendMemberName(std::string& out, const char* name, bool first) {
  if (!first) out += ',';
  AppendString(out, name);
  out += ':';
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(WidenFloat(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(ToJsonValue(element));
    return out;
  } else if constexpr (Record<T>) {
    Json out = Json::object();
    // One field list serves reading and writing; the writer only reads the members.
    Fields([&out](const char* name, const auto& field) { out[name] = ToJsonValue(field); },
           const_cast<T&>(value));
    return out;
  } else {
    static_assert(kNoJsonForm<T>, "no JSON form for this type: list its members with Fields()");
  }
}

// Reads `json` into `out` when it has the expected shape and returns true; otherwise leaves `out`
// as it was and returns false. Members of a record are read in place, so call it on a record that
// holds the defaults wanted for missing members.
template <class T>
bool FromJsonValue(const Json& json, T& out) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return false;
    out = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!FromJsonValue(json, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_unsigned()) {
      const auto raw = json.get<std::uint64_t>();
      if (!std::in_range<T>(raw)) return false;
      out = static_cast<T>(raw);
      return true;
    }
    if (!json.is_number_integer()) return false;
    const auto raw = json.get<std::int64_t>();
    if (!std::in_range<T>(raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) return false;
    out = static_cast<T>(json.get<double>());
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return false;
    T list;
    list.reserve(json.size());
    for (const Json& element : json) {
      // An element of the wrong shape stays a default element, so positions keep their meaning.
      typename T::value_type item{};
      FromJsonValue(element, item);
      list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (!json.is_array()) return false;
    for (std::size_t i = 0; i < out.size() && i < json.size(); ++i) FromJsonValue(json[i], out[i]);
    return true;
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return false;
    Fields(
        [&json](const char* name, auto& field) {
          const auto member = json.find(name);
          if (member != json.end()) FromJsonValue(*member, field);
        },
        out);
    return true;
  } else {
    static_assert(kNoJsonForm<T>, "no JSON form for this type: list its members with Fields()");
  }
}

// Appends the same text as DumpJson(ToJsonValue(value)) without building the value first: maps
// are saved at every find, and the tree would cost several times the text.
template <class T>
void AppendJsonText(std::string& out, const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (std::is_enum_v<T>) {
    AppendJsonText(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendDouble(out, WidenFloat(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, value);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      AppendJsonText<typename T::value_type>(out, element);
    }
    out += ']';
  } else if constexpr (Record<T>) {
    out += '{';
    bool first = true;
    Fields(
        [&out, &first](const char* name, const auto& field) {
          AppendMemberName(out, name, first);
          first = false;
          AppendJsonText(out, field);
        },
        const_cast<T&>(value));
    out += '}';
  } else {
    static_assert(kNoJsonForm<T>, "no stored text for this type: list its members with Fields()");
  }
}

// The stored text of a record: compact, members in declaration order.
template <class T>
std::string ToJsonText(const T& value) {
  std::string out;
  AppendJsonText(out, value);
  return out;
}

// As AppendJsonText, leaving out every member whose text is that of the same member of
// `defaults` (at any depth; elements of lists against a default element): a reader that
// starts from those defaults reads exactly `value` back.
template <class T>
void AppendCompactJsonText(std::string& out, const T& value, const T& defaults) {
  using namespace json_detail;
  if constexpr (IsVector<T>::value || IsArray<T>::value) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ',';
      if constexpr (IsVector<T>::value)
        AppendCompactJsonText(out, value[i], typename T::value_type{});
      else
        AppendCompactJsonText(out, value[i], defaults[i]);
    }
    out += ']';
  } else if constexpr (Record<T>) {
    // The same field list visits both records in the same order, with the same types.
    std::vector<const void*> fallback;
    Fields([&fallback](const char*, const auto& field) { fallback.push_back(&field); }, const_cast<T&>(defaults));
    out += '{';
    bool first = true;
    std::size_t k = 0;
    Fields(
        [&](const char* name, const auto& field) {
          using F = std::remove_cvref_t<decltype(field)>;
          const F& fieldDefault = *static_cast<const F*>(fallback[k++]);
          if (ToJsonText(field) == ToJsonText(fieldDefault)) return;
          if (!first) out += ',';
          first = false;
          AppendString(out, name);
          out += ':';
          AppendCompactJsonText(out, field, fieldDefault);
        },
        const_cast<T&>(value));
    out += '}';
  } else {
    AppendJsonText(out, value);
  }
}

// Reads a whole stored text into a fresh default record, so missing members get the record's
// defaults. False for malformed or too-deep text and for a value of the wrong shape; `out` is
// then left exactly as it was.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
  std::optional<Json> json = ParseJson(text, error);
  if (!json) return false;
  T value{};
  if (!FromJsonValue(*json, value)) {
    if (error) *error = "value has the wrong shape for the record";
    return false;
  }
  out = std::move(value);
  return true;
}

}  // namespace engine
