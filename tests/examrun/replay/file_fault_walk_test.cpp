// A whole replayed sitting (preparation, answers, log, restore) with one failing file operation,
// for every write, sync and rename it makes in turn; then a full disk and a read-only test
// folder. The sitting runs in a forked child of this test, where the file layer's fault plan is
// set, so each run costs no more than the program's start. Each failure must be told or change
// nothing the student sees, must never cost the bank (the next start puts it back byte for byte)
// nor the log of a sitting that reached its end.
#include <gtest/gtest.h>

#include "common/io_faults.h"
#include "common/ui/app_runner.h"
#include "examrun/ui/examrun_app.h"
#include "replay_child.h"
#include "session/answer_record.h"
#include "session/session_log.h"
#include "support/param_names.h"

using namespace quiz;
using namespace quiz::testing;
using namespace std::chrono;

namespace {

constexpr int kAsked = 3;

// Runs the sitting in a forked child with the plan set; the child writes how many operations of
// the plan's kinds it made to counts.txt of the work folder as it ends.
ChildResult runWithFaults(ReplayFolder& folder, const std::string& actions, const io::FaultPlan& plan,
                          long long* operations = nullptr) {
  std::vector<std::string> args = folder.arguments(actions, 5);
  const std::string errors = folder.work.file("errors.txt");
  const std::string counts = folder.work.file("counts.txt");
  std::filesystem::remove(counts);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    const auto writeCounts = [&counts] { std::ofstream(counts) << io::counted(); };
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int code = ui::runProgram(static_cast<int>(args.size()), argv.data(), "examrun", "", [&](ui::AppContext& context) {
      context.platform.setEndHandler([&](int) { writeCounts(); });
      // From here on the program's own files: the action file has been read.
      io::setFaultPlan(plan);
      ui::runExamrun(context);
    });
    writeCounts();
    std::_Exit(code);
  }
  ChildResult result = folder.collect(pid, seconds(60));
  if (operations) *operations = std::stoll("0" + bytesOf(counts));
  return result;
}

int messagesIn(const ChildResult& run) {
  int n = 0;
  for (const std::string& line : run.transcript) n += line.rfind("message\t", 0) == 0;
  return n;
}

// The log of a sitting of kAsked questions that reached its end: A on odd draws (right), B on
// even ones (wrong).
std::string logProblems(const std::string& folder) {
  const auto log = readSessionLog(logFilePath(folder, "Student"));
  if (log.size() < kAsked) return "the log holds " + std::to_string(log.size()) + " answers";
  for (size_t i = 0; i < kAsked; ++i) {
    const AnswerStatus expected = i % 2 == 0 ? AnswerStatus::Correct : AnswerStatus::Incorrect;
    if (log[i].status != expected) return "answer " + std::to_string(i + 1) + " of the log is wrong";
  }
  return "";
}

class FileFaultWalk : public ::testing::Test {
 protected:
  // A sitting without faults, counting the operations of the kinds.
  void cleanRun(unsigned kinds) {
    folder.write();
    clean = runWithFaults(folder, sitting, {kinds, 0, false, EIO}, &operations);
    ASSERT_TRUE(clean.exitedWith(0)) << clean.dump();
    ASSERT_EQ(folder.problems(), "");
    ASSERT_EQ(logProblems(folder.folder.str()), "");
    ASSERT_GT(operations, 3);
  }
  void SetUp() override { cleanRun(io::kChanges); }

  // After a failed run: the run ended by itself, and the next start, without faults, puts the
  // bank back and runs its sitting to the end.
  void expectRecovered(const ChildResult& run, const std::string& where) {
    EXPECT_FALSE(run.timedOut) << where << "\n" << run.dump();
    EXPECT_EQ(run.signal, 0) << where << "\n" << run.dump();
    const ChildResult next = runWithFaults(folder, sitting, {});
    EXPECT_TRUE(next.exitedWith(0)) << where << ": the next start\n" << next.dump();
    EXPECT_EQ(folder.problems(), "") << where;
  }

  ReplayFolder folder{20};
  const std::string sitting = ReplayFolder::sittingOf(kAsked);
  ChildResult clean;
  long long operations = 0;
};

struct Walk {
  std::string name;
  unsigned kinds;
};

class FileFaultWalkOf : public FileFaultWalk, public ::testing::WithParamInterface<Walk> {
 protected:
  void SetUp() override { cleanRun(GetParam().kinds); }
};

}  // namespace

// Each operation of the kinds fails once, in turn.
TEST_P(FileFaultWalkOf, EachFailureIsToldOrChangesNothingAndCostsNothing) {
  std::printf("a sitting makes %lld %s\n", operations, GetParam().name.c_str());
  for (long long n = 1; n <= operations; ++n) {
    const std::string where = "operation " + std::to_string(n) + " of " + std::to_string(operations) + " failed";
    const ChildResult run = runWithFaults(folder, sitting, {GetParam().kinds, n, false, EIO});
    // Told, or nothing the student sees changed: a failure worked around (a rename done as a
    // copy, a read tried again) must leave the same sitting.
    const bool told = messagesIn(run) > messagesIn(clean);
    if (!told) {
      EXPECT_EQ(run.transcript, clean.transcript) << where << " silently\n" << run.dump();
    }
    // A sitting that reached its end keeps its log.
    if (run.holdsLine("question\t" + std::to_string(kAsked) + "\t") && run.exitCode != 2) {
      EXPECT_EQ(logProblems(folder.folder.str()), "") << where << "\n" << run.dump();
    }
    expectRecovered(run, where);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sitting, FileFaultWalkOf,
                         ::testing::Values(Walk{"writes, syncs and renames", io::kChanges},
                                           Walk{"removals", io::bit(io::Op::Remove)},
                                           Walk{"opens and reads", io::bit(io::Op::Open) | io::bit(io::Op::Read)}),
                         [](const auto& info) { return caseIdentifier(info.param.name); });

// A full disk from the preparation's first change, and from the first change after the log (the
// restore): each ends with a File Error that says what could not be written.
TEST_F(FileFaultWalk, FullDiskIsTold) {
  // The last change of the log's write: the latest one whose failure brings the log's retry
  // prompt.
  long long logWrite = 0;
  for (long long n = operations; n >= 1 && logWrite == 0; --n) {
    const ChildResult run = runWithFaults(folder, sitting, {io::kChanges, n, false, ENOSPC});
    for (const std::string& line : run.transcript)
      if (line.rfind(std::string("message\t") + kLogRetryTitle, 0) == 0) logWrite = n;
  }
  ASSERT_GT(logWrite, 0);
  for (const long long from : {1LL, logWrite + 1}) {
    const std::string where = "a full disk from change " + std::to_string(from);
    const ChildResult run = runWithFaults(folder, sitting, {io::kChanges, from, true, ENOSPC});
    EXPECT_TRUE(run.exitedWith(1)) << where << "\n" << run.dump();
    bool told = false;
    for (const std::string& line : run.transcript)
      told |= line.rfind("message\tFile Error\t", 0) == 0 && line.find("No space left on device") != std::string::npos;
    EXPECT_TRUE(told) << where << "\n" << run.dump();
    if (from > 1) {
      EXPECT_EQ(logProblems(folder.folder.str()), "") << where;
    }
    expectRecovered(run, where);
  }
}

// A folder the sitting cannot write in is told before anything is asked, and left as it was.
TEST_F(FileFaultWalk, ReadOnlyTestFolderIsTold) {
  const std::string before = folder.problems();
  const ChildResult run = runWithFaults(folder, sitting, {io::bit(io::Op::Open), 1, true, EROFS});
  EXPECT_TRUE(run.exitedWith(1)) << run.dump();
  ASSERT_FALSE(run.transcript.empty());
  EXPECT_EQ(run.transcript.front().rfind("message\tFile Error\t", 0), 0u) << run.dump();
  EXPECT_NE(run.transcript.front().find("Read-only file system"), std::string::npos) << run.dump();
  EXPECT_FALSE(run.holdsLine("window\tfrmNQuestions")) << run.dump();
  EXPECT_EQ(folder.problems(), before);
}
