// examrun killed (SIGKILL) at random moments of its preparation, its sitting and its end, and
// started again each time: the next start puts the bank back byte for byte, leaves the header
// alone and no temporary file behind, and its sitting runs to the end. The campaign is seeded;
// QUIZ_KILL_SEED repeats one, QUIZ_KILLS sets its length (scripts/stress --kills N).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "replay_child.h"

using namespace quiz;
using namespace quiz::testing;
using namespace std::chrono;

namespace {

unsigned long envNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// When a sitting's questions started and its last question came, and when it ended, as seen by
// watching its transcript.
struct Timeline {
  microseconds firstQuestion{0};
  microseconds lastQuestion{0};
  microseconds end{0};
};

Timeline watch(ReplayFolder& folder, const std::string& actions, const std::string& lastLine, ChildResult& result) {
  Timeline t;
  const auto start = steady_clock::now();
  const pid_t pid = folder.start(actions);
  const auto since = [&] { return duration_cast<microseconds>(steady_clock::now() - start); };
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    const auto lines = linesOf(folder.work.file("transcript.txt"));
    for (const std::string& line : lines) {
      if (t.firstQuestion.count() == 0 && line.rfind("question\t", 0) == 0) t.firstQuestion = since();
      if (t.lastQuestion.count() == 0 && line.rfind(lastLine, 0) == 0) t.lastQuestion = since();
    }
    if (since() > seconds(60)) ::kill(pid, SIGKILL);
    std::this_thread::sleep_for(microseconds(500));
  }
  t.end = since();
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.transcript = linesOf(folder.work.file("transcript.txt"));
  result.errors = bytesOf(folder.work.file("errors.txt"));
  return t;
}

const char* const kPhaseNames[] = {"preparation", "sitting", "end"};

}  // namespace

TEST(KillTest, EveryKillIsRecoveredByTheNextStart) {
  const unsigned long kills = envNumber("QUIZ_KILLS", 60);
  const unsigned long seed = envNumber("QUIZ_KILL_SEED", std::random_device{}());
  SCOPED_TRACE("kill campaign seed " + std::to_string(seed) + " (QUIZ_KILL_SEED repeats it)");
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));

  // A bank big enough that its preparation takes a while; a sitting of five of its questions.
  ReplayFolder folder(1500);
  folder.write();
  const std::string sitting = ReplayFolder::sittingOf(5);
  // The quicker of two sittings; the first may pay for a cold start.
  Timeline timeline;
  for (int i = 0; i < 2; ++i) {
    ChildResult first;
    const Timeline t = watch(folder, sitting, "question\t5\t5\t", first);
    ASSERT_TRUE(first.exitedWith(0)) << first.dump();
    ASSERT_EQ(folder.problems(), "");
    ASSERT_GT(t.lastQuestion.count(), 0) << first.dump();
    if (i == 0 || t.end < timeline.end) timeline = t;
  }
  // The phases as that sitting went; a kill lands in one of them by turns, at a random moment of
  // it. A kill that comes after the end makes the later ones come sooner: the machine got faster.
  if (std::getenv("QUIZ_KILL_VERBOSE"))
    std::printf("first question %lld us, last %lld us, end %lld us\n", static_cast<long long>(timeline.firstQuestion.count()),
                static_cast<long long>(timeline.lastQuestion.count()), static_cast<long long>(timeline.end.count()));
  const microseconds bounds[] = {microseconds(0), timeline.firstQuestion, timeline.lastQuestion, timeline.end};
  double scale = 1.0;

  unsigned long landed = 0;
  for (unsigned long k = 1; k <= kills; ++k) {
    const int phase = static_cast<int>(k % 3);
    std::uniform_int_distribution<long long> moment(bounds[phase].count(), bounds[phase + 1].count());
    const microseconds at(static_cast<long long>(static_cast<double>(moment(random)) * scale));
    const pid_t pid = folder.start(sitting);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(at);
    ::kill(pid, SIGKILL);
    const ChildResult killed = folder.collect(pid, seconds(60));
    if (killed.signal == SIGKILL) ++landed;
    else scale *= 0.9;
    if (std::getenv("QUIZ_KILL_VERBOSE"))
      std::printf("kill %lu phase %d at %lld us: signal %d exit %d\n", k, phase, static_cast<long long>(at.count()),
                  killed.signal, killed.exitCode);
    const std::string where = "kill " + std::to_string(k) + " in the " + kPhaseNames[phase] + " after " +
                              std::to_string(at.count()) + " us";
    // A kill now and then lands in the recovery of the one before: the next start must cope
    // with both.
    if (k < kills && random() % 4 == 0) continue;

    const ChildResult next = folder.run(sitting);
    ASSERT_TRUE(next.exitedWith(0)) << where << "\n" << next.dump();
    ASSERT_TRUE(next.holdsLine("question\t5\t5\t")) << where << "\n" << next.dump();
    ASSERT_EQ(folder.problems(), "") << where;
  }
  std::printf("%lu of %lu kills landed before the program ended (seed %lu)\n", landed, kills, seed);
  // Most kills must have found the program running, or the campaign tested nothing.
  EXPECT_GT(landed, kills / 2);
}
