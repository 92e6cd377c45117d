#pragma once
// The sitting's side of administered delivery: the progress and final reports written into the
// signed-in student's entry of student.dat (the last entry whose name and password match).
#include <string>

namespace quiz::student_status {

enum class Outcome {
  Written,   // the entry was found and written
  Done,      // written, and the administrator has set the entry to DONE (progress report only)
  NoEntry,   // no entry matches; nothing was written
  Failed,    // the file could not be read or written
};

// Progress: "q-" + question, then the entry's state read again.
Outcome reportProgress(const std::string& studentFile, const std::string& name, const std::string& password,
                       int question);
// Final: "S-" + score text and state "DONE".
Outcome reportFinal(const std::string& studentFile, const std::string& name, const std::string& password,
                    float score);

// The final progress text for a score: "S-" and the score with its leading blank (" 850"). The
// progress field holds seven characters; a score text that does not fit loses decimals first.
std::string finalProgressText(float score);

}  // namespace quiz::student_status
