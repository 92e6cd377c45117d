// The assembled sitting as a whole: files left, progress, shuffles, bank sizes, any rules text.
#include <random>
#include <set>

#include "assembly/shuffles.h"
#include "assembly_fixture.h"
#include "common/text_cipher.h"

namespace quiz::assembly {
namespace {

using testing::AssemblyFixture;

// Work files from a killed run are planted first. A successful assembly must leave only these four
// names, with the bank byte-for-byte unchanged.
TEST_F(AssemblyFixture, SuccessLeavesOnlyTheAssembledFileAndTheBankAsItWas) {
  for (const char* stale : {"Working.dat", "temp1", "temp2", "ToUse.dat"})
    std::ofstream(dir.file(stale), std::ios::binary) << "left by a killed run";
  const std::string bank = bytesOf("qzqd.dat");
  // Rules lines are separated by CR LF.
  useRules("RULE\r\nMATCH CATEGORY \"Security\"\r\nUSE ALL");
  const AssemblyOutcome outcome = assemble();
  ASSERT_TRUE(outcome.assembled);
  EXPECT_EQ(outcome.questions, 3);
  EXPECT_EQ(outcome.failedLine, 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"Test.dat", "ToUse.dat", "q10.txt", "qzqd.dat"}));
  EXPECT_EQ(bytesOf("qzqd.dat"), bank);
  // Records that are not shuffled are the bank's bytes.
  const size_t len = layout::question::kLength;
  // The three Security questions are the bank's fourth to sixth records. They are not shuffled
  // here, so ToUse.dat must equal that span of the bank, starting at 3 * len and running 3 * len
  // bytes.
  EXPECT_EQ(bytesOf("ToUse.dat"), bank.substr(3 * len, 3 * len));
}

TEST_F(AssemblyFixture, ProgressFollowsThePreparationWindowsTexts) {
  usePreset("Hard Questions");
  // Setting the header flag turns on the question shuffle, which adds the final "Shuffling
  // Questions" message.
  header.shuffleQuestions = "1";
  ASSERT_TRUE(assemble().assembled);
  // The preset's script and the CR LF of RS.tmp make four lines.
  EXPECT_EQ(progress.messages,
            (std::vector<std::string>{"Formatting Questions ...", "Making Test:  0% done", "Making Test:  25% done",
                                      "Making Test:  50% done", "Making Test:  75% done", "Making Test:  100% done",
                                      "Shuffling Answers", "Shuffling Questions"}));
  // The first bar update is (1, 100). The last is (3, 5): question 3 out of the three questions
  // plus two more steps.
  EXPECT_EQ(progress.bars.front(), (std::pair<int, int>{1, 100}));
  EXPECT_EQ(progress.bars.back(), (std::pair<int, int>{3, 5}));  // question 3 of 3 + 2
  // Assembly must hand control back to the platform more than six times while it runs.
  EXPECT_GT(platform.yields, 6);
}

TEST_F(AssemblyFixture, ScriptModeDecidesTheQuestionShuffle) {
  std::vector<QuestionRecord> bank;
  // With thirty questions, a shuffle that happens to leave bank order is practically impossible,
  // so "order differs" can stand in for "was shuffled".
  for (int i = 1; i <= 30; ++i) bank.push_back(quiz::testing::makeQuestion("Q" + std::to_string(i), "Cat"));
  writeRecordsFile(bank);
  useRules("RULE\r\nUSE ALL");
  std::vector<std::string> inOrder;
  for (const auto& q : bank) inOrder.push_back(q.id);
  struct Case {
    std::string mode, flag;
    bool shuffled;
  };
  // These cases mirror the unit cases above. "off" beats flag "1" and "on" beats flag "0". "ON" is
  // not recognised, so flag "0" keeps bank order, and the empty mode follows flag "1".
  for (const Case& c : {Case{"off", "1", false}, Case{"on", "0", true}, Case{"ON", "0", false}, Case{"", "1", true}}) {
    header.shuffleQuestions = c.flag;
    options.questionShuffleMode = c.mode;
    ASSERT_TRUE(assemble().assembled);
    const auto drawn = idsIn("ToUse.dat");
    EXPECT_EQ(drawn != inOrder, c.shuffled) << c.mode << "/" << c.flag;
    // Shuffled or not, the drawn questions must be exactly the bank's set.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), std::set<std::string>(inOrder.begin(), inOrder.end()));
  }
}

TEST_F(AssemblyFixture, OptionsAreShuffledWithTheirFlagsWhereAllowed) {
  std::vector<QuestionRecord> bank;
  for (int i = 1; i <= 40; ++i) {
    QuestionRecord q = quiz::testing::makeQuestion("Q" + std::to_string(i), "Cat");
    // Every fourth question is kind "2", so its options must not be shuffled. All forty set the
    // shuffle field to "1", and each starts with an empty slot at index 2.
    q.kind = i % 4 == 0 ? "2" : "1";
    q.shuffle = "1";
    q.options = {"right", "wrong one", "", "wrong two", "", "", "", ""};
    q.correct = {"1", "0", "0", "0", "0", "0", "0", "0"};
    bank.push_back(q);
  }
  writeRecordsFile(bank);
  useRules("RULE\r\nUSE ALL");
  ASSERT_TRUE(assemble().assembled);
  std::string bytes = bytesOf("ToUse.dat");
  std::set<std::string> firstOptions;
  for (int i = 0; i < 40; ++i) {
    const QuestionRecord q = decodeQuestion(std::string_view(bytes).substr(
        static_cast<size_t>(i) * layout::question::kLength, layout::question::kLength));
    std::set<std::string> used;
    for (size_t p = 0; p < 8; ++p) {
      if (q.kind == "2") continue;
      // In a kind "1" question the gap is closed, so its three options fill slots 0 to 2 and slots
      // 3 and up stay empty.
      if (p < 3) used.insert(q.options[p]);
      else EXPECT_EQ(q.options[p], "") << q.id;
      // The single correct flag must follow the option "right" to wherever it ends up.
      EXPECT_EQ(q.correct[p], q.options[p] == "right" ? "1" : "0") << q.id;
    }
    if (q.kind == "2") {
      // Kind "2" keeps its original layout, gap included.
      EXPECT_EQ(q.options[2], "");  // kind 2 keeps its gap
      EXPECT_EQ(q.options[3], "wrong two");
    } else {
      EXPECT_EQ(used, (std::set<std::string>{"right", "wrong one", "wrong two"})) << q.id;
      firstOptions.insert(q.options[0]);
    }
  }
  // Across the thirty kind "1" questions, each of the three options must lead at least once. This
  // shows an order is drawn per question rather than once per sitting.
  EXPECT_EQ(firstOptions.size(), 3u);  // the orders differ between questions
}

TEST_F(AssemblyFixture, BanksOfZeroOneAndManyQuestions) {
  useRules("RULE\r\nUSE ALL");
  // An empty bank still succeeds and writes an empty ToUse.dat.
  writeRecordsFile({});
  AssemblyOutcome outcome = assemble();
  EXPECT_TRUE(outcome.assembled);
  EXPECT_EQ(outcome.questions, 0);
  EXPECT_TRUE(has("ToUse.dat"));
  EXPECT_EQ(bytesOf("ToUse.dat"), "");

  // A missing bank file is treated like an empty one.
  std::filesystem::remove(dir.file("qzqd.dat"));
  outcome = assemble();
  EXPECT_TRUE(outcome.assembled);
  EXPECT_EQ(outcome.questions, 0);

  header.shuffleQuestions = "1";
  // A single question survives the question shuffle unchanged.
  writeRecordsFile({quiz::testing::makeQuestion("ONLY", "Cat")});
  ASSERT_TRUE(assemble().assembled);
  EXPECT_EQ(idsIn("ToUse.dat"), std::vector<std::string>{"ONLY"});

  header.shuffleQuestions = "0";
  std::vector<QuestionRecord> many;
  for (int i = 1; i <= 300; ++i) many.push_back(quiz::testing::makeQuestion("Q" + std::to_string(i), "Cat"));
  writeRecordsFile(many);
  for (const char* rules : {"RULE\r\nUSE 100", "RULE\r\nUSE 299"}) {
    useRules(rules);
    ASSERT_TRUE(assemble().assembled);
    const auto drawn = idsIn("ToUse.dat");
    // Each USE count must draw that many distinct questions.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size());
    EXPECT_EQ(drawn.size(), std::string(rules).find("100") != std::string::npos ? 100u : 299u);
    // Without the question shuffle the drawn questions keep their bank order.
    for (size_t i = 1; i < drawn.size(); ++i)
      EXPECT_LT(std::stoi(drawn[i - 1].substr(1)), std::stoi(drawn[i].substr(1)));
  }
}

TEST_F(AssemblyFixture, ABankWithAShortLastRecordCountsItByRounding) {
  std::string bank = bytesOf("qzqd.dat");
  // The last record is cut by 3000 bytes but, by the test's own account, keeps more than half its
  // bytes. Dividing the bank length by the record length and rounding therefore still counts it.
  bank.resize(bank.size() - 3000);  // the last record keeps more than half its bytes
  std::ofstream(dir.file("qzqd.dat"), std::ios::binary | std::ios::trunc) << bank;
  useRules("RULE\r\nMATCH CATEGORY \"Mixed\"\r\nUSE ALL");
  ASSERT_TRUE(assemble().assembled);
  EXPECT_EQ(idsIn("ToUse.dat"), ids({10, 11}));
  // Two ids are drawn, and the file must be exactly two full record lengths long.
  EXPECT_EQ(bytesOf("ToUse.dat").size(), 2 * layout::question::kLength);
}

TEST_F(AssemblyFixture, ALargeBankIsReadWholeAcrossItsHalves) {
  // Large banks are scanned in two halves; every record must arrive in order, the short last one
  // included.
  const int n = 4099;
  // The seventy templates cover all seven categories times ten weights. Because 7 and 10 share no
  // factor, t % 7 and t % 10 together reach every pair.
  std::vector<std::string> templates;  // one encoded record per category and weight
  for (int t = 0; t < 70; ++t) {
    QuestionRecord q = quiz::testing::makeQuestion("", "C" + std::to_string(t % 7));
    q.weight = std::to_string(t % 10);
    templates.push_back(*encodeQuestion(q));
  }
  {
    std::ofstream bank(dir.file("qzqd.dat"), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < n; ++i) {
      // Record i uses template i % 70. Since 70 is a multiple of both 7 and 10, that gives
      // category C(i % 7) and weight i % 10. For example, i = 10 is category C3 with weight 0, so
      // the rule rejects it.
      std::string record = templates[static_cast<size_t>(i % 70)];
      // The id field holds enciphered text, so each record's id is enciphered before it is
      // written.
      setField(record, layout::question::kId, cipher::encipher("L" + std::to_string(i)));
      // Only the last record, i = 4098, is written 3000 bytes short.
      bank.write(record.data(), static_cast<std::streamsize>(i + 1 < n ? record.size() : record.size() - 3000));
    }
  }
  useRules("RULE\r\nMATCH CATEGORY \"C3\"\r\nMATCH WEIGHT RANGE 2-8\r\nUSE ALL");
  ASSERT_TRUE(assemble().assembled);
  std::vector<std::string> expected;
  for (int i = 0; i < n; ++i)
    if (i % 7 == 3 && i % 10 >= 2 && i % 10 <= 8) expected.push_back("L" + std::to_string(i));
  EXPECT_EQ(idsIn("ToUse.dat"), expected);
  // 4098 = 7 * 585 + 3 and its weight is 8, so the short last record matches and must be the final
  // id drawn.
  EXPECT_EQ(expected.back(), "L4098");  // the short last record
}

// Rules texts made of keywords, values and arbitrary bytes: the assembly either succeeds with
// distinct bank questions and no work files, or stops with no assembled file.
TEST_F(AssemblyFixture, AnyRulesTextEndsInOneOfTheTwoOutcomes) {
  static const char* const kPieces[] = {"RULE", "USE ", "ALL", "MATCH WEIGHT RANGE ", "MATCH WEIGHT ",
                                        "MATCH CATEGORY ", "MATCH QUESTION ", "MATCH ANSWER ",
                                        "MATCH SCRIPTTAG ", "\"", "<MISSED ONLY>", "Security", "qid",
                                        "\r\n", "\n", "\r", " ", "3-7", "2", "x"};
  // A fixed seed makes the same 150 rules texts on every run.
  std::mt19937 gen(2024);
  std::set<std::string> bankIds;
  for (const auto& q : testing::standardBank()) bankIds.insert(q.id);
  int assembled = 0;
  for (int round = 0; round < 150; ++round) {
    std::string rules = "x";
    const int parts = static_cast<int>(gen() % 30);
    for (int i = 0; i < parts; ++i) {
      // About one piece in four is a random byte from 0 to 255 rather than a keyword or value.
      if (gen() % 4 == 0) rules += static_cast<char>(gen() % 256);
      else rules += kPieces[gen() % std::size(kPieces)];
    }
    options.scriptRulesText = rules;
    // Every fifth round runs in flash mode.
    options.flash = round % 5 == 0;
    const AssemblyOutcome outcome = assemble();
    if (outcome.assembled) {
      ++assembled;
      const auto drawn = idsIn("ToUse.dat");
      // On success, the reported count must match the ids in ToUse.dat. Those ids must be
      // distinct, must all come from the standard bank, and no work file may remain.
      EXPECT_EQ(static_cast<int>(drawn.size()), outcome.questions);
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size());
      for (const auto& id : drawn) EXPECT_TRUE(bankIds.count(id)) << id;
      EXPECT_FALSE(has("RS.tmp"));
      EXPECT_FALSE(has("Working.dat"));
    } else {
      EXPECT_FALSE(has("ToUse.dat"));
      // On failure, ToUse.dat must be absent, RS.tmp must remain, and a failing line above zero
      // must be reported.
      EXPECT_TRUE(has("RS.tmp"));
      EXPECT_GT(outcome.failedLine, 0);
    }
  }
  // Both outcomes must occur across the rounds, and no round may show a prompt.
  EXPECT_GT(assembled, 10);
  EXPECT_LT(assembled, 150);
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace quiz::assembly
