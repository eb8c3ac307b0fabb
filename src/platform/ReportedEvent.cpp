/*
 * Turns a reported event into one line of JSON by appending to a single string. EventLine walks
 * the parameters twice, once for their values through AppendParams and once for their type names,
 * so both objects list the same names in the same order.
 */
#include "platform/ReportedEvent.h"

#include "platform/JsonIO.h"

namespace engine {

const char* ToString(EventSinkKind sink) { return sink == EventSinkKind::Analytics ? "analytics" : "attribution"; }

const char* TypeName(const EventValue& value) {
  // The cases follow the order of the alternatives in EventValue; reordering those changes the
  // names given here.
  switch (value.index()) {
    case 0: return "text";
    case 1: return "int";
    default: return "double";
  }
}

// Adds no braces, so the caller supplies them: level = 3 and mode = "a" append
// "level":3,"mode":"a", and an empty list appends nothing.
void AppendParams(std::string& out, const std::vector<EventParameter>& params) {
  bool first = true;
  for (const EventParameter& p : params) {
    if (!first) out += ',';
    first = false;
    json_detail::AppendString(out, p.name);
    out += ':';
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      json_detail::AppendString(out, *text);
    } else if (const auto* n = std::get_if<std::int64_t>(&p.value)) {
      out += std::to_string(*n);
    } else {
      json_detail::AppendDouble(out, std::get<double>(p.value));
    }
  }
}

std::string EventLine(const ReportedEvent& e) {
  std::string out;
  out.reserve(96 + e.name.size() + e.params.size() * 40);
  out += "{\"at\":";
  json_detail::AppendDouble(out, e.at);
  out += ",\"utc\":";
  out += std::to_string(e.utcMicros);
  out += ",\"sink\":\"";
  out += ToString(e.sink);
  out += "\",\"name\":";
  json_detail::AppendString(out, e.name);
  out += ",\"params\":{";
  AppendParams(out, e.params);
  out += "},\"types\":{";
  bool first = true;
  for (const EventParameter& p : e.params) {
    if (!first) out += ',';
    first = false;
    json_detail::AppendString(out, p.name);
    out += ":\"";
    out += TypeName(p.value);
    out += '"';
  }
  out += "}}";
  return out;
}

}  // namespace engine
