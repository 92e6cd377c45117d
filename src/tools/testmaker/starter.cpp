/*
 * Produces the text of a commented starter test source and of its script, and newCommand writes
 * the two beside each other. starterSource splices the title and script file name into a fixed
 * template; its first comment names the YAML file by the script file's stem, so the two files must
 * share a stem, as newCommand gives them. newCommand checks the name, refuses when either file
 * exists already, turns the name into a title, then writes the script before the source. It
 * reports success or failure through the two streams and its exit code.
 */
#include "tools/testmaker/starter.h"

#include <cctype>
#include <filesystem>
#include <ostream>

#include "common/paths.h"

namespace quiz::testmaker {

namespace fs = std::filesystem;

std::string starterSource(const std::string& title, const std::string& scriptFile) {
  // The stem of "my-test.qs" is "my-test", so the comment reads "testmaker build my-test.yaml";
  // the title and the file name are spliced in unquoted.
  return R"(# A starter test. Build it into a test folder and sit it:
#   testmaker build )" + fs::path(scriptFile).stem().string() + R"(.yaml OUT_FOLDER
#   examrun OUT_FOLDER/
# Every key is described in docs/authoring.md; the script language in docs/quizscript.md.
title: )" + title + R"(
application_title: Practice Test
description: |-
  A short practice test made from the starter: one question of each kind in two categories.
  Change the questions, add your own, and build it again.
total_points: 100      # the points the whole test is worth
passing_score: 60      # the score needed to pass
ask_count: false       # true: the student chooses how many questions to answer
allow_back: true
show_answers: true     # the student may look at the answer after answering
help_text: |-
  Tick the answer you think is right and press Next. A typed answer is checked without regard
  to capitals.
script: )" + scriptFile + R"(
questions:
  # One right option: tick exactly one.
  - id: START-001
    kind: single
    category: Getting Started
    text: Which planet is closest to the Sun?
    options: [Venus, Mercury, Mars, Earth]
    correct: B
    explanation: Mercury orbits the Sun at about 58 million kilometres.
  # Several right options: tick all of them. partial_credit gives points for some of them.
  - id: START-002
    kind: multiple
    category: Getting Started
    weight: 2          # worth twice as much as a question of weight 1
    partial_credit: 1
    text: Which of these are prime numbers?
    options: ["2", "9", "11", "15"]
    correct: [A, C]
    explanation: 2 and 11 have no divisors but 1 and themselves; 9 = 3 x 3 and 15 = 3 x 5.
  # A typed answer: every listed answer is accepted.
  - id: START-003
    kind: typed
    category: Next Steps
    text: Type the chemical symbol of gold.
    answer: [Au]
    explanation: Au comes from the Latin name of gold, aurum.
  # A question with its own line of script: a message after a right answer.
  - id: START-004
    kind: single
    category: Next Steps
    text: How many minutes are there in two hours?
    options: ["60", "100", "120", "200"]
    correct: C
    explanation: An hour has 60 minutes, so two hours have 120.
    script: |
      oncorrect
      message Well done!
      end oncorrect
)";
}

std::string starterScript() {
  return R"(' The test's script: blocks that run at moments of the sitting. See docs/quizscript.md.
' A message before the first question.
onstart
message Welcome to $TEST.NAME. Good luck!
end onstart
' The score report's wording, rounded to whole points.
onshowreport
reporttext You scored $score.round.zero of $score.system points ($score.percent%).
end onshowreport
)";
}

namespace {

bool plainName(const std::string& name) {
  // Empty, ".", ".." and a leading '-' are refused outright.
  if (name.empty() || name == "." || name == ".." || name[0] == '-') return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

int newCommand(const std::string& name, const std::string& folder, std::ostream& out, std::ostream& err) {
  if (!plainName(name)) {
    err << "testmaker: the name of a new test is letters, digits, '-', '_' and '.', not '" << name << "'\n";
    // A bad name gives exit code 2; an existing or unwritable file gives 1.
    return 2;
  }
  // No folder given means the current folder.
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  const std::string yaml = (base / (name + ".yaml")).string();
  const std::string script = (base / (name + ".qs")).string();
  // Both paths are checked before anything is written, so an existing file of either name leaves
  // both untouched.
  for (const std::string& path : {yaml, script}) {
    if (paths::exists(path)) {
      err << "testmaker: " << path << " exists already; nothing was written\n";
      return 1;
    }
  }
  std::string title = name;
  // The name "my_first-test" gives the title "my first test".
  for (char& c : title)
    if (c == '-' || c == '_') c = ' ';
  // The || stops at the first failure, so when the script cannot be written the source is not
  // tried.
  if (!paths::writeFileAtomic(script, starterScript()) ||
      !paths::writeFileAtomic(yaml, starterSource(title, name + ".qs"))) {
    err << "testmaker: cannot write " << yaml << "\n";
    return 1;
  }
  out << "wrote " << yaml << " and " << script << "\n"
      << "build it with: testmaker build " << yaml << " OUT_FOLDER\n";
  return 0;
}

}  // namespace quiz::testmaker
