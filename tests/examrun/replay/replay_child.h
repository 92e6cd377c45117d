#pragma once
// Whole replayed sittings of examrun as child processes, for the tests that break things on
// purpose (kills, failing files, damaged files): a test folder of choice questions as the
// authoring tool leaves it, the program started without a shell and waited for within a time
// limit, and the checks that the folder holds the bank again and nothing left over.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fakes.h"
#include "support/folder_builder.h"
#include "support/script_fixture.h"
#include "support/student_class.h"

namespace quiz::testing {

// How a child ended.
struct ChildResult {
  int exitCode = -1;      // the exit code when it exited
  int signal = 0;         // the signal that ended it, when one did
  bool timedOut = false;  // still running at the time limit (it was killed then)
  std::vector<std::string> transcript;
  std::string errors;

  bool exitedWith(int code) const { return !timedOut && signal == 0 && exitCode == code; }
  bool holdsLine(const std::string& prefix) const {
    for (const std::string& line : transcript)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  std::string dump() const {
    std::ostringstream out;
    out << "exit " << exitCode << " signal " << signal << (timedOut ? " (timed out)" : "") << "\ntranscript:\n";
    for (const std::string& line : transcript) out << "  " << line << "\n";
    out << "errors:\n" << errors;
    return out.str();
  }
};

// Waits for a child up to limit, then kills it. Fills the ending of result.
inline void awaitChild(pid_t pid, std::chrono::milliseconds limit, ChildResult& result) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return;
    if (std::chrono::steady_clock::now() > until) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

inline std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// What a file holds, for comparing before and after: its bytes, or for a link where it points
// (a link may lead to an endless device).
inline std::string contentOf(const std::string& path) {
  if (std::filesystem::is_symlink(path)) return "link to " + std::filesystem::read_symlink(path).string();
  return bytesOf(path);
}

// A choice question with options A to D, A the right one.
inline QuestionRecord choiceQuestion(int n) {
  QuestionRecord q = makeQuestion("Q" + std::to_string(n), n % 2 ? "Odd" : "Even", "Question " + std::to_string(n) + "?");
  q.exhibit = "NONE";
  for (size_t i = 0; i < 4; ++i) {
    q.options[i] = "Option " + std::string(1, static_cast<char>('A' + i));
    q.correct[i] = i == 0 ? "1" : "0";
  }
  return q;
}

// A test folder whose sitting is replayed by examrun. By default the student chooses how many
// questions to take (the count window), so a sitting goes through the whole preparation: the
// bank swapped out, the sitting's questions in, the log written and the bank put back.
class ReplayFolder {
 public:
  explicit ReplayFolder(int bankSize) {
    header = TestHeader::makeNew("1/1/2026");
    header.appearance.title = "Reliability";
    header.applicationTitle = "Reliability";
    header.totalPoints = "1000";
    header.askCount = "1";
    header.shuffleQuestions = "1";
    for (int i = 1; i <= bankSize; ++i) questions.push_back(choiceQuestion(i));
  }

  // Writes the folder afresh and keeps what the checks compare with.
  void write() {
    for (const auto& entry : std::filesystem::directory_iterator(folder.str())) std::filesystem::remove_all(entry);
    writeHeader(folder.file("Test.dat"), header);
    writeScript(folder.file("SCR_"), header.appearance.title, script);
    writeQuestions(folder.file("qzqd.dat"), questions);
    bank = contentOf(folder.file("qzqd.dat"));
    headerBytes = contentOf(folder.file("Test.dat"));
  }

  // The actions of a whole sitting of n questions: the count window, then A (right) on the odd
  // draws and B on the even ones.
  static std::string sittingOf(int n) {
    std::string actions = "pick " + std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) actions += std::string(i % 2 ? "select A" : "select B") + "\nnext\n";
    return actions;
  }

  std::vector<std::string> arguments(const std::string& actions, int seed) {
    std::ofstream(work.file("actions.txt"), std::ios::binary | std::ios::trunc) << actions;
    std::filesystem::remove(work.file("transcript.txt"));
    return {"examrun", "--replay", work.file("actions.txt"), "--transcript", work.file("transcript.txt"),
            "--seed", std::to_string(seed), folder.str()};
  }

  // Starts the examrun program on the folder (standard error to a file of the work folder).
  pid_t start(const std::string& actions, int seed = 5) { return startWith(arguments(actions, seed)); }
  pid_t startWith(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const std::string errors = work.file("errors.txt");
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string program = std::string(QUIZ_BINARY_DIR) + "/bin/examrun";
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }

  // What a child left: its transcript and standard error.
  ChildResult collect(pid_t pid, std::chrono::milliseconds limit) {
    ChildResult result;
    if (pid <= 0) return result;
    awaitChild(pid, limit, result);
    result.transcript = linesOf(work.file("transcript.txt"));
    result.errors = bytesOf(work.file("errors.txt"));
    return result;
  }

  ChildResult run(const std::string& actions, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return collect(start(actions), limit);
  }

  // Files of the test folder that a run leaves behind for no one: temporary files of replaces
  // and the sitting's working files.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.str())) {
      const std::string name = entry.path().filename().string();
      if (name == "OrigQ.dat" || name == "ToUse.dat" || (name[0] == '.' && name.find(".tmp") != std::string::npos))
        found.push_back(name);
    }
    return found;
  }

  // "" when the folder holds its bank and header byte for byte and nothing left over, else what
  // is wrong.
  std::string problems() const {
    std::string wrong;
    const std::string now = contentOf(folder.file("qzqd.dat"));
    if (now != bank) wrong += "the bank differs (" + std::to_string(now.size()) + " bytes); ";
    if (contentOf(folder.file("Test.dat")) != headerBytes) wrong += "the header differs; ";
    for (const std::string& name : leftovers()) wrong += name + " is left; ";
    return wrong;
  }

  TestHeader header;
  std::vector<QuestionRecord> questions;
  std::string script;
  TempFolder folder;
  TempFolder work;
  std::string bank;
  std::string headerBytes;
};

}  // namespace quiz::testing
