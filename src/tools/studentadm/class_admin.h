#pragma once
// The administrator's side of a class's student file: adding and removing students, setting
// their states, and the table of every student with state and progress. Texts here are the
// file's own (Windows-1252); the program converts at its edges.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/student_records.h"

namespace quiz::studentadm {

struct NewStudent {
  std::string name, password;
};

// Why a name or password cannot be stored ("" when it can): empty name, blanks at either end,
// control characters, or longer than its field holds.
std::string problemWithStudent(const NewStudent& s);

// The outcome of one command: what it did (lines for the administrator) and what went wrong.
struct Report {
  std::vector<std::string> done;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// The student file as found: every entry, and what is wrong with the file or an entry.
struct ClassView {
  students::Access status = students::Access::Failed;
  std::vector<StudentEntry> entries;
  size_t strayBytes = 0;
  // Record numbers (from 1) of entries that no engine or administrator wrote: an unknown state
  // or no name.
  std::vector<size_t> damaged;
};
ClassView readClass(const std::string& studentFile);

// Adds the students, each PERMIT (or DENY with denied), after the entries there are; creates the
// file. Nothing is added when one of them cannot be stored or is already in the class.
Report addStudents(const std::string& studentFile, const std::vector<NewStudent>& students, bool denied);
// Removes every entry with one of these names.
Report removeStudents(const std::string& studentFile, const std::vector<std::string>& names);

enum class Action { Permit, Deny, Reset, End };
// Sets the state of every entry with one of these names (all entries when names is empty):
// Permit -> PERMIT, Deny -> DENY, Reset -> PERMIT with the progress cleared (a student left
// ONLINE by a crash can log in again), End -> DONE (a running sitting ends at its next move).
Report setState(const std::string& studentFile, Action action, const std::vector<std::string>& names);

// The table of the class: one line per entry (record number, name, state, progress in words),
// then a count of each state.
std::string classTable(const ClassView& view);
// The progress field in words: "question 7", "finished, score 750", "" when there is none.
std::string progressText(std::string_view progress);

}  // namespace quiz::studentadm
