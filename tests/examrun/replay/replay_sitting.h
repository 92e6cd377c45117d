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

struct Run {
  int exitCode = -1;
  QStringList transcript;
  QString errors;
  QString dump() const { return "transcript:\n" + transcript.join('\n') + "\nerrors:\n" + errors; }
};

// Whether the transcript holds lines matching these patterns (whole-line regular expressions), in
// this order; other lines may come between.
inline bool holdsInOrder(const QStringList& transcript, const QStringList& patterns) {
  qsizetype at = 0;
  for (const QString& p : patterns) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(p));
    while (at < transcript.size() && !re.match(transcript[at]).hasMatch()) ++at;
    if (at == transcript.size()) {
      qWarning("missing in order: %s", qPrintable(p));
      return false;
    }
    ++at;
  }
  return true;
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
    std::ofstream(work.file("actions.txt"), std::ios::binary) << actions;
    std::filesystem::remove(work.file("transcript.txt"));
    QProcess process;
    process.setProgram(QString(QUIZ_BINARY_DIR) + "/bin/examrun");
    process.setArguments(QStringList{"--replay", QString::fromStdString(work.file("actions.txt")), "--transcript",
                                     QString::fromStdString(work.file("transcript.txt")), "--seed", "3",
                                     QString::fromStdString(folder.str())} +
                         extraArguments);
    process.setWorkingDirectory(QString::fromStdString(work.str()));
    process.start();
    Run run;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      return run;
    }
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.transcript = QString::fromStdString(bytesOf(work.file("transcript.txt"))).split('\n', Qt::SkipEmptyParts);
    return run;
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
