#pragma once
// One fault found in a content document: which file, where in it, the value found there and
// what is wrong with it.
#include <string>

struct ContentIssue {
  std::string file;     // relative to the content folder: "maps/harbour.json"
  std::string path;     // JSON path from the root: "$.allPoints[4].itemInfo.id"
  std::string value;    // the value found, as compact JSON (shortened); empty when none applies
  std::string message;
  bool isWarning = false;
};

// "maps/harbour.json: $.allPoints[4].itemInfo.id = "point5": expected "point4"".
std::string ToString(const ContentIssue& issue);
