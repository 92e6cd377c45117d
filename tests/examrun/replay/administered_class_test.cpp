// A class of 50 taking an administered test at once: 50 replayed engines on one folder while the
// administrator's tool ends some sittings, denies and permits, and removes and adds entries
// ahead of everyone's (so that every entry moves while its engine writes it). Whatever the
// interleaving, afterwards every entry is whole and its own, every engine ended as its entry
// says, and every started sitting left a complete log whose score is the one in the entry.
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/student_records.h"
#include "common/test_records.h"
#include "session/session_log.h"
#include "session/student_status.h"
#include "support/fakes.h"
#include "support/student_class.h"
#include "support/script_fixture.h"

using namespace quiz;
using quiz::testing::TempFolder;
using quiz::testing::bytesOf;

namespace {

constexpr int kStudents = 50;
constexpr int kDenied = 5;       // the last five are denied before the class starts
constexpr int kEndedByAdmin = 10;  // the first ten have their sitting ended by the administrator
constexpr int kQuestions = 8;
constexpr int kAtOnce = 16;       // engines running at the same time
constexpr int kBackAndForth = 60;  // extra moves of the first ten, so that the end finds them running

std::string name(int i) { return (i < 10 ? "S0" : "S") + std::to_string(i); }
std::string password(int i) { return "pw" + std::to_string(i * 7919 % 1000); }
bool denied(int i) { return i > kStudents - kDenied; }
bool endedByAdmin(int i) { return i <= kEndedByAdmin; }

QuestionRecord choice(int n) {
  QuestionRecord q = testing::makeQuestion("C" + std::to_string(n), "General", "Question " + std::to_string(n) + "?");
  q.kind = "2";
  q.weight = "5";
  q.exhibit = "NONE";
  for (size_t i = 0; i < 4; ++i) {
    q.options[i] = "Option " + std::string(1, static_cast<char>('A' + i));
    q.correct[i] = i == 0 ? "1" : "0";
  }
  return q;
}

std::string actionsFor(int i) {
  std::string a = "login " + name(i) + " " + password(i) + "\n";
  if (denied(i)) return a + "login cancel\n";
  for (int q = 1; q <= kQuestions; ++q) {
    a += "select A\nnext\n";
    if (q == 1 && endedByAdmin(i))
      for (int k = 0; k < kBackAndForth; ++k) a += "back\nnext\n";
  }
  return a;
}

struct Tool {
  QString program = QString(QUIZ_BINARY_DIR) + "/bin/studentadm";
  QString folder;
  // Runs studentadm and waits for it; its exit code.
  int operator()(QStringList args) const {
    args.insert(1, folder);
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) return -1;
    const int code = p.exitCode();
    if (code != 0) qWarning("studentadm %s: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
    return code;
  }
};

}  // namespace

class AdministeredClassTest : public QObject {
  Q_OBJECT
 private slots:
  void fiftyEnginesWhileTheAdministratorWorks() {
    TempFolder folder, work;
    TestHeader header = TestHeader::makeNew("1/1/2026");
    header.appearance.title = "Class Test";
    header.deliveryMode = "NETWORK";
    header.totalPoints = "1000";
    header.askCount = "0";
    header.shuffleQuestions = "0";
    header.showScoreReport = "0";
    header.allowBack = "1";
    testing::writeHeader(folder.file("Test.dat"), header);
    testing::writeScript(folder.file("SCR_"), header.appearance.title);
    std::vector<QuestionRecord> questions;
    for (int n = 1; n <= kQuestions; ++n) questions.push_back(choice(n));
    testing::writeQuestions(folder.file("qzqd.dat"), questions);
    const std::string bank = bytesOf(folder.file("qzqd.dat"));

    // The class as a teacher adds it: a spare entry first, the students, another spare.
    {
      std::ofstream list(work.file("class.txt"), std::ios::binary);
      list << "Spare A\tsa\n";
      for (int i = 1; i <= kStudents; ++i) list << name(i) << "\t" << password(i) << "\n";
      list << "Spare B\tsb\n";
    }
    const Tool tool{.folder = QString::fromStdString(folder.str())};
    QCOMPARE(tool({"add", "--from", QString::fromStdString(work.file("class.txt"))}), 0);
    QStringList deniedNames;
    for (int i = kStudents - kDenied + 1; i <= kStudents; ++i) deniedNames << QString::fromStdString(name(i));
    QCOMPARE(tool(QStringList{"deny"} + deniedNames), 0);

    // The engines, kAtOnce at a time, the ten to be ended first.
    std::map<int, std::unique_ptr<QProcess>> running;
    std::map<int, int> exitCodes;
    std::set<int> endSent;
    int next = 1, round = 0;
    const std::string studentFile = folder.file("student.dat");
    while (next <= kStudents || !running.empty()) {
      while (next <= kStudents && static_cast<int>(running.size()) < kAtOnce) {
        const std::string dir = work.file("e" + std::to_string(next));
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/actions.txt", std::ios::binary) << actionsFor(next);
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(QString::fromStdString(dir));
        p->setProgram(QString(QUIZ_BINARY_DIR) + "/bin/examrun");
        p->setArguments({"--replay", QString::fromStdString(dir + "/actions.txt"), "--transcript",
                         QString::fromStdString(dir + "/transcript.txt"), "--seed", QString::number(next),
                         QString::fromStdString(folder.str())});
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        running[next++] = std::move(p);
      }
      // The administrator: ends the sittings of the first ten once they have started; moves every
      // entry by removing the first spare and adding it again at the end; flips the second spare.
      const students::Entries seen = students::readAll(studentFile);
      QCOMPARE(static_cast<int>(seen.status), static_cast<int>(students::Access::Done));
      for (const StudentEntry& e : seen.entries)
        for (int i = 1; i <= kEndedByAdmin; ++i)
          if (e.name == name(i) && e.state == kStateOnline && endSent.insert(i).second)
            QCOMPARE(tool({"end", QString::fromStdString(name(i))}), 0);
      if (round % 2 == 0) {
        QCOMPARE(tool({"remove", "Spare A"}), 0);
        QCOMPARE(tool({"add", "Spare A", "sa"}), 0);
      }
      QCOMPARE(tool({round % 3 == 0 ? "deny" : "permit", "Spare B"}), 0);
      ++round;

      QTest::qWait(10);
      for (auto it = running.begin(); it != running.end();) {
        if (it->second->state() == QProcess::NotRunning || it->second->waitForFinished(0)) {
          exitCodes[it->first] = it->second->exitStatus() == QProcess::NormalExit ? it->second->exitCode() : -1;
          it = running.erase(it);
        } else {
          ++it;
        }
      }
    }
    qInfo("administrator rounds while the class ran: %d", round);

    // Every entry whole and its own: each name once, with its own password and a known state.
    const std::string bytes = bytesOf(studentFile);
    QCOMPARE(bytes.size() % 222, size_t{0});
    const students::Entries after = students::readAll(studentFile);
    QCOMPARE(after.entries.size(), size_t{kStudents + 2});
    std::map<std::string, StudentEntry> byName;
    for (const StudentEntry& e : after.entries) {
      QVERIFY2(isStudentState(e.state), e.name.c_str());
      QVERIFY2(byName.emplace(e.name, e).second, ("twice: " + e.name).c_str());
    }
    QCOMPARE(byName["Spare A"], (StudentEntry{"Spare A", "sa", "", kStatePermit}));
    QCOMPARE(byName["Spare B"].password, std::string("sb"));

    int ended = 0;
    for (int i = 1; i <= kStudents; ++i) {
      const std::string who = name(i);
      QVERIFY2(byName.count(who), who.c_str());
      const StudentEntry& e = byName[who];
      QCOMPARE(e.password, password(i));
      const std::string transcript = bytesOf(work.file("e" + std::to_string(i)) + "/transcript.txt");
      const std::string context = who + ":\n" + transcript;
      QVERIFY2(exitCodes[i] == 0, context.c_str());
      QVERIFY2(transcript.size() >= 7 && transcript.substr(transcript.size() - 7) == "exit\t0\n", context.c_str());
      const std::string log = logFilePath(folder.str(), who);
      if (denied(i)) {
        QVERIFY2(transcript.find("message\tAccess Denied\tThe test administrator has denied you access to this test.") !=
                     std::string::npos,
                 context.c_str());
        QVERIFY2(transcript.find("window\tfrmMain") == std::string::npos, context.c_str());
        QCOMPARE(e.state, std::string(kStateDeny));
        QCOMPARE(e.progress, std::string());
        QVERIFY(!std::filesystem::exists(log));
        continue;
      }
      // A started sitting: DONE with the score of its complete log.
      QCOMPARE(e.state, std::string(kStateDone));
      const std::vector<AnswerRecord> answers = readSessionLog(log);
      QVERIFY2(answers.size() == kQuestions, context.c_str());
      float score = 0;
      int correct = 0;
      for (const AnswerRecord& a : answers) {
        if (a.status != AnswerStatus::Correct) continue;
        score += a.points;
        ++correct;
      }
      QVERIFY2(e.progress == student_status::finalProgressText(score),
               ("progress " + e.progress + ", log score " + std::to_string(score) + " " + context).c_str());
      const bool endedHere = transcript.find("message\tTest Ended\tYour test administrator has ended this test.") !=
                             std::string::npos;
      if (endedHere) {
        ++ended;
        QVERIFY2(endedByAdmin(i), context.c_str());
        QVERIFY2(correct < kQuestions, context.c_str());
      } else {
        QVERIFY2(correct == kQuestions, context.c_str());
        QCOMPARE(e.progress, std::string("S- 1000"));
      }
    }
    qInfo("sittings ended by the administrator: %d of %d", ended, kEndedByAdmin);
    QVERIFY(ended >= 1);
    QCOMPARE(bytesOf(folder.file("qzqd.dat")), bank);
  }
};

QTEST_MAIN(AdministeredClassTest)
#include "administered_class_test.moc"
