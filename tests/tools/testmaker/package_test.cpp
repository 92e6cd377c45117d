// testmaker package: a launcher folder from the examples' package, and the mistakes it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "launcher/package_files.h"
#include "support/fakes.h"
#include "tools/testmaker/commands.h"

namespace quiz::testmaker {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Packages the examples' package.yaml into a fresh folder, then reads that folder back through the
// launcher's own readers. The checks therefore cover what the launcher will see, not just that
// files were written.
TEST(Package, TheDemoPackageBecomesALauncherFolder) {
  testing::TempFolder out;
  std::ostringstream o, e;
  // ASSERT stops the test before any folder read if packaging failed, and the error stream is
  // printed to show why.
  ASSERT_EQ(run({"package", std::string(QUIZ_EXAMPLES_DIR) + "/package.yaml", out.str()}, o, e), 0) << e.str();
  std::vector<std::string> names;
  // Each entry becomes "name@record", so one comparison checks the order, the names and the record
  // numbers 1, 2 and 3 that the folders checked below are named after.
  for (const auto& t : launcher::readTestList(out.str())) names.push_back(t.name + "@" + std::to_string(t.record));
  EXPECT_EQ(names, (std::vector<std::string>{"General Knowledge and Computing Basics@1", "QuizScript Showcase@2",
                                             "World Capitals@3"}));
  EXPECT_EQ(launcher::readWindowTexts(out.str()).title, "Practice Test Centre");
  // One file is checked in each numbered test folder, plus the shared assets under dep, and only
  // by existence.
  for (const char* f : {"1/Test.dat", "2/qzqd.dat", "3/SCR_", "dep/launcher_logo.jpg", "dep/studyguide.html"})
    EXPECT_TRUE(std::filesystem::exists(out.file(f))) << f;
  const std::string cfg = slurp(out.file("dep/launcher_cfg.txt"));
  std::vector<std::string> settings;
  // Each setting is flattened to control.property=value, so the whole config is compared, in
  // order, with a single EXPECT.
  for (const auto& s : launcher::parseConfig(cfg)) settings.push_back(s.control + "." + s.property + "=" + s.value);
  EXPECT_EQ(settings, (std::vector<std::string>{"lblLink1.Caption=Study guide", "lblLink1.Tag=%DEPFOLDER%\\studyguide.html",
                                                "lblLink1.Visible=True", "lblLink2.Caption=Close the launcher",
                                                "lblLink2.Tag=<CLOSE>", "lblLink2.Visible=True"}));
}

// The first source holds three mistakes and the second holds two. Each source is packaged into the
// same output path, which must still not exist after a failed run.
TEST(Package, MistakesAreReportedWithTheirPlaceAndNothingIsWritten) {
  testing::TempFolder dir;
  std::ofstream(dir.file("p.yaml")) << "title: A\n"
                                       "colour: red\n"
                                       "links:\n"
                                       "  - control: lblLink9\n"
                                       "    caption: x\n"
                                       "tests:\n"
                                       "  - missing.yaml\n";
  std::ostringstream o, e;
  // Exit code 1 is a failed package. Places are file:line:column. For example, lblLink9 is at
  // column 14 because its value starts after the 13 characters of "  - control: ".
  EXPECT_EQ(run({"package", dir.file("p.yaml"), dir.str() + "out"}, o, e), 1);
  EXPECT_NE(e.str().find("p.yaml:2:1: unknown key colour"), std::string::npos) << e.str();
  EXPECT_NE(e.str().find("p.yaml:4:14: no link control lblLink9"), std::string::npos) << e.str();
  EXPECT_NE(e.str().find("missing.yaml does not exist"), std::string::npos) << e.str();
  // Every mistake is reported in the same run, and the output folder is not created even partly.
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "out"));
  // A 60-character title is over the 50 limit, and an empty tests list is rejected too, so both
  // messages are expected from one run.
  std::ofstream(dir.file("q.yaml")) << "title: " << std::string(60, 'T') << "\ntests: []\n";
  std::ostringstream o2, e2;
  EXPECT_EQ(run({"package", dir.file("q.yaml"), dir.str() + "out"}, o2, e2), 1);
  EXPECT_NE(e2.str().find("title is longer than 50 characters"), std::string::npos) << e2.str();
  EXPECT_NE(e2.str().find("tests is a list of test sources"), std::string::npos) << e2.str();
}

}  // namespace
}  // namespace quiz::testmaker
