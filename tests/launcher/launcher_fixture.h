#pragma once
// A small launcher folder on disk for the launcher's tests: the list and window-text files,
// numbered test folders made through the record layer, and a stand-in for the programs that
// writes the log a sitting would leave.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "launcher/launcher_model.h"
#include "launcher/package_files.h"
#include "session/session_log.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz::testing {

// A parameterised case's name as a test name (letters and digits, "_" for the rest).
inline std::string caseName(const char* name) {
  std::string n = name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The test list's records for these names ("" leaves a blank record).
inline void writeTestList(const std::string& folder, const std::vector<std::string>& names) {
  RecordFile file(folder + launcher::kTestListFile, layout::test_list::kLength);
  for (size_t i = 0; i < names.size(); ++i) file.write(i + 1, launcher::encodeTestListRecord(names[i]));
}

// A test folder N with a header and questions of these categories (one question each).
inline void writeTestFolder(const std::string& launcherFolder, int number, const std::vector<std::string>& categories,
                            const std::string& description = "A test", const std::string& totalPoints = "100",
                            const std::string& passing = "75") {
  const std::string folder = launcherFolder + std::to_string(number) + "/";
  std::filesystem::create_directories(folder);
  TestHeader h = TestHeader::makeNew("2024-01-01");
  h.description = description;
  h.totalPoints = totalPoints;
  h.passingScore = passing;
  h.timeLimit = "600";
  writeHeader(folder + "Test.dat", h);
  std::vector<QuestionRecord> questions;
  for (size_t i = 0; i < categories.size(); ++i)
    questions.push_back(makeQuestion("Q" + std::to_string(i + 1), categories[i]));
  writeQuestions(folder + "qzqd.dat", questions);
}

inline TestHeader readHeaderOf(const std::string& folder) {
  return decodeHeader(*RecordFile(folder + "Test.dat", layout::header::kLength).read(1));
}

// Answers with these results and points (partial answers at the given level).
inline std::vector<AnswerRecord> answers(const std::vector<std::pair<AnswerStatus, float>>& rows,
                                         const std::string& level = "3") {
  std::vector<AnswerRecord> out;
  for (auto [status, points] : rows) {
    AnswerRecord r;
    r.status = status;
    r.points = points;
    r.visits = 1;
    if (status == AnswerStatus::Partial) r.partialValue = level;
    out.push_back(r);
  }
  return out;
}

// Records every command and plays the program: writes the given log into the working folder.
class FakeStarter : public launcher::ProgramStarter {
 public:
  std::vector<launcher::LaunchCommand> commands;
  std::vector<AnswerRecord> log;  // written as Student.log when not empty
  bool fail = false;
  launcher::ProgramRun runAndWait(const launcher::LaunchCommand& command) override {
    commands.push_back(command);
    if (fail) return {false, 0, "No such file or directory"};
    if (!log.empty()) writeSessionLog(command.workingFolder + "Student.log", log, log.size());
    return {true, 0, {}};
  }
};

struct LauncherRig {
  TempFolder dir;
  FakePrompts prompts;
  FakePlatform platform;
  FakeStarter starter;
  std::vector<std::string> opened;
  launcher::Launcher make() {
    return launcher::Launcher(dir.str(), {prompts, platform, starter,
                                          [this](const std::string& target) {
                                            opened.push_back(target);
                                            return true;
                                          },
                                          [] { return std::string("1/2/2024, 10:00:00"); }, dir.str() + "bin"});
  }
};

}  // namespace quiz::testing
