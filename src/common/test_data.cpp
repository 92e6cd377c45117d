#include "common/test_data.h"

#include <fstream>
#include <unordered_map>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"

namespace quiz {

namespace {

constexpr const char* kSyncTitle = "Database Syncronization Message";
constexpr const char* kCountRetry = "Database Connection Problem. Click OK to reconnect.";
constexpr const char* kReadRetry = "Data Syncroniztion Timing failed. Click OK to try again.";
constexpr const char* kFileNotFoundText = "[Question Text file not found]";

RecordFile questionFile(const std::string& path) { return RecordFile(path, layout::question::kLength); }

// Splits a text file into lines at CR LF, CR or LF.
std::string linesWithCrLf(const std::string& data) {
  std::string out;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find_first_of("\r\n", start);
    if (end == std::string::npos) end = data.size();
    out.append(data, start, end - start);
    out += "\r\n";
    if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return out;
}

// A name of a "\\file:" text stays inside the test folder.
bool staysInFolder(const std::string& name) {
  if (name.empty() || paths::isAbsolute(name)) return false;
  for (const std::string& part : vb::split(vb::replaceAll(name, "/", "\\"), "\\"))
    if (part == "..") return false;
  return true;
}

}  // namespace

void TestData::setFolders(const std::string& testFolder, const std::string& sourceFolder) {
  testFolder_ = paths::withTrailingSeparator(testFolder);
  sourceFolder_ = sourceFolder.empty() ? std::string() : paths::withTrailingSeparator(sourceFolder);
}

std::string TestData::fileIn(const std::string& folder, const std::string& name) {
  return paths::resolveExisting(paths::withTrailingSeparator(folder) + name);
}

int TestData::countQuestions(const std::string& folder) {
  while (true) {
    const auto n = questionFile(fileIn(folder, kQuestionFile)).count(true);
    if (n) return static_cast<int>(*n);
    prompts_.information(kCountRetry, kSyncTitle);
  }
}

void TestData::readQuestion(const std::string& folder, int n) {
  while (true) {
    const auto record = questionFile(fileIn(folder, kQuestionFile)).read(static_cast<size_t>(n < 1 ? 1 : n));
    if (record) {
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
    if (record) return decodeQuestion(*record);
    prompts_.information(kReadRetry, kSyncTitle);
  }
}

bool TestData::writeQuestion(const std::string& folder, int n) {
  const auto record = encodeQuestion(current_);
  if (!record || n < 1) return false;
  return questionFile(fileIn(folder, kQuestionFile)).write(static_cast<size_t>(n), *record);
}

void TestData::readHeader(const std::string& folder) {
  const std::string path = fileIn(folder, kHeaderFile);
  const auto record = RecordFile(path, layout::header::kLength).read(1);
  if (!record || !paths::exists(path) || paths::isDirectory(path)) {
    prompts_.information("Unable to find the following test: \r\n\r\n" + path, "Test Not Found");
    endProgram(platform_, 0);
  }
  header_ = decodeHeader(*record);
}

int TestData::findQuestionById(const std::string& id) {
  const std::string wanted = vb::trim(id);
  const int count = countQuestions(testFolder_);
  const RecordFile file = questionFile(fileIn(testFolder_, kQuestionFile));
  for (int n = 1; n <= count; ++n) {
    auto record = file.read(static_cast<size_t>(n));
    while (!record) {
      prompts_.information(kReadRetry, kSyncTitle);
      record = file.read(static_cast<size_t>(n));
    }
    const std::string stored = cipher::decipher(getField(*record, layout::question::kId));
    if (vb::right("000000" + stored, 6) == wanted) return n;
  }
  return 0;
}

std::string TestData::resolveText(const std::string& text) {
  if (vb::trim(text).empty() || text.size() < 2 || text[0] != '\\' || text[1] != '\\') return text;
  if (vb::startsWithIgnoreCase(text, "\\\\file:")) {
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
    if (paths::isDirectory(path) || !paths::readFile(path, data)) return kFileNotFoundText;
    return linesWithCrLf(data);
  }
  if (vb::startsWithIgnoreCase(text, "\\\\blank:")) return {};
  return text;
}

std::string TestData::rulesText(const std::string& folder) {
  const auto record = RecordFile(fileIn(folder, kHeaderFile), layout::header::kLength).read(1);
  if (!record) return {};
  return cipher::decipher(getField(*record, layout::header::kRulesScript));
}

bool TestData::swapInAssembled() {
  const std::string bank = fileIn(testFolder_, kQuestionFile);
  const std::string saved = fileIn(testFolder_, kBankFile);
  const std::string assembled = fileIn(testFolder_, kAssembledFile);
  // Each step replaces its target whole, so at every moment either qzqd.dat is the bank and there
  // is no OrigQ.dat, or OrigQ.dat is the whole bank.
  if (!paths::exists(bank) && !paths::writeFileAtomic(bank, "")) return false;
  if (!paths::copyFileAtomic(bank, saved)) return false;
  if (!paths::copyFileAtomic(assembled, bank)) return false;
  paths::removeFile(assembled);
  return true;
}

bool TestData::recoverInterruptedSitting() {
  if (!paths::exists(fileIn(testFolder_, kBankFile))) return false;
  const std::string saved = fileIn(testFolder_, kBankFile);
  const auto m = questionFile(saved).count();
  if (m && *m > 0) {
    if (!paths::copyFileAtomic(saved, fileIn(testFolder_, kQuestionFile))) return true;
  }
  paths::removeFile(saved);
  return true;
}

std::string TestData::enterpriseTarget() const {
  if (!sourceFolder_.empty()) return fileIn(sourceFolder_, kQuestionFile);
  return fileIn(testFolder_, kBankFile);
}

void TestData::writeBackLastCorrect() {
  const RecordFile working = questionFile(fileIn(testFolder_, kQuestionFile));
  const RecordFile target = questionFile(enterpriseTarget());
  const auto workingCount = working.count();
  const auto targetCount = target.count();
  if (!workingCount || !targetCount) return;
  // One pass over the target: the first record of each id.
  std::unordered_map<std::string, size_t> firstById;
  for (size_t n = 1; n <= *targetCount; ++n) {
    const auto record = target.read(n);
    if (!record) continue;
    firstById.try_emplace(cipher::decipher(getField(*record, layout::question::kId)), n);
  }
  for (size_t i = 1; i <= *workingCount; ++i) {
    const auto record = working.read(i);
    if (!record) continue;
    const auto hit = firstById.find(cipher::decipher(getField(*record, layout::question::kId)));
    if (hit == firstById.end()) continue;
    const std::string flag =
        resetMarker_ ? "0" : cipher::decipher(getField(*record, layout::question::kLastCorrect));
    auto targetRecord = target.read(hit->second);
    if (!targetRecord) continue;
    setField(*targetRecord, layout::question::kLastCorrect, cipher::encipher(flag));
    target.write(hit->second, *targetRecord);
  }
}

void TestData::restoreBank() {
  const std::string saved = fileIn(testFolder_, kBankFile);
  const auto m = questionFile(saved).count();
  if (header_.isEnterprise()) writeBackLastCorrect();
  if (m && *m > 0) {
    if (!paths::copyFileAtomic(saved, fileIn(testFolder_, kQuestionFile))) return;  // keep OrigQ.dat
  }
  paths::removeFile(saved);
}

void TestData::endOfSessionRestore() {
  restoreBank();
  endProgram(platform_, 0);
}

void TestData::missedQuestionReset() {
  const std::string bank =
      sourceFolder_.empty() ? fileIn(testFolder_, kBankFile) : fileIn(sourceFolder_, kQuestionFile);
  const RecordFile file = questionFile(bank);
  if (const auto count = file.count()) {
    for (size_t n = 1; n <= *count; ++n) {
      auto record = file.read(n);
      if (!record) continue;
      setField(*record, layout::question::kLastCorrect, cipher::encipher("0"));
      file.write(n, *record);
    }
  }
  resetMarker_ = true;
  endOfSessionRestore();
}

}  // namespace quiz
