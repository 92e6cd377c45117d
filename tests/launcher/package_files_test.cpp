// The launcher folder's files: the test list and window texts in every state a folder may be in,
// and the configuration lines.
#include <gtest/gtest.h>

#include "launcher_fixture.h"

namespace quiz::launcher {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Builds a whole test-list record, so each case's file content is a sequence of records.
std::string listRecord(const std::string& name) { return encodeTestListRecord(name); }

// Holds one file content and the (name, record number) pairs expected from it, with records
// numbered from 1.
struct ListCase {
  const char* name;
  std::string bytes;  // the file's content; "<missing>" for no file
  std::vector<std::pair<std::string, int>> expected;
};

class TestListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(TestListTest, ReadsNamesAndTheirRecords) {
  TempFolder dir;
  const ListCase& c = GetParam();
  if (c.bytes != "<missing>") writeBytes(dir.file(kTestListFile), c.bytes);
  std::vector<std::pair<std::string, int>> got;
  // Blank and never-written records yield no entry, but the entries after them keep their own
  // record numbers.
  for (const ListedTest& t : readTestList(dir.str())) got.emplace_back(t.name, t.record);
  EXPECT_EQ(got, c.expected);
  // A missing file is created empty, as the random-access open does.
  EXPECT_TRUE(std::filesystem::exists(dir.file(kTestListFile)));
}

// Builds 1400 bytes from a fixed formula, so the garbage test repeats exactly; at 650 bytes a
// record, that rounds to two records.
std::string garbage() {
  std::string g;
  for (int i = 0; i < 1400; ++i) g += static_cast<char>((i * 37 + 11) % 256);
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TestListTest,
    ::testing::Values(
        ListCase{"missing", "<missing>", {}},
        ListCase{"empty", "", {}},
        ListCase{"two tests", listRecord("First") + listRecord("  Second  "), {{"First", 1}, {"Second", 2}}},
        ListCase{"blank entry between", listRecord("A") + listRecord("") + listRecord("C"), {{"A", 1}, {"C", 3}}},
        ListCase{"never written record", listRecord("A") + std::string(650, '\0') + listRecord("C"),
                 {{"A", 1}, {"C", 3}}},
        // 650 + 300 bytes: 1.46 records round to 1.
        ListCase{"truncated second record", listRecord("A") + listRecord("B").substr(0, 300), {{"A", 1}}},
        // 650 + 400 bytes round to 2: the short record reads zero-filled beyond its end.
        ListCase{"short last record", listRecord("A") + listRecord("Bee").substr(0, 400), {{"A", 1}, {"Bee", 2}}},
        ListCase{"shorter than a record", listRecord("A").substr(0, 200), {}}),
    [](const auto& info) { return testing::caseName(info.param.name); });

TEST(TestList, GarbageGivesSomeNamesAndNoCrash) {
  TempFolder dir;
  writeBytes(dir.file(kTestListFile), garbage());
  const auto tests = readTestList(dir.str());
  // 1400 bytes give at most two records, and each name is capped at 50 characters whatever the
  // bytes hold.
  EXPECT_LE(tests.size(), 2u);
  for (const auto& t : tests) EXPECT_LE(t.name.size(), 50u);
}

TEST(WindowTexts, ReadFromTheirFieldsTrimmed) {
  TempFolder dir;
  writeBytes(dir.file(kWindowTextsFile), encodeWindowTexts({"  Practice Centre ", " (c) Us "}));
  const WindowTexts t = readWindowTexts(dir.str());
  EXPECT_EQ(t.title, "Practice Centre");
  EXPECT_EQ(t.notice, "(c) Us");
  // The encoded window-texts file is 230 bytes long, however short the texts are.
  EXPECT_EQ(readBytes(dir.file(kWindowTextsFile)).size(), 230u);
}

TEST(WindowTexts, MissingShortAndGarbageFilesGiveBlankOrCutTexts) {
  TempFolder dir;
  EXPECT_EQ(readWindowTexts(dir.str()).title, "");
  EXPECT_TRUE(std::filesystem::exists(dir.file(kWindowTextsFile)));
  // Only the notice was written: the title reads blank.
  writeBytes(dir.file(kWindowTextsFile), encodeWindowTexts({"Title", "Notice"}).substr(0, 120));
  EXPECT_EQ(readWindowTexts(dir.str()).notice, "Notice");
  EXPECT_EQ(readWindowTexts(dir.str()).title, "");
  writeBytes(dir.file(kWindowTextsFile), std::string(5000, '\xff'));
  // Only the title's 50-character field is read from the 5000 bytes, and those bytes are kept as
  // they are.
  EXPECT_EQ(readWindowTexts(dir.str()).title, std::string(50, '\xff'));
}

TEST(Branding, PrefixAndFiles) {
  // The prefix is trimmed, and an empty one falls back to "launcher".
  EXPECT_EQ(brandingPrefix("  acme "), "acme");
  EXPECT_EQ(brandingPrefix(""), "launcher");
  TempFolder dir;
  std::filesystem::create_directories(dir.file("dep"));
  writeBytes(dir.file("dep/Acme_Logo.JPG"), "x");
  // The file is found regardless of case: prefix "acme" plus "_logo.jpg" matches "Acme_Logo.JPG"
  // in dep.
  EXPECT_EQ(brandingFile(dir.str(), "acme", "_logo.jpg"), dir.file("dep/Acme_Logo.JPG"));
}

struct ConfigCase {
  const char* text;
  std::vector<std::vector<std::string>> settings;  // object, control, property, value
};

class ConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTest, Lines) {
  std::vector<std::vector<std::string>> got;
  for (const ConfigSetting& s : parseConfig(GetParam().text)) got.push_back({s.object, s.control, s.property, s.value});
  EXPECT_EQ(got, GetParam().settings);
}

// Each line is object.control.property, a space, then the value. With two parts there is no
// control, and a line starting with an apostrophe is skipped. One part or an empty property gives
// nothing, and a missing value reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigTest,
    ::testing::Values(
        ConfigCase{"frm2.lblLink1.Caption Our web site\r\n", {{"frm2", "lblLink1", "Caption", "Our web site"}}},
        ConfigCase{"frm2.lblLink1.Tag http://example.org/a.html",
                   {{"frm2", "lblLink1", "Tag", "http://example.org/a.html"}}},
        ConfigCase{"frm2.Caption Practice", {{"frm2", "", "Caption", "Practice"}}},
        ConfigCase{"'frm2.lblLink1.Visible True\nfrm2.lblLink1.Visible True\n",
                   {{"frm2", "lblLink1", "Visible", "True"}}},
        ConfigCase{"just one part\n\n", {}},
        ConfigCase{"frm2.cmdLink1.Caption\n", {{"frm2", "cmdLink1", "Caption", ""}}},
        ConfigCase{"frm2.cmdLink1.\n", {}}));

}  // namespace
}  // namespace quiz::launcher
