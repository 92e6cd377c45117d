/*
 * Turns a UTF-8 class list into NewStudent entries in the student file's encoding. It records one
 * numbered error for each bad line and still keeps the good lines, so the caller decides whether
 * any error cancels the whole list.
 */
#include "tools/studentadm/class_list.h"

#include "common/cp1252.h"

namespace quiz::studentadm {

ClassList parseClassList(std::string_view text) {
  ClassList list;
  size_t lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // When no newline is left, the rest of the text is the last line, so a list without a final
    // line end still yields its last student.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      list.errors.push_back(where + "expected a name, a TAB and a password");
      continue;
    }
    const NewStudent s{cp1252::fromUtf8(line.substr(0, tab)), cp1252::fromUtf8(line.substr(tab + 1))};
    // The text must come back exactly as it was after converting to the file's encoding and back;
    // any name or password that changes on the way is refused rather than stored altered.
    if (cp1252::toUtf8(s.name) != line.substr(0, tab) || cp1252::toUtf8(s.password) != line.substr(tab + 1)) {
      list.errors.push_back(where + "a character that the student file cannot hold");
      continue;
    }
    if (const std::string problem = problemWithStudent(s); !problem.empty()) {
      list.errors.push_back(where + problem);
      continue;
    }
    list.students.push_back(s);
  }
  return list;
}

}  // namespace quiz::studentadm
