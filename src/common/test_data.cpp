/*
 * Reads and writes the test folder's header and question records through RecordFile, and manages
 * the question file over a sitting. At the start, recoverInterruptedSitting puts back a bank left
 * in OrigQ.dat. After assembly, swapInAssembled sets the bank aside and makes ToUse.dat the
 * working qzqd.dat. At the end, endOfSessionRestore or missedQuestionReset puts the bank back, in
 * ENTERPRISE delivery after writing last-correct flags into it. Reads that fail are retried behind
 * a prompt with no limit, while writes report failure through FileFailure. The members shared
 * across these calls are the folders, the decoded header, the current question, resetMarker_ and
 * lastCorrectWriteBack_.
 */
#include "common/test_data.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"

namespace quiz {

namespace {

// Title and messages of the box shown before each retry of a failed count or read; the loops below
// show it and try again with no limit.
constexpr const char* kSyncTitle = "Database Syncronization Message";
constexpr const char* kCountRetry = "Database Connection Problem. Click OK to reconnect.";
constexpr const char* kReadRetry = "Data Syncroniztion Timing failed. Click OK to try again.";
// Returned in place of the text when a "\\file:" name is refused or its file cannot be created or
// read, so the failure shows where the text would be.
constexpr const char* kFileNotFoundText = "[Question Text file not found]";

// Built afresh for each operation, with the question layout's fixed record length.
RecordFile questionFile(const std::string& path) { return RecordFile(path, layout::question::kLength); }

// Splits a text file into lines at CR LF, CR or LF.
std::string linesWithCrLf(const std::string& data) {
  std::string out;
  size_t start = 0;
  // Empty data gives an empty result, and a trailing break adds no empty line, because the loop
  // stops at the end: "a\n" gives "a\r\n", while "a\n\n" gives "a\r\n\r\n".
  while (start < data.size()) {
    size_t end = data.find_first_of("\r\n", start);
    if (end == std::string::npos) end = data.size();
    out.append(data, start, end - start);
    // Every line, the last included, ends in CR LF, even when the data had no final break.
    out += "\r\n";
    // A CR followed directly by LF is one break; skipping the LF keeps it from making an empty
    // line. For example, "a\rb\n" becomes "a\r\nb\r\n".
    if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return out;
}

// A name of a "\\file:" text stays inside the test folder.
bool staysInFolder(const std::string& name) {
  // An empty or absolute name is refused outright.
  if (name.empty() || paths::isAbsolute(name)) return false;
  // Slashes are taken as backslashes before splitting, so "a/../b" is refused like "a\..\b"; a "."
  // part is allowed.
  for (const std::string& part : vb::split(vb::replaceAll(name, "/", "\\"), "\\"))
    if (part == "..") return false;
  return true;
}

}  // namespace

void TestData::setFolders(const std::string& testFolder, const std::string& sourceFolder) {
  testFolder_ = paths::withTrailingSeparator(testFolder);
  // An empty source folder stays empty, which enterpriseTarget and clearLastCorrectFlags read as
  // having no source folder.
  sourceFolder_ = sourceFolder.empty() ? std::string() : paths::withTrailingSeparator(sourceFolder);
}

std::string TestData::fileIn(const std::string& folder, const std::string& name) {
  return paths::resolveExisting(paths::withTrailingSeparator(folder) + name);
}

int TestData::countQuestions(const std::string& folder) {
  while (true) {
    // count(true) yields no value when the file cannot be counted, so this call returns only once
    // a count is had.
    const auto n = questionFile(fileIn(folder, kQuestionFile)).count(true);
    if (n) return static_cast<int>(*n);
    prompts_.information(kCountRetry, kSyncTitle);
  }
}

void TestData::readQuestion(const std::string& folder, int n) {
  while (true) {
    // An n below 1 reads record 1, so 0 or a negative number never reaches the file.
    const auto record = questionFile(fileIn(folder, kQuestionFile)).read(static_cast<size_t>(n < 1 ? 1 : n));
    if (record) {
      // current_ changes only on a successful read; across retries it keeps the previous question.
      current_ = decodeQuestion(*record);
      return;
    }
    prompts_.information(kReadRetry, kSyncTitle);
  }
}

QuestionRecord TestData::readQuestionCopy(int n) {
  while (true) {
    const auto record =
        questionFile(fileIn(testFolder_, kQuestionFile)).read(static_cast<size_t>(n < 1 ? 1 : n));
    // Same retry as readQuestion, but on the test folder only, and the result is returned instead
    // of stored.
    if (record) return decodeQuestion(*record);
    prompts_.information(kReadRetry, kSyncTitle);
  }
}

bool TestData::writeQuestion(const std::string& folder, int n) {
  const auto record = encodeQuestion(current_);
  // A member too long for its field, or n below 1, gives false without touching the file; unlike
  // reading, a write is not retried.
  if (!record || n < 1) return false;
  return questionFile(fileIn(folder, kQuestionFile)).write(static_cast<size_t>(n), *record);
}

void TestData::readHeader(const std::string& folder) {
  const std::string path = fileIn(folder, kHeaderFile);
  const auto record = RecordFile(path, layout::header::kLength).read(1);
  // Any of a failed read, a missing path or a directory ends the program with code 0 after the
  // box.
  if (!record || !paths::exists(path) || paths::isDirectory(path)) {
    prompts_.information("Unable to find the following test: \r\n\r\n" + path, "Test Not Found");
    endProgram(platform_, 0);
  }
  header_ = decodeHeader(*record);
}

int TestData::findQuestionById(const std::string& id) {
  // The argument is trimmed but not padded, while the stored side is always six characters, so
  // only a six-character argument can match.
  const std::string wanted = vb::trim(id);
  const int count = countQuestions(testFolder_);
  const RecordFile file = questionFile(fileIn(testFolder_, kQuestionFile));
  for (int n = 1; n <= count; ++n) {
    auto record = file.read(static_cast<size_t>(n));
    // An unreadable record is retried behind the box until it reads, so the scan never skips a
    // record.
    while (!record) {
      prompts_.information(kReadRetry, kSyncTitle);
      record = file.read(static_cast<size_t>(n));
    }
    const std::string stored = cipher::decipher(getField(*record, layout::question::kId));
    // For example, a stored id "42" becomes "00000042", whose last six are "000042"; a stored
    // "1234567" gives "234567".
    if (vb::right("000000" + stored, 6) == wanted) return n;
  }
  // 0 cannot be a record number, since records count from 1.
  return 0;
}

std::string TestData::resolveText(const std::string& text) {
  // A blank text, or one not starting with two backslashes, comes back unchanged.
  if (vb::trim(text).empty() || text.size() < 2 || text[0] != '\\' || text[1] != '\\') return text;
  if (vb::startsWithIgnoreCase(text, "\\\\file:")) {
    // Seven is the length of the "\\file:" prefix; the rest is trimmed, and a CR LF still left at
    // its end is cut off.
    std::string name = vb::trim(std::string_view(text).substr(7));
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "\r\n") == 0) name.resize(name.size() - 2);
    if (!staysInFolder(name)) return kFileNotFoundText;
    const std::string path = paths::resolveIn(testFolder_, name);
    if (!paths::exists(path)) {
      // A missing file is created empty and reads as an empty text.
      if (!std::ofstream(path, std::ios::binary | std::ios::app)) return kFileNotFoundText;
      return {};
    }
    std::string data;
    // When readFile reports failure, with kMaxTextFileBytes as its limit, the not-found text is
    // returned instead.
    if (!paths::readFile(path, data, paths::kMaxTextFileBytes)) return kFileNotFoundText;
    return linesWithCrLf(data);
  }
  // "\\blank:" makes the text empty; any other text starting with two backslashes is returned as
  // written.
  if (vb::startsWithIgnoreCase(text, "\\\\blank:")) return {};
  return text;
}

std::string TestData::rulesText(const std::string& folder) {
  // Unlike readHeader, an unreadable Test.dat gives an empty script instead of ending the program,
  // and header_ is left untouched.
  const auto record = RecordFile(fileIn(folder, kHeaderFile), layout::header::kLength).read(1);
  if (!record) return {};
  return cipher::decipher(getField(*record, layout::header::kRulesScript));
}

std::string fileErrorMessage(const std::string& what, const FileFailure& failure, const std::string& consequence) {
  std::string text = what + "\r\n\r\n" + paths::toData(failure.path);
  // The reason is strerror's text for the errno value; an error of 0 adds no parentheses.
  if (failure.error != 0) text += " (" + std::string(std::strerror(failure.error)) + ")";
  return text + "\r\n\r\n" + consequence;
}

namespace {

// Records what failed; errno is the reason of the step that just failed.
bool failed(FileFailure* failure, const std::string& path) {
  // A null pointer records nothing; returning false lets callers write "return failed(...)".
  if (failure) *failure = {path, errno};
  return false;
}

}  // namespace

bool TestData::swapInAssembled(FileFailure* failure) {
  const std::string bank = fileIn(testFolder_, kQuestionFile);
  const std::string saved = fileIn(testFolder_, kBankFile);
  const std::string assembled = fileIn(testFolder_, kAssembledFile);
  // Each step replaces its target whole, so at every moment either qzqd.dat is the bank and there
  // is no OrigQ.dat, or OrigQ.dat is the whole bank. The files move by renames, which write
  // nothing; where a rename fails they are copied.
  if (paths::exists(saved)) {
    errno = EEXIST;  // the bank of a sitting that was not put back: never written over
    return failed(failure, saved);
  }
  // A missing bank is first made as an empty file, so the step below always has a source;
  // putBankBack later only removes an empty OrigQ.dat.
  if (!paths::exists(bank) && !paths::writeFileAtomic(bank, "")) return failed(failure, bank);
  // The bank aside: renamed, or copied (then qzqd.dat stays the bank until the next step).
  const bool bankMoved = paths::renameNotReplacing(bank, saved);
  // A rename refused because OrigQ.dat already exists is not retried as a copy, so an existing
  // OrigQ.dat is never written over. On either failure ToUse.dat is removed and qzqd.dat is still
  // the bank.
  if (!bankMoved && (errno == EEXIST || !paths::copyFileAtomic(bank, saved))) {
    failed(failure, saved);
    paths::removeFile(assembled);
    return false;
  }
  if (paths::renameReplacing(assembled, bank)) return true;
  // The copy fallback keeps ToUse.dat until the copy into qzqd.dat has succeeded, and only then
  // removes it.
  if (paths::copyFileAtomic(assembled, bank)) {
    paths::removeFile(assembled);
    return true;
  }
  // The failure is recorded before the undo steps, which may change errno.
  failed(failure, bank);
  // The bank back in its place; when even that fails it waits in OrigQ.dat for the next start.
  if (bankMoved) paths::renameReplacing(saved, bank);
  else paths::removeFile(saved);
  paths::removeFile(assembled);
  return false;
}

bool TestData::putBankBack(FileFailure* failure) {
  const std::string saved = fileIn(testFolder_, kBankFile);
  // Nothing to put back counts as success.
  if (!paths::exists(saved)) return true;
  const auto m = questionFile(saved).count();
  // No count means OrigQ.dat could not be read, so it stays where it is.
  if (!m) return failed(failure, saved);
  // "Delete qzqd.dat, copy OrigQ.dat to it, delete OrigQ.dat" in one step that needs no room.
  if (*m > 0) return paths::renameReplacing(saved, fileIn(testFolder_, kQuestionFile)) || failed(failure, saved);
  // An empty OrigQ.dat holds no bank: the working file stays.
  paths::removeFile(saved);
  return true;
}

bool TestData::recoverInterruptedSitting() {
  // Stale temporaries are swept whether or not there is a sitting to recover.
  paths::sweepStaleTemporaries(testFolder_);
  if (!paths::exists(fileIn(testFolder_, kBankFile))) return false;
  FileFailure failure;
  if (!putBankBack(&failure)) {
    prompts_.information(
        fileErrorMessage("The question bank of an interrupted sitting could not be put back:", failure,
                         "The bank stays in this file and nothing has been changed. Make room on the disk or "
                         "make the test folder writable, then start the test again."),
        kFileErrorTitle);
    endProgram(platform_, 1);
  }
  return true;
}

std::string TestData::enterpriseTarget() const {
  // With a source folder, the flags go straight into its qzqd.dat; without one, they go into the
  // saved bank in the test folder.
  if (!sourceFolder_.empty()) return fileIn(sourceFolder_, kQuestionFile);
  return fileIn(testFolder_, kBankFile);
}

bool TestData::writeBackLastCorrect(FileFailure* failure) {
  const RecordFile working = questionFile(fileIn(testFolder_, kQuestionFile));
  const RecordFile target = questionFile(enterpriseTarget());
  const auto workingCount = working.count();
  const auto targetCount = target.count();
  // When either file cannot be counted, nothing is written and the result is success.
  if (!workingCount || !targetCount) return true;
  // One pass over the target: the first record of each id.
  std::unordered_map<std::string, size_t> firstById;
  for (size_t n = 1; n <= *targetCount; ++n) {
    const auto record = target.read(n);
    if (!record) continue;
    // try_emplace keeps the first record number when an id repeats, so later duplicates in the
    // target get no flag; unreadable records are skipped.
    firstById.try_emplace(cipher::decipher(getField(*record, layout::question::kId)), n);
  }
  bool ok = true;
  for (size_t i = 1; i <= *workingCount; ++i) {
    const auto record = working.read(i);
    if (!record) continue;
    const auto hit = firstById.find(cipher::decipher(getField(*record, layout::question::kId)));
    if (hit == firstById.end()) continue;
    // After a missed-question reset, every matched flag is written as "0" instead of this
    // sitting's value, so the write-back does not undo the reset.
    const std::string flag =
        resetMarker_ ? "0" : cipher::decipher(getField(*record, layout::question::kLastCorrect));
    // The target record is read again at write time, so only its last-correct field changes.
    auto targetRecord = target.read(hit->second);
    if (!targetRecord) continue;
    setField(*targetRecord, layout::question::kLastCorrect, cipher::encipher(flag));
    // Only the first failed write is recorded; the loop goes on, so the other flags are still
    // written.
    if (!target.write(hit->second, *targetRecord) && ok) ok = failed(failure, target.path());
  }
  return ok;
}

bool TestData::restoreBank(FileFailure* failure) {
  // The write-back runs only in ENTERPRISE delivery with write-back on. Its failure is shown but
  // does not stop the bank going back, and only putBankBack's result is returned.
  if (header_.isEnterprise() && lastCorrectWriteBack_) {
    FileFailure flags;
    if (!writeBackLastCorrect(&flags)) {
      // The answers are lost to the bank, but the bank itself still goes back.
      prompts_.information(fileErrorMessage("The answers of this sitting could not be recorded in the question bank:",
                                            flags, "The bank keeps the results of earlier sittings."),
                           kFileErrorTitle);
    }
  }
  return putBankBack(failure);
}

void TestData::endOfSessionRestore() {
  FileFailure failure;
  if (!restoreBank(&failure)) {
    prompts_.information(fileErrorMessage("The question bank could not be put back:", failure,
                                          "The bank stays in this file and is put back when the test is started "
                                          "again."),
                         kFileErrorTitle);
    endProgram(platform_, 1);
  }
  // Reached only after a successful restore; exit code 0.
  endProgram(platform_, 0);
}

bool TestData::clearLastCorrectFlags(FileFailure* failure) {
  const std::string bank =
      sourceFolder_.empty() ? fileIn(testFolder_, kBankFile) : fileIn(sourceFolder_, kQuestionFile);
  const RecordFile file = questionFile(bank);
  // Cleared so that a count failure that sets no errno is reported as 0, meaning no reason is
  // known, not as a stale value.
  errno = 0;
  const auto count = file.count();
  if (!count) return failed(failure, bank);
  bool ok = true;
  for (size_t n = 1; n <= *count; ++n) {
    auto record = file.read(n);
    if (record) setField(*record, layout::question::kLastCorrect, cipher::encipher("0"));
    // An unreadable record fails like a failed write; only the first failure is recorded, and the
    // remaining records are still cleared.
    if ((!record || !file.write(n, *record)) && ok) ok = failed(failure, bank);
  }
  return ok;
}

void TestData::missedQuestionReset() {
  // Set first, so the restore's write-back writes "0" instead of this sitting's flags into the
  // bank.
  resetMarker_ = true;
  FileFailure failure;
  // Written first: only a reset that is in the bank is told as done.
  if (clearLastCorrectFlags(&failure)) {
    prompts_.information("All Questions have been reset.\r\n\r\n"
                         "The test will need to be restarted in order for the changes to be applied.",
                         "Success");
  } else {
    prompts_.information(fileErrorMessage("The questions could not all be reset in the question bank:", failure,
                                          "Start the test again to try the reset once more."),
                         kFileErrorTitle);
  }
  // Both outcomes end through the restore, which puts the bank back and ends the program.
  endOfSessionRestore();
}

}  // namespace quiz
