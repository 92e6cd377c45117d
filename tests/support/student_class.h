#pragma once
// A class's student file written as the tools write it, and the bytes of a file, for the tests of
// administered delivery.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/student_records.h"

namespace quiz::testing {

inline void writeClass(const std::string& path, const std::vector<StudentEntry>& entries) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const StudentEntry& e : entries) out << *encodeStudent(e);
}

inline std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quiz::testing
