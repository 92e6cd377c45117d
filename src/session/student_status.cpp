/*
 * Writes a sitting's status into the matching student entry through students::changeLastMatch and
 * maps its Change result to an Outcome. reportProgress writes "q-N" and reads the entry's state
 * inside the same change callback. reportFinal writes the score text from finalProgressText and
 * sets the state to DONE.
 */
#include "session/student_status.h"

#include <cmath>

#include "common/record_layouts.h"
#include "common/student_records.h"
#include "common/test_records.h"
#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::student_status {

namespace {

Outcome outcome(students::Change c) {
  switch (c) {
    case students::Change::Changed:
    // Both results mean the entry was found, so both count as written.
    case students::Change::Unchanged: return Outcome::Written;
    case students::Change::NoEntry: return Outcome::NoEntry;
    default: return Outcome::Failed;  // unreadable, or busy for longer than the lock's wait
  }
}

}  // namespace

Outcome reportProgress(const std::string& studentFile, const std::string& name, const std::string& password,
                       int question) {
  // The progress is written and the state read again under one lock of the entry.
  bool done = false;
  const Outcome written = outcome(students::changeLastMatch(studentFile, name, password, [&](StudentEntry& e) {
    e.progress = "q-" + std::to_string(question);
    // The state is read inside the callback, so it is the state the file held while the progress
    // was written.
    done = e.state == kStateDone;
    return true;
  }));
  // Done is reported only when the write succeeded; NoEntry and Failed pass through unchanged.
  return written == Outcome::Written && done ? Outcome::Done : written;
}

Outcome reportFinal(const std::string& studentFile, const std::string& name, const std::string& password,
                    float score) {
  return outcome(students::changeLastMatch(studentFile, name, password, [&](StudentEntry& e) {
    e.progress = finalProgressText(score);
    e.state = kStateDone;
    return true;
  }));
}

std::string finalProgressText(float score) {
  const size_t capacity = plainCapacity(layout::student::kProgress.width);
  std::string text = "S-" + grading::singleText(score);
  // If the plain score text is too long, the score is rounded half-even to 6, then 5, down to 0
  // decimals. Each try rebuilds the text with a blank before a non-negative number, and the loop
  // stops at the first text that fits.
  for (int decimals = 6; text.size() > capacity && decimals >= 0; --decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = vb::roundHalfEven(static_cast<double>(score) * scale) / scale;
    text = "S-" + std::string(rounded >= 0 ? " " : "") + vb::numberText(rounded);
  }
  // If even zero decimals do not fit, the blank after "S-" is dropped, and the result is then cut
  // to the field's capacity.
  if (text.size() > capacity) text = vb::replaceAll(text, "S- ", "S-");
  return text.substr(0, capacity);
}

}  // namespace quiz::student_status
