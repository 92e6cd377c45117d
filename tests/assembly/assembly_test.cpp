// What the rules draw: every statement, the presets, the failure rules.
#include <set>

#include "assembly_fixture.h"
#include "support/param_names.h"

namespace quiz::assembly {
namespace {

using testing::AssemblyFixture;

// One parameterised draw: the rules text put into the header, the bank questions ToUse.dat must
// hold in that order, and whether the assembly runs in flash mode.
struct DrawCase {
  std::string name;
  std::string rules;
  std::vector<int> expected;  // bank question numbers in ToUse.dat order
  bool flash = false;
};

class RulesDrawTest : public AssemblyFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RulesDrawTest, DrawsWhatTheRulesSay) {
  const DrawCase& c = GetParam();
  useRules(c.rules);
  options.flash = c.flash;
  const AssemblyOutcome outcome = assemble();
  // On failure, the outcome's problem text is printed with the assertion.
  ASSERT_TRUE(outcome.assembled) << outcome.problem;
  EXPECT_EQ(idsIn("ToUse.dat"), ids(c.expected));
  EXPECT_EQ(outcome.questions, static_cast<int>(c.expected.size()));
  // A successful draw must not show any prompt.
  EXPECT_TRUE(prompts.shown.empty());
}

// Bank numbers 1 to 11, the whole standard bank in bank order.
const std::vector<int> kEveryQuestion{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The expectations show the following. Category matching is exact, while question, answer and
// script-tag matching ignore case. WEIGHT RANGE 3-7 keeps questions 2, 4, 5, 8 and 10, of weights
// 5, 3, 7, 4 and 6. A second rule draws only what the first left, after it. USE 5 with three
// matches draws those three. Outside flash, <MISSED ONLY> overrides the category and keeps the
// questions whose lastCorrect is not 1, namely 2, 3, 5, 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Statements, RulesDrawTest,
    ::testing::Values(
        DrawCase{"EveryQuestion", "RULE 1\r\nUSE ALL", kEveryQuestion},
        DrawCase{"CategoryIsExact", "RULE\r\nMATCH CATEGORY \"Networking\"\r\nUSE ALL", {1, 2}},
        DrawCase{"CategoryInSmallLetters", "RULE\r\nMATCH CATEGORY \"networking\"\r\nUSE ALL", {3}},
        DrawCase{"CategoryBetweenAngles", "RULE\r\nmatch category >Security<\r\nuse all", {4, 5, 6}},
        DrawCase{"CategoryKeepsBlanks", "RULE\r\nMATCH CATEGORY \" Security\"\r\nUSE ALL", {}},
        DrawCase{"SmallAllIsAnOrdinaryValue", "RULE\r\nMATCH CATEGORY \"all\"\r\nUSE ALL", {9}},
        DrawCase{"CapitalAllRestrictsNothing", "RULE\r\nMATCH QUESTION \"ALL\"\r\nUSE ALL", kEveryQuestion},
        DrawCase{"QuestionIgnoresCase", "RULE\r\nMATCH QUESTION \"subnet\"\r\nUSE ALL", {2}},
        DrawCase{"QuestionByQid", "RULE\r\nMATCH QUESTION \"qid000103\"\r\nUSE ALL", {3}},
        DrawCase{"QuestionByShortId", "RULE\r\nMATCH QUESTION \"QIDgen-1\"\r\nUSE ALL", {7}},
        DrawCase{"QuestionTextFromFile", "RULE\r\nMATCH QUESTION \"routing from\"\r\nUSE ALL", {10}},
        DrawCase{"AnswerIgnoresCase", "RULE\r\nMATCH ANSWER \"ROUTER\"\r\nUSE ALL", {1}},
        DrawCase{"AnswerLineJoinsWithBlanks", "RULE\r\nMATCH ANSWER \"seven five \"\r\nUSE ALL", {3}},
        DrawCase{"ScriptTagIgnoresCase", "RULE\r\nMATCH SCRIPTTAG \"tag:core\"\r\nUSE ALL", {2, 4}},
        DrawCase{"WeightRange", "RULE\r\nMATCH WEIGHT RANGE 3-7\r\nUSE ALL", {2, 4, 5, 8, 10}},
        DrawCase{"WeightZeroIsUnscoredOnly", "RULE\r\nMATCH WEIGHT 0\r\nUSE ALL", {6, 7}},
        DrawCase{"CriteriaCombine",
                 "RULE\r\nMATCH CATEGORY \"Networking\"\r\nMATCH WEIGHT RANGE 2-9\r\nUSE ALL", {2}},
        DrawCase{"UseBeforeAnyRule", "USE ALL", {7}},
        DrawCase{"RuleResetsTheCriteria", "RULE\r\nMATCH CATEGORY \"Security\"\r\nRULE\r\nUSE ALL", kEveryQuestion},
        DrawCase{"TwoRulesDrawAQuestionOnce", "RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE ALL\r\nRULE\r\nUSE ALL",
                 {4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11}},
        // The pool lists the questions that did not meet a rule before those that did.
        DrawCase{"UseZeroStillReordersThePool",
                 "RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE 0\r\nRULE\r\nUSE ALL",
                 {1, 2, 3, 7, 8, 9, 10, 11, 4, 5, 6}},
        DrawCase{"UseMoreThanMatch", "RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE 5", {4, 5, 6}},
        DrawCase{"UseWithoutCountDrawsNone", "RULE\r\nUSE", {}},
        DrawCase{"UseAllAfterTwoBlanks", "RULE\r\nMATCH CATEGORY \"Security\"\r\nuse  all", {4, 5, 6}},
        DrawCase{"MissedOnlyIgnoresTheOtherCriteria",
                 "RULE\r\nMATCH CATEGORY \"Security\"\r\nMATCH SCRIPTTAG \"<MISSED ONLY>\"\r\nUSE ALL",
                 {2, 3, 5, 6, 7}},
        DrawCase{"OtherLinesAreIgnored", "# note\r\nRULE\r\n\r\nMATCH COLOUR \"red\"\r\n  USE ALL  ", kEveryQuestion},
        DrawCase{"LinesBrokenByLineFeeds", "RULE\nMATCH CATEGORY \"Security\"\nUSE ALL", {4, 5, 6}},
        DrawCase{"NoRulesDrawNothing", "", {}},
        DrawCase{"FlashHasNoQidLine", "RULE\r\nMATCH QUESTION \"qid000103\"\r\nUSE ALL", {}, true},
        DrawCase{"FlashMatchesTheText", "RULE\r\nMATCH QUESTION \"OSI\"\r\nUSE ALL", {3}, true},
        DrawCase{"FlashMissedOnlyIsAnOrdinaryTag", "RULE\r\nMATCH SCRIPTTAG \"<missed only>\"\r\nUSE ALL",
                 {11}, true}),
    quiz::testing::byName);

// Choosing 2 of the 3 Security questions has three outcomes; the 40 seeds are expected to reach
// all of them, each in bank order.
TEST_F(AssemblyFixture, UseDrawsDistinctQuestionsInBankOrderUniformly) {
  useRules("RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE 2");
  std::set<std::vector<std::string>> seen;
  for (int seed = 1; seed <= 40; ++seed) {
    Random::instance().seed(static_cast<uint64_t>(seed));
    ASSERT_TRUE(assemble().assembled);
    const auto drawn = idsIn("ToUse.dat");
    ASSERT_EQ(drawn.size(), 2u);
    // Drawn questions keep their bank order among themselves.
    EXPECT_TRUE(drawn == ids({4, 5}) || drawn == ids({4, 6}) || drawn == ids({5, 6}));
    seen.insert(drawn);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AssemblyFixture, SameSeedSameSitting) {
  header.shuffleQuestions = "1";
  // Two rules draw 6 and then 3 questions, so ToUse.dat holds 9 records; with shuffling on,
  // reseeding with the same value before each run must give byte-identical files.
  useRules("RULE\r\nUSE 6\r\nRULE\r\nUSE 3");
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    Random::instance().seed(77);
    ASSERT_TRUE(assemble().assembled);
    runs.push_back(bytesOf("ToUse.dat"));
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0].size(), 9 * layout::question::kLength);
}

// --- presets -------------------------------------------------------------------------------

struct PresetCase {
  std::string name;
  int lowWeight, highWeight;  // the questions expected are those of the bank in this range
  std::string category = "";  // or, when set, those of this category
};

class PresetDrawTest : public AssemblyFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetDrawTest, DrawsThePresetsQuestions) {
  const PresetCase& c = GetParam();
  usePreset(c.name);
  ASSERT_TRUE(assemble().assembled);
  std::vector<std::string> expected;
  for (const auto& q : testing::standardBank()) {
    // Every weight in the standard bank is a digit, so stoi cannot throw here.
    const int w = std::stoi(q.weight);
    // The category comparison is exact, so the networking preset expects question 3 alone.
    if (c.category.empty() ? (w >= c.lowWeight && w <= c.highWeight) : q.category == c.category)
      expected.push_back(q.id);
  }
  EXPECT_EQ(idsIn("ToUse.dat"), expected);
}

// An empty name, or the any-category name in any letter case, draws everything; for Questions
// from, the rest of the name is the category.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetDrawTest,
    ::testing::Values(PresetCase{"Questions from any category or weight", 0, 9},
                      PresetCase{"questions from ANY category or weight", 0, 9}, PresetCase{"", 0, 9},
                      PresetCase{"Questions from Security", 0, 0, "Security"},
                      PresetCase{"Questions from networking", 0, 0, "networking"},
                      PresetCase{"Medium Questions", 4, 6}, PresetCase{"Hard Questions", 7, 9},
                      PresetCase{"Easy/Medium Questions", 1, 6}, PresetCase{"Medium/Hard Questions", 4, 9},
                      PresetCase{"Balance Medium1", 2, 8}, PresetCase{"Balance Medium2", 3, 7},
                      PresetCase{"Balanced Easy", 1, 7}, PresetCase{"Balanced Hard", 3, 9},
                      PresetCase{"Only weight 5", 5, 5}, PresetCase{"Only weight 0", 0, 0},
                      PresetCase{"Easy Questions", 1, 3}),
    quiz::testing::numberedBy([](const PresetCase& c) { return c.name; }));

TEST_F(AssemblyFixture, PresetCountComesFromTheHeader) {
  struct Case {
    std::string count;
    size_t drawn;
  };
  // A count of 0, ALL, empty, or one above the bank's 11 questions draws all 11.
  for (const Case& c : {Case{"2", 2}, Case{"0", 11}, Case{"ALL", 11}, Case{"", 11}, Case{"50", 11}}) {
    usePreset("Questions from any category or weight", c.count);
    ASSERT_TRUE(assemble().assembled);
    EXPECT_EQ(idsIn("ToUse.dat").size(), c.drawn) << "count '" << c.count << "'";
  }
}

TEST_F(AssemblyFixture, AskedCountReplacesTheHeaderCount) {
  struct Case {
    std::string headerCount, answer;
    int offered;
    size_t drawn;
  };
  header.askCount = "1";
  // offered is the header count when that is a number above 0, even 20 for an 11-question bank,
  // and 11 otherwise. An answer of All keeps the header count: 4 stays 4, while 20 gives all 11. A
  // number such as " 3" replaces the header count, and an empty answer draws all.
  for (const Case& c : {Case{"0", " 3", 11, 3}, Case{"4", "All", 4, 4}, Case{"0", "All", 11, 11},
                        Case{"20", "All", 20, 11}, Case{"ALL", " 7", 11, 7}, Case{"5", "", 5, 11}}) {
    usePreset("Questions from any category or weight", c.headerCount);
    int offered = -1;
    options.askQuestionCount = [&](int available) {
      offered = available;
      return c.answer;
    };
    ASSERT_TRUE(assemble().assembled);
    EXPECT_EQ(offered, c.offered) << c.headerCount << "/" << c.answer;
    EXPECT_EQ(idsIn("ToUse.dat").size(), c.drawn) << c.headerCount << "/" << c.answer;
  }
}

TEST_F(AssemblyFixture, CountWindowOnlyForPresets) {
  header.askCount = "1";
  bool asked = false;
  options.askQuestionCount = [&](int) {
    asked = true;
    return std::string(" 1");
  };
  // In rules mode the count window is not opened even though askCount is 1.
  useRules("RULE\r\nUSE 2");
  ASSERT_TRUE(assemble().assembled);
  EXPECT_FALSE(asked);
  EXPECT_EQ(idsIn("ToUse.dat").size(), 2u);
  usePreset("Hard Questions");
  options.askQuestionCount = nullptr;  // no window: the answer is "All"
  ASSERT_TRUE(assemble().assembled);
  // Hard Questions with the header count 0 draws every question weighted 7 to 9: numbers 3, 5 and
  // 11, of weights 9, 7 and 8.
  EXPECT_EQ(idsIn("ToUse.dat"), ids({3, 5, 11}));
}

// scriptRulesText replaces the header's rules outside flash; in flash the header's rules apply,
// and with rules mode off the header's preset is used.
TEST_F(AssemblyFixture, ScriptRulesTextWinsExceptInFlash) {
  useRules("RULE\r\nMATCH CATEGORY \"Networking\"\r\nUSE ALL");
  options.scriptRulesText = "RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE ALL";
  ASSERT_TRUE(assemble().assembled);
  EXPECT_EQ(idsIn("ToUse.dat"), ids({4, 5, 6}));
  options.flash = true;
  ASSERT_TRUE(assemble().assembled);
  EXPECT_EQ(idsIn("ToUse.dat"), ids({1, 2}));
  header.rulesMode = "0";  // flash falls back to the preset, never to the script's text
  usePreset("Only weight 9");
  ASSERT_TRUE(assemble().assembled);
  EXPECT_EQ(idsIn("ToUse.dat"), ids({3}));
}

// --- failures ------------------------------------------------------------------------------

struct FailureCase {
  std::string name;
  std::string rules;
  // The line number, counting from 1, of the statement that stops the assembly.
  int failedLine;
  std::vector<int> working;  // Working.dat as the assembly stopped
};

class RulesFailureTest : public AssemblyFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RulesFailureTest, StopsAtTheBadLineWithoutAnAssembledFile) {
  const FailureCase& c = GetParam();
  useRules(c.rules);
  // An earlier ToUse.dat is written first, so the test can check that a failed assembly removes
  // it.
  std::ofstream(dir.file("ToUse.dat"), std::ios::binary) << "an earlier sitting";
  const AssemblyOutcome outcome = assemble();
  EXPECT_FALSE(outcome.assembled);
  EXPECT_EQ(outcome.failedLine, c.failedLine);
  EXPECT_FALSE(outcome.problem.empty());
  EXPECT_FALSE(has("ToUse.dat"));
  // RS.tmp holds the rules text with one CR LF appended.
  EXPECT_EQ(bytesOf("RS.tmp"), c.rules + "\r\n");
  EXPECT_EQ(idsIn("Working.dat"), ids(c.working));
  EXPECT_TRUE(has("Working.dat"));
  EXPECT_FALSE(has("temp1"));
  EXPECT_FALSE(has("temp2"));
  EXPECT_TRUE(prompts.shown.empty());  // the sitting's start reports the empty test, not the assembly
  // The last message is the failing line's progress; no shuffle ran.
  EXPECT_NE(progress.messages.back().find("Making Test:"), std::string::npos);
}

// In ValueWithoutDelimiters the first rule had already drawn 4, 5 and 6, so Working.dat holds the
// other eight. In AfterEverythingWasDrawn it holds none yet still exists. OnlyWeightWithoutDigit
// fails on a match weight line with nothing after its blank.
INSTANTIATE_TEST_SUITE_P(
    BadLines, RulesFailureTest,
    ::testing::Values(
        FailureCase{"ShortWeightRange", "RULE\r\nMATCH WEIGHT RANGE3\r\nUSE ALL", 2, kEveryQuestion},
        FailureCase{"LetterForWeight", "MATCH WEIGHT x\r\nUSE ALL", 1, kEveryQuestion},
        FailureCase{"ValueWithoutDelimiters",
                    "RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE ALL\r\nMATCH CATEGORY X\r\nUSE ALL", 4,
                    {1, 2, 3, 7, 8, 9, 10, 11}},
        FailureCase{"AfterEverythingWasDrawn", "RULE\r\nUSE ALL\r\nMATCH QUESTION \"", 3, {}},
        FailureCase{"OnlyWeightWithoutDigit", "RULE 10\r\nmatch weight \r\nuse ALL", 2, kEveryQuestion}),
    quiz::testing::byName);

TEST_F(AssemblyFixture, UnknownPresetLeavesNoRulesAndNoAssembledFile) {
  // A stale RS.tmp is written first, to check that an unknown preset removes it.
  std::ofstream(dir.file("RS.tmp"), std::ios::binary) << "RULE\r\nUSE ALL\r\n";  // left by an earlier run
  usePreset("Balance Medium3");
  const AssemblyOutcome outcome = assemble();
  EXPECT_FALSE(outcome.assembled);
  // failedLine 0 means no rules line was at fault, since the unknown preset never became a script.
  EXPECT_EQ(outcome.failedLine, 0);
  EXPECT_FALSE(has("RS.tmp"));
  EXPECT_FALSE(has("ToUse.dat"));
  // Working.dat stays a byte-for-byte copy of the bank because no rule drew anything.
  EXPECT_EQ(bytesOf("Working.dat"), bytesOf("qzqd.dat"));
}

TEST_F(AssemblyFixture, MissingHeaderEndsTheProgram) {
  useRules("RULE\r\nUSE ALL");
  // Writing the header and then deleting it leaves Test.dat absent while the rest of the folder is
  // in place.
  quiz::testing::writeHeader(dir.file("Test.dat"), header);
  std::filesystem::remove(dir.file("Test.dat"));
  EXPECT_THROW(assembleSitting(data, prompts, platform, options, progress), ProgramEnded);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "Test Not Found");
  // rfind from position 0 tests that the message starts with this text; the details after it are
  // not checked.
  EXPECT_EQ(prompts.shown[0].message.rfind("Unable to find the following test: \r\n\r\n", 0), 0u);
}

TEST_F(AssemblyFixture, BusyBankIsRetriedAfterThePrompt) {
  const std::string bank = bytesOf("qzqd.dat");
  std::filesystem::remove(dir.file("qzqd.dat"));
  // A folder with the bank's name keeps the bank unreadable until the prompt handler puts the
  // saved bytes back, so exactly one retry prompt is expected.
  std::filesystem::create_directory(dir.file("qzqd.dat"));  // cannot be read as a file
  prompts.onInformation = [&](const std::string&) {
    std::filesystem::remove(dir.file("qzqd.dat"));
    std::ofstream(dir.file("qzqd.dat"), std::ios::binary) << bank;
  };
  useRules("RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE ALL");
  ASSERT_TRUE(assemble().assembled);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].message, "Data Syncroniztion Timing failed. Click OK to try again.");
  EXPECT_EQ(prompts.shown[0].title, "Database Syncronization Message");
  EXPECT_EQ(idsIn("ToUse.dat"), ids({4, 5, 6}));
}

}  // namespace
}  // namespace quiz::assembly
