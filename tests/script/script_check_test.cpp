/*
 * Checks checkScript and checkQuestionScript against scripts with known problems. Each CheckCase
 * lists the expected (line, message start) pairs in order. The test requires the same number of
 * problems and, pair by pair, the same line and a message that begins with the given text. The
 * include reader knows only "there.txt", so one include can be read and any other cannot.
 */
#include "script/script_check.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz::script {
namespace {

struct CheckCase {
  std::string name;
  std::string script;
  std::vector<std::pair<int, std::string>> problems;  // line, beginning of the message
};

class CheckScript : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckScript, ReportsEveryProblemWithItsLine) {
  // The id is always set to the name, and only "there.txt" yields text.
  const IncludeReader reader = [](const std::string& name, std::string& text, std::string& id) {
    id = name;
    if (name != "there.txt") return false;
    text = "message included";
    return true;
  };
  const ScriptProblems got = checkScript(GetParam().script, reader);
  // When the count differs, every reported problem is listed through describeProblem to show what
  // came out.
  ASSERT_EQ(got.size(), GetParam().problems.size()) << [&] {
    std::string all;
    for (const auto& p : got) all += describeProblem(p) + "\n";
    return all;
  }();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, GetParam().problems[i].first) << got[i].message;
    // rfind(prefix, 0) == 0 checks that the message starts with the expected text; the rest may
    // vary.
    EXPECT_EQ(got[i].message.rfind(GetParam().problems[i].second, 0), 0u) << got[i].message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckScript,
    ::testing::Values(
        CheckCase{"clean",
                  "onstart\nif 1 = 1\nmessage a\nend if\nend onstart\nsub helper\nend helper\ntest_load\nend "
                  "test_load\nonscore > 80\nend onscore\n",
                  {}},
        CheckCase{"block_without_end", "onstart\nmessage a\nonend\nmessage b\nend onend\n",
                  {{1, "The block has no \"end onstart\" line."}}},
        CheckCase{"unknown_blocks", "onstrat\nmessage a\nend onstrat\nwindow_load\nend window_load\n",
                  {{1, "No event runs a block named \"onstrat\"."}, {4, "No event runs a block named \"window_load\"."}}},
        CheckCase{"if_structure", "onstart\nif 1 = 1\nif abc\nend if\nend onstart\nend if\nend if\n",
                  {{3, "The if has no comparison operator."}, {7, "\"end if\" without its if."}}},
        CheckCase{"if_without_end_if", "onstart\nif 1 = 1\nend onstart\n", {{2, "The if has no \"end if\" line."}}},
        CheckCase{"sub_without_end", "sub lonely\nmessage a\n", {{1, "The block has no \"end lonely\" line."}}},
        CheckCase{"loading_problems",
                  "#include there.txt\n#include missing.txt\nfor %V1% = 1 to 2\nfor x\nSet %V1% many\n",
                  {{2, "The include file \"missing.txt\" cannot be read."},
                   {3, "The for loop has no \"next %V1%\" line."},
                   {4, "A for line needs the form"},
                   // Presets are checked on the loaded statements: the missing include left no line.
                   {4, "The preset of %V1% is not a number."}}}),
    quiz::testing::byName);

TEST(CheckQuestionScript, ReportsQuestionBlocksAndLength) {
  EXPECT_TRUE(checkQuestionScript("oncorrect\r\nmessage a\r\nend oncorrect\r\n").empty());
  const ScriptProblems p = checkQuestionScript("onstart\r\nend onstart\r\nonview\r\nif x\r\n");
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].line, 1);
  EXPECT_EQ(p[0].message, "No event runs a block named \"onstart\".");
  EXPECT_EQ(p[1].line, 3);
  EXPECT_EQ(p[2].line, 4);
  EXPECT_EQ(p[3].line, 4);
  std::string many;
  for (int i = 0; i < 101; ++i) many += "message\r\n";
  EXPECT_EQ(checkQuestionScript(many).size(), 1u);
}

}  // namespace
}  // namespace quiz::script
