/*
 * Tests the loader's text stages one by one: line break normalizing, splitting into statements,
 * rewriting for loops as generated subs, expanding includes and cutting question scripts into
 * lines. The last tests run processScript, which chains these stages and records for each line and
 * each problem the file and line it was written on. Include files are given by IncludeReader
 * lambdas that set an id and the text; returning false stands for a file that cannot be read.
 */
#include "script/script_loader.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz::script {
namespace {

TEST(ScriptLoader, LineBreaksOfEveryKindEndLinesWithCrLf) {
  // A lone LF, a lone CR and a CRLF each become CRLF, and a last line without a break gets one;
  // empty text stays empty.
  EXPECT_EQ(normalizeLineBreaks("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(normalizeLineBreaks("a\r\n"), "a\r\n");
  EXPECT_EQ(normalizeLineBreaks(""), "");
}

// Script text and the statements splitStatements should give for it, in order.
struct SplitCase {
  std::string text;
  std::vector<std::string> statements;
};

class SplitStatements : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStatements, Splits) { EXPECT_EQ(splitStatements(GetParam().text), GetParam().statements); }

// Rules shown by the cases: lines starting with ' or // are dropped, and so is a one-character
// line like "x". " :: " splits a line only with blanks around it. " _" joins the next line without
// the blank. TABs are removed, and each statement is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStatements,
    ::testing::Values(
        SplitCase{"onstart\r\n' c\r\nx\r\nmessage Hello\r\nend onstart\r\n", {"onstart", "message Hello", "end onstart"}},
        SplitCase{"message A :: message B\r\n", {"message A", "message B"}},
        SplitCase{"message A::message B\r\n", {"message A::message B"}},
        SplitCase{"message one _\r\ntwo\r\n", {"message onetwo"}},
        SplitCase{"message a\tb\r\n", {"message ab"}},
        SplitCase{"   // indented comment\r\n  '\r\n  ok  \r\n", {"ok"}},
        SplitCase{"message 'quote' and // slashes\r\n", {"message 'quote' and // slashes"}},
        // TABs go after the drop rule: a TAB and one character make a one-character statement.
        SplitCase{"\tx\r\n", {"x"}}),
    quiz::testing::numberedBy([](const SplitCase& c) { return c.text; }));

TEST(ScriptLoader, ForLoopBecomesAGeneratedSub) {
  std::vector<std::string> subs;
  ScriptProblems problems;
  const std::string out = rewriteForLoops("a\r\nfor #i = 1 to 3\r\nbody\r\n\tNEXT #I\r\n", subs, problems);
  EXPECT_EQ(out,
            "a\r\n#i = 1 :: QZS_7_1_SUB\r\nbody\r\n#i = #i + 1 :: If #i <= 3 :: Call QZS_7_1_SUB :: End If :: End "
            "QZS_7_1_SUB\r\n");
  // The generated sub's name is recorded in lower case.
  EXPECT_EQ(subs, std::vector<std::string>{"qzs_7_1_sub"});
  EXPECT_TRUE(problems.empty());
}

// "for x" cannot be read as a loop, and the second for has no next; each problem keeps its 1-based
// line, and the text is returned as given.
TEST(ScriptLoader, ForProblemsAreReportedWithTheirLine) {
  std::vector<std::string> subs;
  ScriptProblems problems;
  const std::string text = "for x\r\nfor %V1% = 1 to 2\r\nbody\r\n";
  EXPECT_EQ(rewriteForLoops(text, subs, problems), text);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[1].line, 2);
  EXPECT_TRUE(subs.empty());
}

// a.txt includes b.txt, which includes a.txt again; that inner include is replaced by an empty
// line.
TEST(ScriptLoader, IncludeExpansionStopsAtSelfInclusionThroughOthers) {
  ScriptProblems problems;
  const IncludeReader reader = [](const std::string& name, std::string& text, std::string& id) {
    id = name;
    if (name == "a.txt") text = "in a\r\n#include b.txt";
    else if (name == "b.txt") text = "in b\r\n#include a.txt";
    else return false;
    return true;
  };
  const std::string out = expandIncludes("start\r\n#include a.txt\r\nend\r\n", reader, problems);
  EXPECT_EQ(out, "start\r\nin a\r\nin b\r\n\r\nend\r\n");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "The include file \"a.txt\" includes itself.");
  EXPECT_EQ(problems[0].line, 4);
}

// Each read returns a new id, so no file includes itself and only the expansion bound can stop the
// growth.
TEST(ScriptLoader, IncludeExpansionIsBounded) {
  ScriptProblems problems;
  int reads = 0;
  // Every read is a new file that includes two more: the growth must stop.
  const IncludeReader reader = [&](const std::string&, std::string& text, std::string& id) {
    id = std::to_string(++reads);
    text = "#include x\r\n#include y";
    return true;
  };
  const std::string out = expandIncludes("#include x\r\n", reader, problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().message.find("expand too far"), std::string::npos);
  // The expansion stops with no #include left in the text.
  EXPECT_EQ(out.find("#include"), std::string::npos);
}

TEST(ScriptLoader, QuestionScriptLines) {
  // A last line without CRLF is dropped, and a trailing TAB is trimmed while the leading blank is
  // kept.
  EXPECT_EQ(questionScriptLines("a\r\n b\t\r\nlast"), (std::vector<std::string>{"a", " b"}));
  std::string many;
  for (int i = 0; i < 105; ++i) many += "line\r\n";
  ScriptProblems problems;
  EXPECT_EQ(questionScriptLines(many, &problems).size(), 100u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 101);
}

TEST(ScriptLoader, TooManyLinesIsAProblem) {
  std::string text;
  for (int i = 0; i < 2003; ++i) text += "message " + std::to_string(i) + "\r\n";
  // The reader fails every include; none is used here.
  const ProcessedScript p = processScript(text, [](const std::string&, std::string&, std::string&) { return false; });
  EXPECT_EQ(p.lines.size(), 2003u);
  ASSERT_EQ(p.problems.size(), 1u);
  // processScript keeps all 2003 lines but reports the first line past 2000.
  EXPECT_EQ(p.problems[0].line, 2001);
  // The table holds kRuntimeScriptLines rows, and each row not assigned holds the filler.
  LineTable table(kRuntimeScriptLines, kRuntimeFiller);
  table.assign(p.lines);
  EXPECT_EQ(table.count(), 2000);
  EXPECT_EQ(table.line(2000), "message 1999");
  // Rows 1 to 2000 hold the script; row 2001 holds the filler, "\".
  EXPECT_EQ(table.line(2001), "\\");
}

// Each statement knows the file and line it was written on, through includes (nested ones too),
// generated loop lines, separators and continued lines; so do the problems found on the way.
TEST(ScriptLoader, StatementsAndProblemsKnowWhereTheyWereWritten) {
  const IncludeReader reader = [](const std::string& name, std::string& text, std::string& id) {
    id = name;
    if (name == "inc.txt") text = "one\r\ntwo :: three\r\n#include deeper.txt\r\n#include missing.txt\r\n";
    else if (name == "deeper.txt") text = "four\r\n";
    else return false;
    return true;
  };
  // Joined by " _", "body" and "more" become one statement, "bodymore", with the origin of its
  // first line.
  const ProcessedScript p = processScript(
      "first\r\n#include inc.txt\r\nfor #i = 1 to 2\r\nbody _\r\nmore :: again\r\nnext #i\r\nfor x\r\nlast\r\n", reader);
  const LineOrigins expected = {
      {"", 1},         {"inc.txt", 1}, {"inc.txt", 2}, {"inc.txt", 2}, {"deeper.txt", 1},  // first .. four
      {"", 3},         {"", 3},                                                          // the loop's start
      {"", 4},         {"", 5},                                                          // bodymore, again
      {"", 6},         {"", 6},        {"", 6},        {"", 6},        {"", 6},           // the loop's end
      {"", 7},         {"", 8}};
  ASSERT_EQ(p.lines.size(), expected.size());
  EXPECT_EQ(p.lines[7], "bodymore");
  EXPECT_EQ(p.origins, expected);
  ASSERT_EQ(p.problems.size(), 2u);
  EXPECT_EQ(p.problemOrigins, (LineOrigins{{"inc.txt", 4}, {"", 7}}));
}

}  // namespace
}  // namespace quiz::script
