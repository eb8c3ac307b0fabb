#pragma once
// The process's resident memory, for the benchmarks' peak figures (Linux's /proc).
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench_support {

// Kilobytes of a "Vm…:" line of /proc/self/status; 0 when it cannot be read.
inline double StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
  return 0;
}

// Starts the peak over from the present resident size; false where the kernel does not allow it.
inline bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace bench_support
