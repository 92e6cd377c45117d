/*
 * Parses studentadm's command line and runs each command against the student file in the given
 * folder. run checks the folder, builds the file's path, collects options with parseOptions and
 * dispatches on the first word. add goes to addCommand, list and watch read the file through
 * readClass and describe, and remove and the four state commands must pass refuseDamaged before
 * the class_admin functions change anything. Report lines are printed in UTF-8, and the exit code
 * is 0, 1 or 2.
 */
#include "tools/studentadm/commands.h"

#include <cmath>
#include <ostream>
#include <thread>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/vbtext.h"
#include "tools/studentadm/class_admin.h"
#include "tools/studentadm/class_list.h"

namespace quiz::studentadm {

namespace {

const char* const kUsage =
    "usage: studentadm add FOLDER NAME PASSWORD [--deny]\n"
    "       studentadm add FOLDER --from CLASS_LIST [--deny]\n"
    "       studentadm remove FOLDER NAME...\n"
    "       studentadm permit|deny|reset|end FOLDER (NAME... | --all)\n"
    "       studentadm list FOLDER\n"
    "       studentadm watch FOLDER [--interval SECONDS] [--count N | --once]\n"
    "A class list has one student a line: the name, a TAB, the password.\n";

// Prints the problem, if there is one, and then the usage text; every caller returns the 2 as it
// stands, the exit code for wrong usage.
int usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "studentadm: " << problem << "\n";
  err << kUsage;
  return 2;
}

std::string utf8(const std::string& text) { return cp1252::toUtf8(text); }

// Report lines are in the file's encoding, so each is converted to UTF-8 first; done lines go to
// out and errors go to err with the program's prefix.
void print(const Report& r, std::ostream& out, std::ostream& err) {
  for (const std::string& line : r.done) out << utf8(line) << "\n";
  for (const std::string& line : r.errors) err << "studentadm: " << utf8(line) << "\n";
}

std::string damagedFileMessage(const std::string& file, size_t stray) {
  return file + " is damaged: its size is not a whole number of " + std::to_string(layout::student::kLength) +
         "-byte entries (" + std::to_string(stray) + " bytes left over; a file cut short or of another kind)";
}

// What stands in the way of reading the student file, or "" when it can be read.
std::string fileProblem(const ClassView& view, const std::string& file) {
  // Only Done lets the file be read; Missing and Busy get their own advice, and any other status
  // is told apart only by whether the path is a folder.
  switch (view.status) {
    case students::Access::Done: return "";
    case students::Access::Missing: return file + ": no student file here yet (studentadm add creates it)";
    case students::Access::Busy: return file + ": locked by another program for too long; try again";
    default: return file + ": cannot be read (" + (paths::isDirectory(file) ? "a folder" : "no readable file") + ")";
  }
}

// The table as the file stands, with any problem of the file or its entries after it.
std::string describe(const ClassView& view, const std::string& file, std::string* problems) {
  // When the file cannot be read at all, no table comes back and problems holds only that reason.
  if (const std::string p = fileProblem(view, file); !p.empty()) {
    *problems = p + "\n";
    return "";
  }
  problems->clear();
  // Stray bytes or damaged entries do not hide the table; they are reported beside it, so list
  // shows what it could read and still exits 1.
  if (view.strayBytes) *problems += damagedFileMessage(file, view.strayBytes) + "\n";
  if (!view.damaged.empty()) {
    std::string list;
    for (size_t n : view.damaged) list += (list.empty() ? "" : ", ") + std::to_string(n);
    *problems += file + ": damaged entries (unknown state or no name): " + list + "\n";
  }
  return utf8(classTable(view));
}

struct Parsed {
  std::vector<std::string> words;
  bool all = false, deny = false, once = false;
  std::string from, interval, count;
  std::string error;
};

// Scans from args[2], past the command and the FOLDER, so options may stand anywhere among the
// names. Words are converted from UTF-8 to the file's encoding so that they match stored names.
// Only the last error is kept, and parsing goes on after one.
Parsed parseOptions(const std::vector<std::string>& args) {
  Parsed p;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) p.error = a + " needs a value";
      else into = args[++i];
    };
    if (a == "--all") p.all = true;
    else if (a == "--deny") p.deny = true;
    else if (a == "--once") p.once = true;
    else if (a == "--from") value(p.from);
    else if (a == "--interval") value(p.interval);
    else if (a == "--count") value(p.count);
    else if (a == "--") {
      p.words.insert(p.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (a.rfind("--", 0) == 0) p.error = "unknown option " + a;
    else p.words.push_back(cp1252::fromUtf8(a));
  }
  return p;
}

bool wholeNumber(const std::string& text, long long low, long long high, long long& out) {
  // Allowing at most 9 digits keeps stoll from overflowing; signs, blanks and decimal points fail,
  // so "-3" and "1.5" are refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoll(text);
  return out >= low && out <= high;
}

// Students come either from a class list or from exactly two words. A class list with any bad line
// adds nobody, and an empty list is an error.
int addCommand(const std::string& file, const Parsed& p, std::ostream& out, std::ostream& err) {
  std::vector<NewStudent> add;
  if (!p.from.empty()) {
    if (!p.words.empty()) return usage(err, "give either --from CLASS_LIST or NAME PASSWORD");
    std::string text;
    if (!paths::readFile(p.from, text, kMaxClassListBytes)) {
      err << "studentadm: " << p.from << ": cannot read the class list (missing, no regular file, or larger than "
          << (kMaxClassListBytes >> 20) << " MiB)\n";
      return 1;
    }
    const ClassList list = parseClassList(text);
    for (const std::string& e : list.errors) err << "studentadm: " << p.from << ": " << e << "\n";
    if (!list.errors.empty()) {
      err << "studentadm: nobody was added\n";
      return 1;
    }
    if (list.students.empty()) {
      err << "studentadm: " << p.from << ": no students in the class list\n";
      return 1;
    }
    add = list.students;
  } else {
    if (p.words.size() != 2) return usage(err, "add takes a NAME and a PASSWORD");
    add.push_back({p.words[0], p.words[1]});
  }
  const Report r = addStudents(file, add, p.deny);
  print(r, out, err);
  return r.ok() ? 0 : 1;
}

int watchCommand(const std::string& file, const Parsed& p, std::ostream& out, const Terminal& terminal) {
  long long count = 0;
  double seconds = 2;
  // Returns -1 or -2 instead of printing, so run can answer with the usage text; a count of 0
  // means watching without end, and --once overrides --count.
  if (!p.count.empty() && !wholeNumber(p.count, 1, 1000000000, count)) return -1;
  if (p.once) count = 1;
  if (!p.interval.empty()) {
    // The negated range test also turns away a NaN, which fails both comparisons. Example: 2.5
    // becomes a pause of 2500 ms.
    seconds = vb::val(p.interval);
    if (!(seconds >= 0.1 && seconds <= 3600)) return -2;
  }
  const auto pause = std::chrono::milliseconds(static_cast<long long>(std::lround(seconds * 1000)));
  std::string shown;
  for (long long look = 1; count == 0 || look <= count; ++look) {
    std::string problems;
    const std::string table = describe(readClass(file), file, &problems);
    const std::string now = table + problems;
    // Output is written only on the first look and when the table or its problems change, so an
    // unchanged class prints nothing more.
    if (look == 1 || now != shown) {
      // On a terminal the ANSI sequence homes the cursor and clears the screen; in a file or pipe,
      // each later view is separated by a blank line instead.
      if (terminal.interactive) out << "\x1b[H\x1b[2J";
      else if (look > 1) out << "\n";
      out << "studentadm watch " << file << (terminal.clock ? "  " + terminal.clock() : std::string())
          << (terminal.interactive ? "  (Ctrl+C ends)" : "") << "\n"
          << now;
      out.flush();
      shown = now;
    }
    // There is no pause after the last look, so --once returns right after printing.
    if (count == 0 || look < count) {
      if (terminal.sleep) terminal.sleep(pause);
      else std::this_thread::sleep_for(pause);
    }
  }
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Terminal& terminal) {
  // With no arguments the usage goes to err; --help sends it to out, but both return the 2 from
  // usage.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") return usage(args.empty() ? err : out, "");
  const std::string& command = args[0];
  if (args.size() < 2) return usage(err, command + " needs a FOLDER");
  const std::string folder = args[1];
  if (!paths::isDirectory(folder)) {
    err << "studentadm: " << folder << ": not a folder\n";
    return 1;
  }
  const std::string file = TestData::fileIn(folder, kStudentFile);
  const Parsed p = parseOptions(args);
  if (!p.error.empty()) return usage(err, p.error);

  if (command == "add" || command == "create") return addCommand(file, p, out, err);

  if (command == "list" || command == "watch") {
    // list and watch refuse names, --all, --deny and --from; only watch reads --interval, --count
    // and --once.
    if (!p.words.empty() || p.all || p.deny || !p.from.empty()) return usage(err, command + " takes only a FOLDER");
    if (command == "watch") {
      const int done = watchCommand(file, p, out, terminal);
      if (done == -1) return usage(err, "--count takes a whole number from 1");
      if (done == -2) return usage(err, "--interval takes seconds from 0.1 to 3600");
      return done;
    }
    std::string problems;
    out << describe(readClass(file), file, &problems);
    err << problems;
    // Any problem, even damaged entries shown next to a full table, makes list exit 1.
    return problems.empty() ? 0 : 1;
  }

  // The commands that change the file refuse one that is not whole records: writing it would
  // make its last part look like an entry.
  const auto refuseDamaged = [&]() {
    const ClassView view = readClass(file);
    if (const std::string problem = fileProblem(view, file); !problem.empty()) {
      err << "studentadm: " << problem << "\n";
      return true;
    }
    if (view.strayBytes) {
      err << "studentadm: " << damagedFileMessage(file, view.strayBytes) << "; nothing was changed\n";
      return true;
    }
    return false;
  };

  if (command == "remove") {
    // remove needs names, and --all is refused, so no single flag removes the whole class.
    if (p.words.empty() || p.all) return usage(err, "remove takes the NAMEs of the students");
    if (refuseDamaged()) return 1;
    const Report r = removeStudents(file, p.words);
    print(r, out, err);
    return r.ok() ? 0 : 1;
  }

  const std::pair<const char*, Action> actions[] = {
      {"permit", Action::Permit}, {"deny", Action::Deny}, {"reset", Action::Reset}, {"end", Action::End}};
  for (const auto& [name, action] : actions) {
    if (command != name) continue;
    // Exactly one of names and --all must be given: neither, or both, is a usage error. With --all
    // the words are empty, which setState takes as every entry.
    if (p.words.empty() == !p.all) return usage(err, command + " takes the NAMEs of the students or --all");
    if (refuseDamaged()) return 1;
    const Report r = setState(file, action, p.words);
    print(r, out, err);
    return r.ok() ? 0 : 1;
  }
  return usage(err, "unknown command " + command);
}

}  // namespace quiz::studentadm
