#pragma once
// A script case: a QuizScript text whose comment lines say how to run it and what it must do.
// tests/script/cases/*.qs and the examples of docs/quizscript.md are cases. Directives (comment
// lines of the script):
//   // expect: kind | field | field     one transcript line (fields joined by " | ")
//   // run: header                      run a block of the runtime script (default: onstart)
//   // window: key event                run a window block
//   // question-block: header [nav]     run a block of the question script (nav: allows navigation)
//   // question-line: text              a line of the current question's script
//   // click-runs: target header        a click on that target runs that block of the question
//                                       script (as pressing Show Answers runs onshowanswers)
//   // click-shows-line: text           a line of the question on screen once such a click has
//                                       run (the click moved to another question first)
//   // question: n field value          a fact of question n (9999: the one on screen): number,
//                                       text, category, id, weight, explanation, choice.a ...
//   // input: text                      the answer to the next input prompt
//   // answer: yes|no                   the answer to the next yes/no prompt
//   // file: name: text                 a file of the test folder before the run (\n = CR LF, \h = #,
//                                       so that an include in a file does not act on this script)
//   // expect-file: name: text          the file's text after the run
//   // preset                           run the "Set" pass after loading
//   // host: key value                  sitting values: score, total, passing, student, title, count,
//                                       progress A C, property CALL=VALUE, page ADDRESS=TEXT, echo,
//                                       date TEXT ORDER (the short date and its order: mdy, dmy, ymd)
//   // core                             carry out the file, sound, program and wait commands
//   // keys: prefix                     the appearance settings one window takes, one line each
//   // flags                            append the block flags to the transcript at the end
//   // seed: n                          seed of the random generator
//   // steps: n                         statement limit per block
#include <string>
#include <vector>

namespace quiz::script::testing {

struct CaseResult {
  std::vector<std::string> expected;  // the "// expect:" lines
  std::vector<std::string> got;       // the transcript, fields joined by " | "
  // (name, expected text, text found or "<missing>") of every "// expect-file:".
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> files;
};

// Runs the case in a fresh test folder with a fresh engine and recording host.
CaseResult runScriptCase(const std::string& script);

}  // namespace quiz::script::testing
