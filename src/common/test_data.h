#pragma once
// The test data store: the test folder's header and question file, the operations every part of
// the programs reads them through, and the life of the question file during a sitting (the bank
// waits in OrigQ.dat while qzqd.dat holds the sitting's questions).
#include <string>

#include "common/host.h"
#include "common/test_records.h"

namespace quiz {

inline constexpr const char* kHeaderFile = "Test.dat";
inline constexpr const char* kQuestionFile = "qzqd.dat";
inline constexpr const char* kBankFile = "OrigQ.dat";
inline constexpr const char* kAssembledFile = "ToUse.dat";

// A file that could not be written, replaced or put in place, and the system's reason (an errno
// value, 0 when none is known).
struct FileFailure {
  std::string path;
  int error = 0;
  explicit operator bool() const { return !path.empty(); }
};
// The text of a "File Error" box: what failed, the file and the reason, and what it means now.
std::string fileErrorMessage(const std::string& what, const FileFailure& failure, const std::string& consequence);
// What a failed file step of the preparation means.
inline constexpr const char* kPreparationFileProblem = "A file of the test's preparation could not be written:";
inline constexpr const char* kPreparationNothingChanged =
    "The test cannot be started now. Its questions have not been changed.";

class TestData {
 public:
  TestData(Prompts& prompts, Platform& platform) : prompts_(prompts), platform_(platform) {}

  // The test folder (native, ending with a separator) and the source folder ("" when none).
  void setFolders(const std::string& testFolder, const std::string& sourceFolder);
  const std::string& testFolder() const { return testFolder_; }
  const std::string& sourceFolder() const { return sourceFolder_; }
  // A file of a folder, found without regard to case.
  static std::string fileIn(const std::string& folder, const std::string& name);

  // Number of questions in the folder's qzqd.dat (created empty when missing). Asks to reconnect
  // and tries again for as long as the file cannot be opened.
  int countQuestions(const std::string& folder);
  // Fills the current question with record n of the folder's qzqd.dat, retrying like counting.
  void readQuestion(const std::string& folder, int n);
  // Record n of the test folder's qzqd.dat; the current question is untouched.
  QuestionRecord readQuestionCopy(int n);
  // Writes the current question as record n of the folder's qzqd.dat. false on failure.
  bool writeQuestion(const std::string& folder, int n);
  // Fills the current header from the folder's Test.dat, or shows "Test Not Found" and ends.
  void readHeader(const std::string& folder);
  // The first record of the test folder's qzqd.dat whose id, zero-padded to six characters and
  // cut to its last six, equals the trimmed argument; 0 when none.
  int findQuestionById(const std::string& id);
  // A question text or explanation with its "\\file:" and "\\blank:" indirections resolved.
  std::string resolveText(const std::string& text);
  // The folder's assembly rules script.
  std::string rulesText(const std::string& folder);

  TestHeader& header() { return header_; }
  const TestHeader& header() const { return header_; }
  QuestionRecord& current() { return current_; }

  // After assembly: the bank becomes OrigQ.dat and ToUse.dat becomes qzqd.dat, by renames (each
  // synced in the folder), or by copies where a rename fails. OrigQ.dat is only made when it does
  // not exist, for only then is qzqd.dat known to be the bank. On failure (false, and what failed
  // in failure) the folder holds the bank in qzqd.dat, no OrigQ.dat and no ToUse.dat; files it
  // could not move back or remove are left as the next start recovers them.
  bool swapInAssembled(FileFailure* failure = nullptr);
  // At the start, before anything is written in the test folder: removes the temporary files that
  // killed runs left there, then puts back the bank that an interrupted sitting left in OrigQ.dat
  // (it replaces qzqd.dat in one rename, so it needs no room on the disk). When the bank cannot be
  // put back, shows a "File Error" and ends the program, with nothing changed: the start must not
  // go on from the sitting's working file. true when there was a sitting to recover.
  bool recoverInterruptedSitting();
  // Whether the restore writes the last-correct flags back in ENTERPRISE delivery (flash does not).
  void setLastCorrectWriteBack(bool on) { lastCorrectWriteBack_ = on; }
  // Puts the bank back (with the last-correct write-back in ENTERPRISE delivery) and ends the
  // program; a failure is shown as a "File Error" and ends it with code 1, the bank left in
  // OrigQ.dat for the next start.
  [[noreturn]] void endOfSessionRestore();
  // The missed-question reset: writes "0" into every last-correct flag of the bank (OrigQ.dat, or
  // qzqd.dat of the source folder), then tells the student it is done, or, when the bank could not
  // be read or a flag not written, shows a "File Error" naming the bank; ends through the restore.
  [[noreturn]] void missedQuestionReset();
  // The restore's work without ending the program (used by the restore and by tests). On failure
  // (false, and what failed in failure) the bank stays in OrigQ.dat.
  bool restoreBank(FileFailure* failure = nullptr);

 private:
  // The bank that receives the last-correct flags: OrigQ.dat or the source folder's qzqd.dat.
  std::string enterpriseTarget() const;
  // false (and what failed) when a flag could not be written.
  bool writeBackLastCorrect(FileFailure* failure);
  // OrigQ.dat back in the place of qzqd.dat (an empty OrigQ.dat is only removed).
  bool putBankBack(FileFailure* failure);
  // Writes "0" into every last-correct flag of the bank that the reset clears; false (and what
  // failed in failure) when the bank could not be read or a record not written.
  bool clearLastCorrectFlags(FileFailure* failure);

  Prompts& prompts_;
  Platform& platform_;
  std::string testFolder_;
  std::string sourceFolder_;
  TestHeader header_;
  QuestionRecord current_;
  bool resetMarker_ = false;
  bool lastCorrectWriteBack_ = true;
};

}  // namespace quiz
