#pragma once
// Assembling a sitting: choose the rules script (the script's rules text, the header's rules
// script or a preset), run it against the test folder's bank, then shuffle options and questions.
//
// Files of the test folder (names as the folder holds them, found without regard to case):
// - qzqd.dat, the bank, is only read. Each record is read once for what the criteria look at
//   (only the bytes of category, weight and last-correct flag when the rules match no texts;
//   a large bank is read by two threads); the records drawn are then read again by position,
//   their options shuffled, and ToUse.dat written in one buffered pass.
// - After success: ToUse.dat holds the sitting's questions in session order (drawing order,
//   options and questions shuffled); RS.tmp, Working.dat, temp1 and temp2 do not exist.
// - After a failure (a bad line of the rules, an unknown preset, a bank or work file that
//   cannot be read or written): there is no ToUse.dat, so the sitting is refused at its start.
//   RS.tmp stays when it was written, and Working.dat holds the questions still available at
//   the failing line (the whole bank when no line ran), as the work files stand when an assembly
//   stops; the next assembly replaces them. temp1 and temp2 never remain.
//
// The pools of available and drawn questions are kept in memory; the outcome (what is drawn, its
// order, the files left) is that of copying the records through Working.dat, temp1 and temp2.
// The question order is drawn before the option orders, so no record waits in memory for the
// question shuffle; both are uniform and independent as before, and a seeded run repeats.
// Call it outside NETWORK delivery, after an interrupted sitting's bank has been put back.
#include <functional>
#include <string>

#include "assembly/progress.h"
#include "common/host.h"
#include "common/test_data.h"

namespace quiz::assembly {

struct AssemblyOptions {
  // The flash variant: rules from the header only, no "qid" line in the question match text,
  // "<MISSED ONLY>" an ordinary script tag, the question shuffle by the header's flag alone.
  bool flash = false;
  // The rules text the test's script set (session.setrulesscript); "" when it set none.
  std::string scriptRulesText;
  // The question shuffle mode the test's script set (session.setquestionshufflemode).
  std::string questionShuffleMode;
  // Shows the question count window for a preset whose header asks for the count; gets the number
  // of questions available and returns the window's answer. When not set the answer is "All".
  std::function<std::string(int available)> askQuestionCount;
};

struct AssemblyOutcome {
  bool assembled = false;  // ToUse.dat holds the sitting's questions
  int questions = 0;       // how many
  int failedLine = 0;      // the line of the rules that stopped the assembly (from 1); 0 for none
  std::string problem;     // why the assembly stopped; "" after success
  FileFailure fileFailure;  // a work file that could not be written (RS.tmp, ToUse.dat)
};

// Runs the whole assembly in the test folder of testData; reads the header afresh (a missing
// header ends the program with "Test Not Found"). Progress goes to progress, and the platform
// may run pending window events between steps. A bank that exists but cannot be read is retried
// after the data store's "Data Syncroniztion Timing failed" prompt, as long as it takes.
AssemblyOutcome assembleSitting(TestData& testData, Prompts& prompts, Platform& platform,
                                const AssemblyOptions& options, ProgressSink& progress);

// The number of questions the question count window offers: the header's question count, or
// the bank's when that reads as 0 or is "ALL" (or is not a positive number). At most 32767.
int availableQuestionCount(const TestHeader& header, int bankCount);

// The count text of a preset: the header's question count ("0" and "" read "ALL"), or the count
// window's answer when the header asks for it.
std::string presetCountText(const TestHeader& header, TestData& testData, const AssemblyOptions& options);

}  // namespace quiz::assembly
