#include "common/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(Paths, AtomicWriteAndCopy) {
  testing::TempFolder dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("a"), "hello"));
  ASSERT_TRUE(copyFileAtomic(dir.file("a"), dir.file("b")));
  std::string data;
  ASSERT_TRUE(readFile(dir.file("b"), data));
  EXPECT_EQ(data, "hello");
  EXPECT_FALSE(copyFileAtomic(dir.file("missing"), dir.file("b")));
  EXPECT_FALSE(readFile(dir.str(), data));  // a folder is not a file
  ASSERT_TRUE(readFile(dir.file("b"), data));
  EXPECT_EQ(data, "hello");
  // No temporary files are left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.str())) ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace quiz::paths
