#include "common/paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/folder_access.h"
#include "common/io_faults.h"
#include "support/fakes.h"

namespace quiz::paths {
namespace {

TEST(Paths, AbsoluteAndNative) {
  EXPECT_TRUE(isAbsolute("c:\\tests\\a"));
  EXPECT_TRUE(isAbsolute("\\server\\share"));
  EXPECT_FALSE(isAbsolute("pics\\a.gif"));
  EXPECT_FALSE(isAbsolute("a:b"));
  EXPECT_EQ(toNative("pics\\a.gif"), "pics/a.gif");
  EXPECT_EQ(toNative("C:\\tests\\\\one\\"), "/tests/one/");
  EXPECT_EQ(toNative("caf\xE9.txt"), "caf\xC3\xA9.txt");
  EXPECT_EQ(toData("/t/caf\xC3\xA9"), "\\t\\caf\xE9");
  EXPECT_EQ(withTrailingSeparator("/a/b"), "/a/b/");
  EXPECT_EQ(withTrailingSeparator("/a/b//"), "/a/b/");
}

TEST(Paths, LooksUpEveryComponentWithoutRegardToCase) {
  testing::TempFolder dir;
  std::filesystem::create_directories(dir.file("Pics/Sub"));
  std::ofstream(dir.file("Pics/Sub/Logo.GIF")) << "x";
  std::ofstream(dir.file("Test.dat")) << "x";
  EXPECT_EQ(resolveIn(dir.str(), "pics\\SUB\\logo.gif"), dir.file("Pics/Sub/Logo.GIF"));
  EXPECT_EQ(resolveIn(dir.str(), "TEST.DAT"), dir.file("Test.dat"));
  // What does not exist is kept as written, so it can be created.
  EXPECT_EQ(resolveIn(dir.str(), "pics\\new\\File.txt"), dir.file("Pics/new/File.txt"));
}

TEST(Paths, FreshCopyIsExactNeverOverwritesAndLeavesNothingOnFailure) {
  testing::TempFolder dir;
  std::string big(3 << 20, '\0');  // more than one read buffer
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  ASSERT_TRUE(writeFileAtomic(dir.file("bank"), big));
  ASSERT_TRUE(copyFileFresh(dir.file("bank"), dir.file("copy")));
  std::string data;
  ASSERT_TRUE(readFile(dir.file("copy"), data, kMaxTextFileBytes));
  EXPECT_TRUE(data == big);

  ASSERT_TRUE(writeFileAtomic(dir.file("kept"), "kept"));
  EXPECT_FALSE(copyFileFresh(dir.file("bank"), dir.file("kept")));
  EXPECT_EQ(errno, EEXIST);
  ASSERT_TRUE(readFile(dir.file("kept"), data, kMaxTextFileBytes));
  EXPECT_EQ(data, "kept");
  EXPECT_FALSE(copyFileFresh(dir.file("missing"), dir.file("other")));
  EXPECT_FALSE(exists(dir.file("other")));

  const io::ScopedFaults full({io::bit(io::Op::Write), 1, true, ENOSPC});
  EXPECT_FALSE(copyFileFresh(dir.file("bank"), dir.file("lost")));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(exists(dir.file("lost")));
}

TEST(Paths, AtomicWriteAndCopy) {
  testing::TempFolder dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("a"), "hello"));
  ASSERT_TRUE(copyFileAtomic(dir.file("a"), dir.file("b")));
  std::string data;
  ASSERT_TRUE(readFile(dir.file("b"), data, kMaxTextFileBytes));
  EXPECT_EQ(data, "hello");
  EXPECT_FALSE(copyFileAtomic(dir.file("missing"), dir.file("b")));
  EXPECT_FALSE(readFile(dir.str(), data, kMaxTextFileBytes));  // a folder is not a file
  ASSERT_TRUE(readFile(dir.file("b"), data, kMaxTextFileBytes));
  EXPECT_EQ(data, "hello");
  // No temporary files are left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.str())) ++files;
  EXPECT_EQ(files, 2);
}

int filesIn(const std::string& folder) {
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++files;
  return files;
}

// The fault seam fails exactly the planned change; an atomic replace that meets it keeps the old
// file whole and leaves no temporary file.
TEST(Paths, PlannedFaultFailsTheNthChangeAndTheOldFileStays) {
  testing::TempFolder dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("a"), "old"));
  // One replace makes three changes: the write, the sync and the rename.
  for (long long n = 1; n <= 3; ++n) {
    const io::ScopedFaults faults({io::kChanges, n});
    EXPECT_FALSE(writeFileAtomic(dir.file("a"), "new")) << n;
    EXPECT_EQ(errno, EIO) << n;
    EXPECT_EQ(io::counted(), n);
    std::string data;
    ASSERT_TRUE(readFile(dir.file("a"), data, 100));
    EXPECT_EQ(data, "old") << n;
    EXPECT_EQ(filesIn(dir.str()), 1) << n;
  }
  {
    const io::ScopedFaults faults({io::kChanges, 4});
    EXPECT_TRUE(writeFileAtomic(dir.file("a"), "new"));
    EXPECT_EQ(io::count(io::Op::Write), 1);
    EXPECT_EQ(io::count(io::Op::Sync), 1);
    EXPECT_EQ(io::count(io::Op::Rename), 1);
  }
  // A full disk: the planned write and every one after it fail.
  const io::ScopedFaults full({io::bit(io::Op::Write), 1, true, ENOSPC});
  EXPECT_FALSE(copyFileAtomic(dir.file("a"), dir.file("b")));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(writeFileAtomic(dir.file("b"), "x"));
  EXPECT_FALSE(exists(dir.file("b")));
}

// A whole-file read takes no more than its bound and only regular files: a device, a pipe or a
// folder is refused at once instead of being read without end or waited for.
TEST(Paths, WholeFileReadsAreBoundedAndTakeOnlyRegularFiles) {
  testing::TempFolder dir;
  std::ofstream(dir.file("small")) << "abc";
  std::ofstream(dir.file("large")).close();
  std::filesystem::resize_file(dir.file("large"), (size_t{1} << 20) + 1);  // sparse
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    const char* name;
    size_t bound;
    bool whole;       // the result of readFile
    long long start;  // the length readFileStart gives, -1 for false
  } cases[] = {
      {"small", 3, true, 3},         {"small", 2, false, 2},   {"large", size_t{1} << 20, false, 1 << 20},
      {"large", (size_t{1} << 20) + 1, true, (1 << 20) + 1}, {"pipe", 100, false, -1},
      {"zero", 100, false, -1},      {"folder", 100, false, -1}, {"missing", 100, false, -1},
  };
  for (const Case& c : cases) {
    std::string data = "before";
    EXPECT_EQ(readFile(dir.file(c.name), data, c.bound), c.whole) << c.name << " " << c.bound;
    if (!c.whole) {
      EXPECT_EQ(data, "before") << c.name;
    }
    const bool started = readFileStart(dir.file(c.name), data, c.bound);
    EXPECT_EQ(started, c.start >= 0) << c.name << " " << c.bound;
    if (started) {
      EXPECT_EQ(static_cast<long long>(data.size()), c.start) << c.name;
    }
  }
  std::string data;
  ASSERT_TRUE(readFileStart(dir.file("small"), data, 2));
  EXPECT_EQ(data, "ab");
  EXPECT_FALSE(isRegularFileWithin(dir.file("zero"), 100));
  EXPECT_FALSE(isRegularFileWithin(dir.file("large"), 100));
  EXPECT_TRUE(isRegularFileWithin(dir.file("small"), 3));
}

// Whether files can be made in a folder is found by making one: nothing stays behind, and a
// folder that is missing, a file, read-only (the fault seam stands in for a read-only file system,
// since root writes anywhere) or closed to the user says no with the reason in errno.
TEST(Paths, CanCreateFilesInTriesAndLeavesNothing) {
  testing::TempFolder dir;
  std::ofstream(dir.file("file")) << "x";
  EXPECT_TRUE(canCreateFilesIn(dir.str()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1) << "only the file stays";
  struct Case {
    const char* name;
    std::string folder;
    io::FaultPlan plan;
    int error;
  } cases[] = {
      {"missing", dir.file("missing"), {}, ENOENT},
      {"a file", dir.file("file"), {}, ENOTDIR},
      {"read-only file system", dir.str(), {io::bit(io::Op::Open), 1, true, EROFS}, EROFS},
      {"removal fails", dir.str(), {io::bit(io::Op::Remove), 1, true, EIO}, EIO},
  };
  for (const Case& c : cases) {
    const io::ScopedFaults faults(c.plan);
    errno = 0;
    EXPECT_FALSE(canCreateFilesIn(c.folder)) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1) << "no probe left behind";
  if (::geteuid() != 0) {
    std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    errno = 0;
    EXPECT_FALSE(canCreateFilesIn(dir.str()));
    EXPECT_EQ(errno, EACCES);
    std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_all);
  }
}

// A copy killed while it runs leaves its temporary file; the sweep removes it, but not one that a
// running process writes (its id runs) or that is held open by a writer on another machine (its
// lock is taken).
TEST(Paths, SweepRemovesTheTemporaryFileOfAKilledCopyOnly) {
  testing::TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.file("source").c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Blocks reading the pipe after its temporary file is made.
    copyFileAtomic(dir.file("source"), dir.file("target"));
    ::_exit(0);
  }
  const int writer = ::open(dir.file("source").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "part", 4), 4);
  std::string temporary;
  for (int tries = 0; tries < 500 && temporary.empty(); ++tries) {
    for (const auto& e : std::filesystem::directory_iterator(dir.str()))
      if (e.path().filename().string().starts_with(".target.tmp")) temporary = e.path().filename().string();
    if (temporary.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(temporary, ".target.tmp" + std::to_string(child) + "-0");
  // While the copy runs, its file stays.
  EXPECT_EQ(sweepStaleTemporaries(dir.str()), 0);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(writer);
  ASSERT_TRUE(exists(dir.file(temporary)));

  // Another machine's writer: an id that runs nowhere here, but the file is locked.
  const std::string held = ".Bob.log.tmp" + std::to_string(child) + "-1";
  std::ofstream(dir.file(held)) << "being written";
  const int holder = ::open(dir.file(held).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  EXPECT_EQ(sweepStaleTemporaries(dir.str()), 1);
  EXPECT_FALSE(exists(dir.file(temporary)));
  EXPECT_TRUE(exists(dir.file(held)));
  EXPECT_FALSE(exists(dir.file("target")));
  ::close(holder);
  EXPECT_EQ(sweepStaleTemporaries(dir.str()), 1);
  EXPECT_FALSE(exists(dir.file(held)));
}

}  // namespace
}  // namespace quiz::paths
