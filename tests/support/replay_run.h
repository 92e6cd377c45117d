#pragma once
// A program of the build run in its replay mode on a test folder, and what its transcript holds:
// shared by the replayed sittings of examrun and flash.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/fakes.h"
#include "support/student_class.h"

namespace quiz::testing {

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

// Runs bin/PROGRAM of the build with the actions, its transcript written in work (which is also
// its working folder), then the arguments; a run that has not ended within a minute is killed and
// gives exit code -1.
inline Run replayProgram(const std::string& program, const std::string& actions, const TempFolder& work,
                         const QStringList& arguments) {
  std::ofstream(work.file("actions.txt"), std::ios::binary) << actions;
  std::filesystem::remove(work.file("transcript.txt"));
  QProcess process;
  process.setProgram(QString(QUIZ_BINARY_DIR) + "/bin/" + QString::fromStdString(program));
  process.setArguments(QStringList{"--replay", QString::fromStdString(work.file("actions.txt")), "--transcript",
                                   QString::fromStdString(work.file("transcript.txt"))} +
                       arguments);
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

}  // namespace quiz::testing
