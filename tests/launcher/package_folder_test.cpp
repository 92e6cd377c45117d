// Which folder the launcher works on: the package it was started in, else the student's own copy
// of the installed package, made whole the first time and kept afterwards.
#include "launcher/package_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/io_faults.h"
#include "launcher_fixture.h"

namespace fs = std::filesystem;

namespace quiz::launcher {
namespace {

using testing::readBytes;
using testing::writeBytes;

class PackageFolderTest : public ::testing::Test {
 protected:
  testing::TempFolder root;
  std::string installed = root.file("share/demo/");
  std::string copy = root.file("data/demo/");
  std::string current = root.file("home/");
  void SetUp() override {
    fs::create_directories(installed + "1");
    fs::create_directories(installed + "dep/pictures");
    fs::create_directories(current);
    testing::writeTestList(installed, {"General"});
    writeBytes(installed + "1/Test.dat", "header");
    writeBytes(installed + "dep/pictures/logo.jpg", "logo");
  }
};

TEST_F(PackageFolderTest, WhichFolderTheLauncherWorksOn) {
  testing::TempFolder package;
  testing::writeTestList(package.str(), {"Own"});
  struct Case {
    const char* name;
    std::string current, installed, expected;
  } cases[] = {
      {"started in a package", package.str(), installed, package.str()},
      {"no installed package", current, "", current},
      {"installed folder holds no package", current, root.file("share/"), current},
  };
  for (const Case& c : cases) {
    const PackageChoice choice = choosePackageFolder(c.current, c.installed, copy);
    EXPECT_EQ(choice.folder, c.expected) << c.name;
    EXPECT_EQ(choice.error, "") << c.name;
  }
  EXPECT_FALSE(fs::exists(copy)) << "no copy made";
}

TEST_F(PackageFolderTest, CopyIsMadeWholeOnceAndKept) {
  const PackageChoice first = choosePackageFolder(current, installed, copy);
  EXPECT_EQ(first.folder, copy);
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(readBytes(copy + "1/Test.dat"), "header");
  EXPECT_EQ(readBytes(copy + "dep/pictures/logo.jpg"), "logo");
  EXPECT_TRUE(holdsPackage(copy));
  // The student's runs change the copy; the next start keeps it as it is.
  writeBytes(copy + "scorelog.htm", "history");
  writeBytes(installed + "1/Test.dat", "newer");
  EXPECT_EQ(choosePackageFolder(current, installed, copy).folder, copy);
  EXPECT_EQ(readBytes(copy + "scorelog.htm"), "history");
  EXPECT_EQ(readBytes(copy + "1/Test.dat"), "header");
}

// A copy that fails part way leaves no half package behind: the next start tries again.
TEST_F(PackageFolderTest, FailedCopyLeavesNothingAndIsTold) {
  {
    const io::ScopedFaults full({io::bit(io::Op::Write), 2, true, ENOSPC});
    const PackageChoice choice = choosePackageFolder(current, installed, copy);
    EXPECT_EQ(choice.folder, current);
    EXPECT_NE(choice.error.find("No space left on device"), std::string::npos) << choice.error;
  }
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(std::distance(fs::directory_iterator(root.file("data")), {}), 0) << "no partial copy left";
  EXPECT_EQ(choosePackageFolder(current, installed, copy).folder, copy);
  // A folder in the copy's place that is no package is not written over.
  fs::remove_all(copy);
  fs::create_directories(copy);
  writeBytes(copy + "mine.txt", "keep");
  const PackageChoice blocked = choosePackageFolder(current, installed, copy);
  EXPECT_EQ(blocked.folder, current);
  EXPECT_NE(blocked.error, "");
  EXPECT_EQ(readBytes(copy + "mine.txt"), "keep");
}

}  // namespace
}  // namespace quiz::launcher
