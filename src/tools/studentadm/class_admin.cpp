/*
 * Administers a class through its student file: reading it for display, adding and removing
 * students and changing their states, each change returning a Report of done lines and error
 * lines. Additions and removals rewrite the file in one students::rewrite call whose callback
 * edits the record list, and returning false from that callback leaves the file as it was. State
 * changes go entry by entry through students::changeRecord and start over from a fresh reading
 * when an entry moved. readClass marks damaged entries by their 1-based number, and classTable
 * prints them.
 */
#include "tools/studentadm/class_admin.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/vbtext.h"

namespace quiz::studentadm {

namespace lay = layout::student;

namespace {

// A change looks at the file again this many times when entries keep moving under it.
constexpr int kTries = 20;

// Bytes below 32 and 127 count as control characters; bytes from 128 up do not.
bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// Every other outcome gets the general read or write message.
std::string why(students::Change c) {
  switch (c) {
    case students::Change::Busy: return "the file stayed locked by another program; try again";
    case students::Change::NoEntry: return "there is no student file";
    default: return "the file could not be read or written";
  }
}

// Reset and any other action apart from Deny and End lead to the permit state.
std::string stateAfter(Action a) {
  switch (a) {
    case Action::Deny: return kStateDeny;
    case Action::End: return kStateDone;
    default: return kStatePermit;
  }
}

}  // namespace

// Returns the first problem found, the name's before the password's; an empty result means none.
// Only the password may be empty, and each field's limit is its layout width's plain capacity.
std::string problemWithStudent(const NewStudent& s) {
  const auto check = [](const std::string& text, Field f, const char* what, bool mayBeEmpty) -> std::string {
    if (text.empty()) return mayBeEmpty ? "" : std::string("the ") + what + " is empty";
    if (text.front() == ' ' || text.back() == ' ') return std::string("the ") + what + " starts or ends with a blank";
    if (hasControl(text)) return std::string("the ") + what + " holds a control character";
    if (text.size() > plainCapacity(f.width))
      return std::string("the ") + what + " is longer than " + std::to_string(plainCapacity(f.width)) + " characters";
    return "";
  };
  if (std::string p = check(s.name, lay::kName, "name", false); !p.empty()) return p;
  return check(s.password, lay::kPassword, "password", true);
}

ClassView readClass(const std::string& studentFile) {
  students::Entries all = students::readAll(studentFile);
  ClassView view;
  view.status = all.status;
  view.strayBytes = all.strayBytes;
  view.entries = std::move(all.entries);
  for (size_t i = 0; i < view.entries.size(); ++i)
    if (view.entries[i].name.empty() || !isStudentState(view.entries[i].state)) view.damaged.push_back(i + 1);
  return view;
}

Report addStudents(const std::string& studentFile, const std::vector<NewStudent>& add, bool denied) {
  Report report;
  std::set<std::string> names;
  // Everything is checked before the file is touched, and any problem writes nothing; a name that
  // already has a problem is not checked again for duplicates.
  for (const NewStudent& s : add) {
    if (std::string p = problemWithStudent(s); !p.empty()) report.errors.push_back(s.name + ": " + p);
    else if (!names.insert(s.name).second) report.errors.push_back(s.name + ": named twice");
  }
  if (!report.ok()) return report;
  // The callback looks for the new names among the records already stored; finding one returns
  // false, so nothing is appended.
  const students::Change c = students::rewrite(studentFile, true, [&](std::vector<std::string>& records) {
    for (const std::string& r : records)
      if (const std::string name = decodeStudent(r).name; names.count(name))
        report.errors.push_back(name + ": already in the class");
    if (!report.ok()) return false;
    for (const NewStudent& s : add) {
      records.push_back(*encodeStudent({s.name, s.password, "", denied ? kStateDeny : kStatePermit}));
      report.done.push_back(s.name + ": added, " + (denied ? kStateDeny : kStatePermit));
    }
    return true;
  });
  // The general message is added only when the callback has not already given its reasons.
  if (c != students::Change::Changed && report.ok()) report.errors.push_back(why(c) + "; nobody was added");
  // After any error no name is reported as added.
  if (!report.ok()) report.done.clear();
  return report;
}

Report removeStudents(const std::string& studentFile, const std::vector<std::string>& names) {
  Report report;
  std::map<std::string, int> removed;
  const students::Change c = students::rewrite(studentFile, false, [&](std::vector<std::string>& records) {
    // Every record whose name is listed is removed, duplicates included, and the rest keep their
    // order.
    const auto gone = std::remove_if(records.begin(), records.end(), [&](const std::string& r) {
      const std::string name = decodeStudent(r).name;
      if (std::find(names.begin(), names.end(), name) == names.end()) return false;
      ++removed[name];
      return true;
    });
    if (gone == records.end()) return false;
    records.erase(gone, records.end());
    return true;
  });
  // Unchanged counts as success here: then no listed name was found, and each is reported below.
  if (c != students::Change::Changed && c != students::Change::Unchanged) {
    report.errors.push_back(why(c) + "; nobody was removed");
    return report;
  }
  for (const std::string& name : names) {
    if (removed.count(name)) report.done.push_back(name + ": removed");
    else report.errors.push_back(name + ": no such student");
  }
  return report;
}

Report setState(const std::string& studentFile, Action action, const std::vector<std::string>& names) {
  Report report;
  const std::string target = stateAfter(action);
  const auto wanted = [&](const StudentEntry& e) {
    return names.empty() || std::find(names.begin(), names.end(), e.name) != names.end();
  };
  // Each entry is changed under its own lock. An entry that moved (one before it was removed
  // meanwhile) is looked for again in a fresh reading; a change already made is then found made.
  std::map<std::string, std::string> before;  // name -> its state when first seen
  std::set<std::string> found;
  bool settled = false;
  // At most kTries readings; each Moved result starts a new one, and an error stops the loop.
  for (int attempt = 0; attempt < kTries && !settled && report.ok(); ++attempt) {
    const students::Entries all = students::readAll(studentFile);
    if (all.status != students::Access::Done) {
      report.errors.push_back(all.status == students::Access::Missing ? "there is no student file"
                              : all.status == students::Access::Busy
                                  ? why(students::Change::Busy)
                                  : why(students::Change::Failed));
      return report;
    }
    settled = true;
    for (size_t i = 0; i < all.entries.size() && report.ok(); ++i) {
      const StudentEntry seen = all.entries[i];
      if (!wanted(seen)) continue;
      // emplace keeps the state of the first sighting, so a retry that finds the change already
      // made still reports the original state.
      found.insert(seen.name);
      before.emplace(seen.name, seen.state);
      const students::Change c = students::changeRecord(
          studentFile, i + 1,
          [&](const StudentEntry& e) { return e.name == seen.name && e.password == seen.password; },
          [&](StudentEntry& e) {
            // Reset also clears progress; an entry already in the target state with nothing to
            // clear returns false and is not written.
            const bool clear = action == Action::Reset && !e.progress.empty();
            if (e.state == target && !clear) return false;
            e.state = target;
            if (clear) e.progress.clear();
            return true;
          });
      if (c == students::Change::Moved) {
        settled = false;
        break;
      }
      if (c != students::Change::Changed && c != students::Change::Unchanged)
        report.errors.push_back(seen.name + ": " + why(c));
    }
  }
  if (!settled && report.ok()) report.errors.push_back("the class kept changing; try again");
  for (const auto& [name, was] : before)
    report.done.push_back(name + ": " + (was == target && action != Action::Reset ? "already " + target
                                                                                  : was + " -> " + target));
  // With no names given every entry is wanted, and nothing is reported missing.
  for (const std::string& name : names)
    if (!found.count(name)) report.errors.push_back(name + ": no such student");
  return report;
}

std::string progressText(std::string_view progress) {
  const std::string p = vb::trim(std::string(progress));
  // "S- 85" becomes "finished, score 85"; text without either prefix is shown trimmed as it is.
  if (p.rfind("q-", 0) == 0) return "question " + p.substr(2);
  if (p.rfind("S-", 0) == 0) return "finished, score " + vb::trim(p.substr(2));
  return p;
}

std::string classTable(const ClassView& view) {
  // A damaged entry's name may hold any bytes: control characters are shown as '?' so that they
  // cannot move the terminal's cursor or break the table's lines.
  std::vector<std::string> names;
  for (const StudentEntry& e : view.entries) {
    std::string name = e.name;
    for (char& c : name)
      if (hasControl(std::string_view(&c, 1))) c = '?';
    names.push_back(std::move(name));
  }
  // The name column is never narrower than the "Name" heading.
  size_t width = 4;
  for (const std::string& name : names) width = std::max(width, name.size());
  std::ostringstream out;
  const auto row = [&](const std::string& n, const std::string& name, const std::string& state,
                       const std::string& progress) {
    // The number is right-aligned in 5 columns, so "12" becomes three blanks and "12"; the name is
    // padded to the widest name plus 2, the state to 8, and trailing blanks are cut.
    std::string line = std::string(n.size() < 5 ? 5 - n.size() : 0, ' ') + n + "  " + name +
                       std::string(width - std::min(width, name.size()) + 2, ' ') + state +
                       std::string(state.size() < 8 ? 8 - state.size() : 0, ' ') + progress;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  };
  row("#", "Name", "State", "Progress");
  std::map<std::string, int> counts;
  for (size_t i = 0; i < view.entries.size(); ++i) {
    const StudentEntry& e = view.entries[i];
    // A damaged row shows "?" as its state and is counted under "damaged" rather than under that
    // state.
    const bool damaged = std::find(view.damaged.begin(), view.damaged.end(), i + 1) != view.damaged.end();
    row(std::to_string(i + 1), names[i], damaged ? "?" : e.state, damaged ? "damaged entry" : progressText(e.progress));
    ++counts[damaged ? "damaged" : e.state];
  }
  out << view.entries.size() << (view.entries.size() == 1 ? " student" : " students");
  // Counts follow this fixed order, and a state not in the list appears only in the total.
  const char* order[] = {kStatePermit, kStateOnline, kStateDone, kStateDeny, "damaged"};
  const char* words[] = {"may start", "taking the test", "finished", "denied", "damaged"};
  for (size_t k = 0; k < std::size(order); ++k)
    if (counts.count(order[k])) out << ", " << counts[order[k]] << " " << words[k];
  out << "\n";
  return out.str();
}

}  // namespace quiz::studentadm
