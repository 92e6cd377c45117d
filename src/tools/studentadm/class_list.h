#pragma once
// A class list: a UTF-8 text with one student a line, the name and the password separated by a
// TAB. Blank lines and lines starting with '#' are skipped; CR LF line ends are fine.
#include <string>
#include <string_view>
#include <vector>

#include "tools/studentadm/class_admin.h"

namespace quiz::studentadm {

// What a class list file may hold at most: more than a student file's 32767 entries of two full
// fields each is no class list.
inline constexpr size_t kMaxClassListBytes = size_t{8} << 20;

struct ClassList {
  std::vector<NewStudent> students;  // names and passwords in the file's own encoding
  std::vector<std::string> errors;   // "line N: ..."
};

ClassList parseClassList(std::string_view utf8);

}  // namespace quiz::studentadm
