#pragma once
// A test folder for whole replayed sittings of examrun (header, questions, bound script) and the
// run of examrun on it in the replay mode, with what the transcript holds.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "session/session_log.h"
#include "support/fakes.h"
#include "support/script_fixture.h"
#include "support/replay_run.h"
#include "support/student_class.h"

namespace quiz::testing {

// A choice question: options A..D, correct holds the correct letters ("AC").
inline QuestionRecord choice(const std::string& id, const std::string& correct, const std::string& weight = "5") {
  QuestionRecord q = testing::makeQuestion(id, "General", "Question " + id + "?");
  q.kind = correct.size() == 1 ? "2" : "1";
  q.weight = weight;
  q.exhibit = "NONE";
  for (size_t i = 0; i < 4; ++i) {
    q.options[i] = "Option " + std::string(1, static_cast<char>('A' + i));
    q.correct[i] = correct.find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
  }
  return q;
}

inline int countOf(const QStringList& transcript, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
  return static_cast<int>(std::count_if(transcript.begin(), transcript.end(),
                                        [&](const QString& line) { return re.match(line).hasMatch(); }));
}

// A test folder with a header, its questions and a bound script, as the authoring tool leaves it.
class Sitting {
 public:
  Sitting() {
    header = TestHeader::makeNew("1/1/2026");
    header.appearance.title = "Sitting Test";
    header.totalPoints = "1000";
    header.askCount = "0";
    header.shuffleQuestions = "0";
  }

  void write() {
    testing::writeHeader(folder.file("Test.dat"), header);
    testing::writeScript(folder.file("SCR_"), header.appearance.title, script);
    std::filesystem::remove(folder.file("qzqd.dat"));
    testing::writeQuestions(folder.file("qzqd.dat"), questions);
    bank = bytesOf(folder.file("qzqd.dat"));
  }

  Run replay(const std::string& actions, const QStringList& extraArguments = {}) {
    write();
    return replayProgram("examrun", actions, work,
                         QStringList{"--seed", "3", QString::fromStdString(folder.str())} + extraArguments);
  }

  std::vector<AnswerRecord> log(const std::string& student) const {
    return readSessionLog(logFilePath(folder.str(), student));
  }

  // The last-correct flag of every question of a question file, by id.
  static std::map<std::string, std::string> lastCorrectFlags(const std::string& path) {
    std::map<std::string, std::string> flags;
    const RecordFile file(path, layout::question::kLength);
    const auto count = file.count();
    for (size_t n = 1; count && n <= *count; ++n)
      if (const auto record = file.read(n)) {
        const QuestionRecord q = decodeQuestion(*record);
        flags[q.id] = q.lastCorrect;
      }
    return flags;
  }

  TestHeader header;
  std::vector<QuestionRecord> questions;
  std::string script;
  TempFolder folder;
  TempFolder work;
  std::string bank;
};

}  // namespace quiz::testing
