#include "records/MapDocument.h"

#include "records/ContentReader.h"

// One member a line, and one element a line for lists of records, so a change to one point
// is a one-line difference and a generated map stays a readable size.
std::string ToJson(const MapDocument& map) {
  const engine::Json json = engine::ToJsonValue(map);
  std::string out = "{\n";
  std::size_t i = 0;
  for (const auto& [key, value] : json.items()) {
    out += "  " + engine::DumpJson(engine::Json(key)) + ": ";
    const bool listOfRecords = value.is_array() && !value.empty() && (value[0].is_object() || value[0].is_array());
    if (listOfRecords) {
      out += "[\n";
      for (std::size_t k = 0; k < value.size(); ++k) {
        out += "    " + engine::DumpJson(value[k]) + (k + 1 < value.size() ? ",\n" : "\n");
      }
      out += "  ]";
    } else {
      out += engine::DumpJson(value);
    }
    out += ++i < json.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

bool FromJson(std::string_view text, MapDocument& out, std::string* error) {
  std::vector<ContentIssue> issues;
  MapDocument map;
  if (!ReadContentText(text, "map", map, issues)) {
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
