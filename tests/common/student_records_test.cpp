// The class's student file shared by several programs: byte-range locks that belong to the open
// file, changes of one entry under its lock, and whole-file rewrites.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/record_layouts.h"
#include "common/shared_file.h"
#include "common/student_records.h"
#include "support/fakes.h"
#include "support/student_class.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::TempFolder;
using quiz::testing::bytesOf;
using quiz::testing::writeClass;
namespace lay = layout::student;

// A short wait, so that a lock held elsewhere turns into Busy within milliseconds and the tests
// stay fast.
constexpr LockWait kShortWait{std::chrono::milliseconds(30), std::chrono::milliseconds(2)};

// Shortens every wait of the student file for one test.
class ShortWaits {
 public:
  // Saves the wait that the students functions share and restores it in the destructor, so a
  // test's short wait does not carry over into later tests.
  ShortWaits() : saved_(students::lockWait()) { students::setLockWait(kShortWait); }
  ~ShortWaits() { students::setLockWait(saved_); }

 private:
  LockWait saved_;
};

// A lock taken by the first open and a lock then tried by the second. Offset 0 with length 0
// stands for the whole file, as the case names show. secondGetsIt chooses between Held and Busy.
struct LockCase {
  const char* name;
  std::uint64_t firstOffset, firstLength;
  bool firstExclusive;
  std::uint64_t secondOffset, secondLength;
  bool secondExclusive;
  bool secondGetsIt;
};

class Locks : public ::testing::TestWithParam<LockCase> {};

// Two opens of one file in one process exclude each other as two programs would.
TEST_P(Locks, SecondOpenOfTheFile) {
  const LockCase& c = GetParam();
  TempFolder dir;
  // Both opens are read-only, which still allows exclusive locks here. The last case locks a
  // record past the end of this three-entry file.
  writeClass(dir.file("student.dat"), std::vector<StudentEntry>(3, {"Ann", "pw", "", "PERMIT"}));
  auto first = SharedFile::open(dir.file("student.dat"), false);
  auto second = SharedFile::open(dir.file("student.dat"), false);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->lock(c.firstOffset, c.firstLength, c.firstExclusive, kShortWait), SharedFile::Lock::Held);
  EXPECT_EQ(second->lock(c.secondOffset, c.secondLength, c.secondExclusive, kShortWait),
            c.secondGetsIt ? SharedFile::Lock::Held : SharedFile::Lock::Busy);
  // Closing the first ends its lock.
  first.reset();
  // Once the first open is gone, the second gets an exclusive lock on the first's range in every
  // case, even where the first lock was shared.
  EXPECT_EQ(second->lock(c.firstOffset, c.firstLength, true, kShortWait), SharedFile::Lock::Held);
}

// Exclusive locks on one record exclude each other, while locks on different records both hold. A
// shared whole-file lock is refused while a record is locked exclusively. Two shared whole-file
// locks coexist. An exclusive whole-file lock refuses even a record lock beyond the current end.
INSTANTIATE_TEST_SUITE_P(
    StudentFile, Locks,
    ::testing::Values(LockCase{"SameRecord", 222, 222, true, 222, 222, true, false},
                      LockCase{"OtherRecord", 222, 222, true, 444, 222, true, true},
                      LockCase{"ReaderOfAllWhileARecordChanges", 444, 222, true, 0, 0, false, false},
                      LockCase{"TwoReaders", 0, 0, false, 0, 0, false, true},
                      LockCase{"RecordWhileAllAreRewritten", 0, 0, true, 222 * 40, 222, true, false}),
    testing::byName);

TEST(StudentRecords, ChangeWaitsForTheRecordsLockAndRewritesOnlyTheEditedField) {
  TempFolder dir;
  const std::string path = dir.file("student.dat");
  writeClass(path, {{"Ann", "pw", "", "PERMIT"}, {"Bob", "x", "q-2", "ONLINE"}});
  std::string before = bytesOf(path);
  // Puts "keep" into the second record's reserved bytes, which no StudentEntry member holds. The
  // byte-for-byte check below can then show that the change keeps them.
  before.replace(lay::kLength + lay::kReserved2.offset, 4, "keep");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << before;

  const ShortWaits shortWaits;
  // Identity check made on the record read at that position; a name other than Bob makes the
  // change return Moved instead of writing.
  const auto same = [](const StudentEntry& e) { return e.name == "Bob"; };
  const auto toQuestion3 = [](StudentEntry& e) {
    e.progress = "q-3";
    return true;
  };
  auto holder = SharedFile::open(path, false);
  // Locks exactly the second record (offset one record length, one record long), so only record 2
  // is busy.
  ASSERT_EQ(holder->lock(lay::kLength, lay::kLength, true, kShortWait), SharedFile::Lock::Held);
  // After the short wait, changeRecord gives up with Busy and the file stays byte for byte as it
  // was.
  EXPECT_EQ(students::changeRecord(path, 2, same, toQuestion3), students::Change::Busy);
  EXPECT_EQ(bytesOf(path), before);
  // Ann's record is free all the while.
  EXPECT_EQ(students::changeRecord(path, 1, [](const StudentEntry&) { return true; }, [](StudentEntry&) { return false; }),
            students::Change::Unchanged);
  holder.reset();

  EXPECT_EQ(students::changeRecord(path, 2, same, toQuestion3), students::Change::Changed);
  const std::string after = bytesOf(path);
  ASSERT_EQ(after.size(), before.size());
  // Every byte outside record 2's progress field must be unchanged, including the reserved "keep".
  // Bytes in the first record (i below kLength) are never exempt.
  for (size_t i = 0; i < after.size(); ++i) {
    const size_t inRecord = i % lay::kLength;
    const bool progress = i >= lay::kLength && inRecord >= lay::kProgress.offset &&
                          inRecord < lay::kProgress.offset + lay::kProgress.width;
    if (!progress) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(students::readAll(path).entries[1], (StudentEntry{"Bob", "x", "q-3", "ONLINE"}));

  // A record that is no longer the entry meant, or no longer there, is left alone.
  EXPECT_EQ(students::changeRecord(path, 1, same, toQuestion3), students::Change::Moved);
  EXPECT_EQ(students::changeRecord(path, 3, same, toQuestion3), students::Change::Moved);
  EXPECT_EQ(students::readAll(path).entries[0].progress, "");
}

TEST(StudentRecords, ReadingTellsMissingDamagedAndUnreadableFiles) {
  TempFolder dir;
  const std::string path = dir.file("student.dat");
  // With no file, reading reports Missing and changeLastMatch reports NoEntry, and neither creates
  // the file.
  EXPECT_EQ(students::readAll(path).status, students::Access::Missing);
  EXPECT_EQ(students::changeLastMatch(path, "Ann", "pw", [](StudentEntry&) { return true; }),
            students::Change::NoEntry);
  EXPECT_FALSE(std::filesystem::exists(path));

  writeClass(path, {{"Ann", "pw", "", "PERMIT"}});
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(150, 'x');
  const students::Entries cut = students::readAll(path);
  EXPECT_EQ(cut.status, students::Access::Done);
  // The partial tail is reported in strayBytes while still counting as an entry.
  EXPECT_EQ(cut.strayBytes, 150u);
  EXPECT_EQ(cut.entries.size(), 2u);  // more than half a record reads as one, as every reader counts
  EXPECT_EQ(cut.entries[0].name, "Ann");

  std::filesystem::remove(path);
  // A directory under the file's name exists but cannot be read as a file, so both calls report
  // Failed, not Missing.
  std::filesystem::create_directory(path);
  EXPECT_EQ(students::readAll(path).status, students::Access::Failed);
  EXPECT_EQ(students::changeLastMatch(path, "Ann", "pw", [](StudentEntry&) { return true; }),
            students::Change::Failed);
}

// Engines in several processes report their progress hundreds of times while the administrator
// adds and removes entries at the front, moving every entry: each change lands in its own entry,
// and no record is torn.
TEST(StudentRecords, ChangesFromManyProcessesFollowMovingEntries) {
  TempFolder dir;
  const std::string path = dir.file("student.dat");
  // Six child processes each make 150 changes while the parent shifts every record 60 times.
  constexpr int kEngines = 6, kMoves = 150;
  std::vector<StudentEntry> cls;
  for (int i = 0; i < kEngines; ++i) cls.push_back({"S" + std::to_string(i), "pw" + std::to_string(i), "", "ONLINE"});
  writeClass(path, cls);

  std::vector<pid_t> children;
  for (int i = 0; i < kEngines; ++i) {
    // Each child ends with _exit, which skips the exit handlers the parent's test framework
    // registered. Its exit status is the only result that reaches the parent.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      // Every one of the 150 changes must return Changed, even though the entry moves one place
      // with each rewrite. Any other result is counted and makes the child exit with 1.
      for (int move = 1; move <= kMoves; ++move)
        if (students::changeLastMatch(path, cls[static_cast<size_t>(i)].name, cls[static_cast<size_t>(i)].password,
                                      [&](StudentEntry& e) {
                                        e.progress = "q-" + std::to_string(move);
                                        return true;
                                      }) != students::Change::Changed)
          ++failures;
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Even rounds insert a Temp row at the front and odd rounds remove the first row. After 60
  // rounds the six entries are back at their original positions.
  for (int round = 0; round < 60; ++round) {
    ASSERT_EQ(students::rewrite(path, false,
                                [&](std::vector<std::string>& records) {
                                  // Temp rows have their own name and password, so no child's
                                  // name-and-password lookup ever matches one.
                                  if (round % 2 == 0) records.insert(records.begin(), *encodeStudent({"Temp", "t", "", "DENY"}));
                                  else records.erase(records.begin());
                                  return true;
                                }),
              students::Change::Changed);
    ::usleep(500);
  }
  // Each child must exit normally with 0, meaning none of its changes was lost to a move.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const students::Entries all = students::readAll(path);
  ASSERT_EQ(all.status, students::Access::Done);
  EXPECT_EQ(all.strayBytes, 0u);
  // No stray bytes and exactly six entries show that no record was torn. Each entry must hold
  // q-150, the last change its child made.
  ASSERT_EQ(all.entries.size(), static_cast<size_t>(kEngines));
  for (int i = 0; i < kEngines; ++i) {
    StudentEntry expected = cls[static_cast<size_t>(i)];
    expected.progress = "q-" + std::to_string(kMoves);
    EXPECT_EQ(all.entries[static_cast<size_t>(i)], expected);
  }
}

}  // namespace
}  // namespace quiz
