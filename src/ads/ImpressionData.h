#pragma once
// A rewarded impression's revenue, as the adapter hands it to analytics.
#include <string>

struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0;
  std::string AdFormat;
};
