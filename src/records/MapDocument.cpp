#include "records/MapDocument.h"

#include <type_traits>

#include "records/ContentReader.h"

namespace {
template <class F>
constexpr bool kListOfRecords = false;
template <class T, class A>
constexpr bool kListOfRecords<std::vector<T, A>> = engine::json_detail::Record<T>;
}  // namespace

// No indentation and no member that holds its default, one top-level member a line and one
// element a line for lists of records: a change to one point is a one-line difference, and a
// map of thousands of items stays a few megabytes.
std::string ToJson(const MapDocument& map) {
  using namespace engine::json_detail;
  const MapDocument defaults{};
  std::vector<const void*> fallback;
  Fields([&fallback](const char*, const auto& field) { fallback.push_back(&field); }, const_cast<MapDocument&>(defaults));
  std::string out = "{";
  bool first = true;
  std::size_t k = 0;
  Fields(
      [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        const F& fieldDefault = *static_cast<const F*>(fallback[k++]);
        if (engine::ToJsonText(field) == engine::ToJsonText(fieldDefault)) return;
        out += first ? "" : ",\n";
        first = false;
        AppendString(out, name);
        out += ':';
        if constexpr (kListOfRecords<F>) {
          out += "[\n";
          for (std::size_t i = 0; i < field.size(); ++i) {
            if (i) out += ",\n";
            engine::AppendCompactJsonText(out, field[i], typename F::value_type{});
          }
          out += ']';
        } else {
          engine::AppendCompactJsonText(out, field, fieldDefault);
        }
      },
      const_cast<MapDocument&>(map));
  return out + "}\n";
}

bool FromJson(std::string_view text, MapDocument& out, std::string* error) {
  std::vector<ContentIssue> issues;
  MapDocument map;
  if (!ReadUnorderedContentText(text, "map", map, issues)) {
    if (error) {
      for (const ContentIssue& issue : issues) {
        if (!issue.isWarning) {
          *error = ToString(issue);
          break;
        }
      }
    }
    return false;
  }
  out = std::move(map);
  return true;
}
