// Damaged input files under a whole replayed sitting: the header, the bank, the script, the
// rules text, the class's student file, the remembered-test file and an earlier log, each
// emptied, cut short at several places, with bytes flipped, far too large or of the wrong record
// length. Every case ends within its time limit with a message or a normal sitting, never a
// crash, and leaves the bank as it found it, with nothing left over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/student_records.h"
#include "replay_child.h"
#include "session/session_log.h"
#include "session/session_log_layout.h"
#include "support/param_names.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

enum class Target { Header, Bank, Script, Rules, Students, Remembered, Log };
enum class Damage { Empty, CutAtOne, CutInFirstRecord, CutInSecondRecord, Flipped, FarTooLarge, WrongRecordLength, EndlessLink };

struct Case {
  std::string name;
  Target target;
  Damage damage;
};

// The record length a file of the target is read with (1 for text).
size_t recordLengthOf(Target target) {
  switch (target) {
    case Target::Header: return layout::header::kLength;
    case Target::Bank: return layout::question::kLength;
    case Target::Students: return layout::student::kLength;
    case Target::Remembered: return layout::remembered::kLength;
    case Target::Log: return layout::answer::kLength;
    default: return 1;
  }
}

std::string damaged(std::string bytes, Damage damage, size_t record) {
  switch (damage) {
    case Damage::Empty: return {};
    case Damage::CutAtOne: return bytes.substr(0, 1);
    case Damage::CutInFirstRecord: return bytes.substr(0, record > 1 ? record / 2 : bytes.size() / 2);
    case Damage::CutInSecondRecord: return bytes.substr(0, record > 1 ? record + record / 3 : bytes.size() * 3 / 4);
    case Damage::Flipped:
      // Every 7th byte inverted, and a run of bytes that are no text at all.
      for (size_t i = 3; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(~bytes[i]);
      for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
      return bytes;
    case Damage::WrongRecordLength: return bytes + std::string(record > 1 ? record / 2 + 1 : 1, '\x1f');
    case Damage::FarTooLarge:
    case Damage::EndlessLink: break;  // made on the disk: see damageFile
  }
  return bytes;
}

// Replaces the file by its damaged form; far too large is the file followed by 40 MiB of zeros,
// more than any text the programs read and than any class or log; an endless file is a link to
// /dev/zero, which a read without a bound never finishes.
void damageFile(const std::string& path, Damage damage, size_t record) {
  if (damage == Damage::EndlessLink) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    return;
  }
  const std::string bytes = bytesOf(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged(bytes, damage, record);
  if (damage == Damage::FarTooLarge) std::filesystem::resize_file(path, bytes.size() + (size_t{40} << 20));
}

// The remembered-test file as examrun writes it: one record with the enciphered path.
void writeRememberedFile(const std::string& path, const std::string& testFile) {
  std::string record;
  setField(record, layout::remembered::kPath, cipher::encipher(paths::toData(testFile)));
  RecordFile(path, layout::remembered::kLength).write(1, record);
}

const char* const kTargetNames[] = {"Header", "Bank", "Script", "Rules", "Students", "Remembered", "Log"};
const char* const kDamageNames[] = {"Empty", "CutAtOne", "CutInFirstRecord", "CutInSecondRecord",
                                    "Flipped", "FarTooLarge", "WrongRecordLength", "EndlessLink"};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (int t = 0; t <= static_cast<int>(Target::Log); ++t)
    for (int d = 0; d <= static_cast<int>(Damage::EndlessLink); ++d)
      if (static_cast<Target>(t) != Target::Rules || static_cast<Damage>(d) != Damage::EndlessLink)
        cases.push_back({std::string(kTargetNames[t]) + kDamageNames[d], static_cast<Target>(t), static_cast<Damage>(d)});
  return cases;
}

// Sets an environment variable for the life of a scope (the programs this test starts inherit it).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DamagedFile : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DamagedFile, EndsWithAMessageOrASittingAndKeepsTheBank) {
  const Case& c = GetParam();
  ReplayFolder folder(12);
  std::string actions = ReplayFolder::sittingOf(3);
  folder.script = "onstart\r\nmessage started\r\nend onstart\r\n";
  if (c.target == Target::Rules) {
    folder.header.rulesMode = "1";
    folder.header.askCount = "0";
    folder.header.rulesScript = "RULE 1\r\nMATCH CATEGORY \"Odd\"\r\nUSE 2\r\nRULE 2\r\nMATCH CATEGORY \"Even\"\r\nUSE 1";
    actions = actions.substr(actions.find('\n') + 1);  // no count window
    // Far too large: as many rules as the header's field holds.
    if (c.damage == Damage::FarTooLarge)
      while (folder.header.rulesScript.size() < 3960) folder.header.rulesScript += "\r\nRULE\r\nMATCH CATEGORY \"Odd\"\r\nUSE 1";
    else folder.header.rulesScript = damaged(folder.header.rulesScript, c.damage, 1);
  }
  if (c.target == Target::Students) {
    folder.header.deliveryMode = "NETWORK";
    // No count window: every question of the bank, in its order.
    actions = ReplayFolder::sittingOf(static_cast<int>(folder.questions.size()));
    actions = "login Ann pw\n" + actions.substr(actions.find('\n') + 1);
  }
  folder.write();
  const TempFolder data;
  std::optional<ScopedEnvironment> dataHome;
  switch (c.target) {
    case Target::Header: damageFile(folder.folder.file("Test.dat"), c.damage, recordLengthOf(c.target)); break;
    case Target::Bank: damageFile(folder.folder.file("qzqd.dat"), c.damage, recordLengthOf(c.target)); break;
    case Target::Script: damageFile(folder.folder.file("SCR_"), c.damage, 1); break;
    case Target::Rules: break;
    case Target::Students:
      writeClass(folder.folder.file("student.dat"), {{"Ann", "pw", "", "PERMIT"}, {"Bob", "pw", "q-3", "ONLINE"}});
      damageFile(folder.folder.file("student.dat"), c.damage, recordLengthOf(c.target));
      break;
    case Target::Remembered: {
      // No test named: the remembered one is read from the user's data folder.
      dataHome.emplace("XDG_DATA_HOME", data.str());
      std::filesystem::create_directories(data.file("examrun"));
      const std::string remembered = data.file("examrun/EXAMRUN.DAT");
      writeRememberedFile(remembered, folder.folder.file("Test.dat"));
      damageFile(remembered, c.damage, recordLengthOf(c.target));
      break;
    }
    case Target::Log: {
      // A log of an earlier sitting of this student, damaged.
      const ChildResult earlier = folder.run(actions);
      ASSERT_TRUE(earlier.exitedWith(0)) << earlier.dump();
      damageFile(logFilePath(folder.folder.str(), "Student"), c.damage, recordLengthOf(c.target));
      break;
    }
  }
  // The files as damaged: a sitting puts the bank back as it found it.
  folder.bank = contentOf(folder.folder.file("qzqd.dat"));
  folder.headerBytes = contentOf(folder.folder.file("Test.dat"));

  ChildResult run;
  if (c.target == Target::Remembered) {
    std::vector<std::string> args = folder.arguments("locate cancel\n", 5);
    args.pop_back();  // no test folder
    run = folder.collect(folder.startWith(args), std::chrono::seconds(60));
  } else {
    run = folder.run(actions, std::chrono::seconds(60));
  }
  EXPECT_FALSE(run.timedOut) << run.dump();
  EXPECT_EQ(run.signal, 0) << run.dump();
  // 0: a sitting or a message and an end; 1: a message and an end; 2: the replay stopped at a
  // prompt it had no action for (that prompt is the message).
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 2) << run.dump();
  if (run.exitCode == 1) {
    EXPECT_TRUE(run.holdsLine("message\t")) << run.dump();
  }
  if (run.exitCode == 2) {
    EXPECT_FALSE(run.errors.empty()) << run.dump();
  }
  EXPECT_EQ(folder.problems(), "") << run.dump();
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(allCases()), byName);
