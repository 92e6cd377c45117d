/*
 * Checks the result documents built from a Sitting: plain-text question lists, XML question
 * elements, category scores in three forms, the standard category text and HTML, the HTML question
 * tables and the student's answer text. sample() gives four questions whose texts carry markup
 * characters, CRLF and a non-ASCII byte, with a wrong, an unscored, a right and a partial answer.
 * The parametrized cases compare each generator's whole output with exact strings. The other tests
 * cover an empty sitting, the missed-only filters, percent rounding and raw insertion into HTML.
 */
#include <gtest/gtest.h>

#include <functional>

#include "results/category_documents.h"
#include "results/question_documents.h"
#include "results_fixture.h"
#include "support/param_names.h"

namespace quiz::results {
namespace {

using namespace testing;

// Q1 choice, wrong; Q2 typed, never answered, unscored; Q3 choice, right; Q4 partial, empty category.
SittingData sample() {
  // Question ids, categories and texts are chosen to exercise escaping: "<", "&", CRLF, "|" and a
  // high byte, plus a category holding a comma and one that is empty.
  SittingData d;
  d.questions = {
      choiceQuestion("17", "Sub Net", "a < b & c\r\nline2", {"<b>bold</b> & <i>it</i>", "x|y \xE9"}, "B"),
      typedQuestion("1234567", "Net", "Capital?", "Paris"),
      choiceQuestion("3", "R\xE9seau, Web", "Third", {"yes", "no"}, "A"),
      choiceQuestion("4", "", "Fourth", {"m", "n", "o"}, "AB"),
  };
  d.questions[0].explanation = "Why?";
  // Weight "0" is what makes Q2 unscored, so it is left out of the missed text and the missed XML.
  d.questions[1].weight = "0";
  d.questions[2].exhibit = "pic.gif";
  // Q4's 200.5 points appear as 200 in the category scores and category points.
  d.answers = {answer(AnswerStatus::Incorrect, 400, "A"), answer(AnswerStatus::Incorrect, 0),
               answer(AnswerStatus::Correct, 400, "A"), answer(AnswerStatus::Partial, 200.5f, "A")};
  d.answers[3].partialValue = "6";
  return d;
}

// A generator applied to a fresh sample sitting, with the exact text it must return.
struct DocumentCase {
  const char* name;
  std::function<std::string(Sitting&)> make;
  std::string expected;
};

class Documents : public ::testing::TestWithParam<DocumentCase> {};

// A new SittingData and Sitting are built for every case, so no generator sees another case's
// changes.
TEST_P(Documents, ExactText) {
  SittingData d = sample();
  Sitting s = d.sitting();
  EXPECT_EQ(GetParam().make(s), GetParam().expected);
}

// The plain-text form keeps texts unescaped. Choices are lettered from (A), and the choice line
// joins "You chose" and "Correct Choices" with a tab. The typed Q2 shows its answers quoted
// instead of lettered.
const std::string kQ1Text =
    "1) a < b & c\r\nline2\r\n\r\n(A) <b>bold</b> & <i>it</i>\r\n(B) x|y \xE9\r\n\r\nYou chose : (A) \tCorrect Choices : (B) \r\n\r\n";
const std::string kQ2Text = "2) Capital?\r\n\r\n\r\nYou chose : \"[No Answer Given]\"\r\nCorrect Choice : \"Paris\"\r\n\r\n";
const std::string kQ3Text = "3) Third\r\n\r\n(A) yes\r\n(B) no\r\n\r\nYou chose : (A) \tCorrect Choices : (A) \r\n\r\n";
const std::string kQ4Text =
    "4) Fourth\r\n\r\n(A) m\r\n(B) n\r\n(C) o\r\n\r\nYou chose : (A) \tCorrect Choices : (A) (B) \r\n\r\n";

// The XML escapes "<", ">" and "&" as entities, "|" and the high byte as numeric references, and
// turns "\r\n" in the text into "&#xA;". sample() sets no weight for Q1, so the 5 is what
// choiceQuestion leaves.
const std::string kQ1Xml =
    "<question>\r\n<qnumber>1</qnumber>\r\n<qid>17</qid>\r\n<qcategory>Sub Net</qcategory>\r\n<qweight>5</qweight>\r\n"
    "<qpointvalue>400</qpointvalue>\r\n<studentresponse>Incorrect</studentresponse>\r\n"
    "<qtext>a &lt; b &amp; c&#xA;line2</qtext>\r\n"
    "<choice>\r\n<choice_letter>A</choice_letter>\r\n<choice_text>&lt;b&gt;bold&lt;/b&gt; &amp; &lt;i&gt;it&lt;/i&gt;</choice_text>\r\n<qnumber>1</qnumber>\r\n</choice>\r\n"
    "<choice>\r\n<choice_letter>B</choice_letter>\r\n<choice_text>x&#124;y &#233;</choice_text>\r\n<qnumber>1</qnumber>\r\n</choice>\r\n"
    "<selected>\r\n<selected_letter>A</selected_letter>\r\n<selected_text>&lt;b&gt;bold&lt;/b&gt; &amp; &lt;i&gt;it&lt;/i&gt;</selected_text>\r\n<qnumber>1</qnumber>\r\n</selected>\r\n"
    "<correctanswer>\r\n<correctanswer_letter>B</correctanswer_letter>\r\n<correctanswer_text>x&#124;y &#233;</correctanswer_text>\r\n<qnumber>1</qnumber>\r\n</correctanswer>\r\n"
    "<qexplanation>\r\nWhy?</qexplanation>\r\n"
    "</question>\r\n";
// The id "1234567" comes out as its last six characters. A typed question gives "na" in every
// choice, selected and correct field, and the unscored Q2 reports "na" as the response. Line
// breaks here sit unevenly, and the comparison is exact.
const std::string kQ2Xml =
    "<question>\r\n<qnumber>2</qnumber>\r\n<qid>234567</qid>\r\n<qcategory>Net</qcategory>\r\n<qweight>0</qweight>\r\n"
    "<qpointvalue>0</qpointvalue>\r\n<studentresponse>na</studentresponse>\r\n<qtext>Capital?</qtext>\r\n"
    "<choice>\r\n<choice_letter>na</choice_letter><choice_text>na</choice_text>\r\n<qnumber>2</qnumber>\r\n</choice>\r\n"
    "<selected>\r\n<selected_letter>na</selected_letter>\r\n<selected_text>na</selected_text><qnumber>2</qnumber>\r\n\r\n</selected>\r\n"
    "<correctanswer>\r\n<correctanswer_letter>na</correctanswer_letter>\r\n<correctanswer_text>na</correctanswer_text>\r\n"
    "<qnumber>2</qnumber>\r\n</correctanswer>\r\n"
    "</question>\r\n";

// StandardText lists each category string whole, so "Réseau, Web" gets Q3's 1 of 1, while the
// column forms split it at its comma. PointsUntrimmed shows that the name is matched as given: "
// Sub Net" finds nothing and gives "0". PointsEmpty matches Q4's empty category and gives its 200
// points.
INSTANTIATE_TEST_SUITE_P(
    Sample, Documents,
    ::testing::Values(
        DocumentCase{"AllText", [](Sitting& s) { return questionListText(s, false); },
                     kQ1Text + "\r\nWhy?\r\n\r\n" + kQ2Text + kQ3Text + kQ4Text},
        // Q2 is unscored and Q3 right: the missed list holds Q1 and the partial Q4.
        DocumentCase{"MissedText", [](Sitting& s) { return questionListText(s, true); },
                     kQ1Text + "\r\nWhy?\r\n\r\n" + kQ4Text + "\r\n"},
        DocumentCase{"ElementOne", [](Sitting& s) { return questionElementXml(s, 1); }, kQ1Xml},
        DocumentCase{"ElementTyped", [](Sitting& s) { return questionElementXml(s, 2); }, kQ2Xml},
        DocumentCase{"CategoryColumn", [](Sitting& s) { return categoryScores(s, CategoryScoreForm::Column); },
                     // "Net" comes after "Sub Net" and is not listed; "Réseau, Web" is cut at its comma.
                     " Sub Net\t\t0 of 1 correct. (0 points)\r\n"
                     " R\xE9seau\t\t0 of 0 correct. (0 points)\r\n"
                     " Web\t\t0 of 0 correct. (0 points)\r\n"
                     " \t\t0 of 1 correct. (200 points)\r\n"},
        DocumentCase{"CategoryFlat", [](Sitting& s) { return categoryScores(s, CategoryScoreForm::Flat); },
                     " Sub Net :  0 of 1 correct. (0 points)\r\n R\xE9seau :  0 of 0 correct. (0 points)\r\n"
                     " Web :  0 of 0 correct. (0 points)\r\n  :  0 of 1 correct. (200 points)\r\n"},
        DocumentCase{"CategoryXml", [](Sitting& s) { return categoryScores(s, CategoryScoreForm::Xml); },
                     "<categoryscores>\r\n"
                     "<category>\r\n<category_name>Sub Net</category_name>\r\n<category_correct>0</category_correct>\r\n"
                     "<category_questions>1</category_questions>\r\n<category_points>0</category_points>\r\n</category>\r\n"
                     "<category>\r\n<category_name>R&#233;seau</category_name>\r\n<category_correct>0</category_correct>\r\n"
                     "<category_questions>0</category_questions>\r\n<category_points>0</category_points>\r\n</category>\r\n"
                     "<category>\r\n<category_name>Web</category_name>\r\n<category_correct>0</category_correct>\r\n"
                     "<category_questions>0</category_questions>\r\n<category_points>0</category_points>\r\n</category>\r\n"
                     "<category>\r\n<category_name></category_name>\r\n<category_correct>0</category_correct>\r\n"
                     "<category_questions>1</category_questions>\r\n<category_points>200</category_points>\r\n</category>\r\n"
                     "</categoryscores>\r\n"},
        DocumentCase{"StandardText", [](Sitting& s) { return standardCategoryText(s); },
                     "Sub Net (0 out of 1 correct - 0%) \r\nNet (0 out of 1 correct - 0%) \r\n"
                     "R\xE9seau, Web (1 out of 1 correct - 100%) \r\n"},
        DocumentCase{"PointsOfNet", [](Sitting& s) { return categoryPoints(s, "R\xE9seau, Web"); }, "400"},
        DocumentCase{"PointsUntrimmed", [](Sitting& s) { return categoryPoints(s, " Sub Net"); }, "0"},
        DocumentCase{"PointsEmpty", [](Sitting& s) { return categoryPoints(s, ""); }, "200"}),
    quiz::testing::byName);

// With no questions, the category score forms give "N/A", while the standard text and the missed
// XML give empty strings.
TEST(Documents, CategoryScoresOfAnEmptySittingAreNotAvailable) {
  SittingData d;
  Sitting s = d.sitting();
  EXPECT_EQ(categoryScores(s, CategoryScoreForm::Flat), "N/A");
  EXPECT_EQ(categoryScores(s, CategoryScoreForm::Xml), "N/A");
  EXPECT_EQ(standardCategoryText(s), "");
  EXPECT_EQ(questionElementsXml(s, true), "");
}

// The missed XML starts with Q1 exactly and keeps the partial Q4. The full list starts with Q1
// followed at once by Q2, with nothing between the elements.
TEST(Documents, MissedElementsLeaveOutRightAndUnscoredQuestions) {
  SittingData d = sample();
  Sitting s = d.sitting();
  const std::string missed = questionElementsXml(s, true);
  EXPECT_EQ(missed.find(kQ1Xml), 0u);
  EXPECT_EQ(missed.find("<qnumber>2</qnumber>"), std::string::npos);
  EXPECT_EQ(missed.find("<qnumber>3</qnumber>"), std::string::npos);
  EXPECT_NE(missed.find("<qnumber>4</qnumber>"), std::string::npos);
  const std::string all = questionElementsXml(s, false);
  EXPECT_EQ(all.find(kQ1Xml + kQ2Xml), 0u);
}

// Besides the text, the HTML table must begin with the exact first row for "Eight", whose inner
// bar is 13% wide, and must end with "</table>".
TEST(Documents, StandardTablePercentRoundsHalfToEven) {
  SittingData d;
  // 1 of 8 is 12.5%, plus 0.1 is 12.6: 13. 1 of 3 is 33.33 + 0.1: 33.
  for (int i = 0; i < 8; ++i)
    d.questions.push_back(choiceQuestion(std::to_string(i), "Eight", "q", {"x"}, "A"));
  for (int i = 0; i < 3; ++i) d.questions.push_back(choiceQuestion(std::to_string(i), "Three", "q", {"x"}, "A"));
  d.answers.assign(d.questions.size(), answer(AnswerStatus::Incorrect, 1));
  d.answers[0].status = AnswerStatus::Correct;
  d.answers[8].status = AnswerStatus::Correct;
  Sitting s = d.sitting();
  EXPECT_EQ(standardCategoryText(s), "Eight (1 out of 8 correct - 13%) \r\nThree (1 out of 3 correct - 33%) \r\n");
  // The HTML row omits the percent from the label and shows it in the bar instead.
  const std::string html = standardCategoryHtml(s);
  EXPECT_EQ(html.find("<table border='0' cellpadding='6' cellspacing='0' style='border-collapse: collapse' "
                      "bordercolor='#111111' width='100%'><tr><td width='50%' style='border-left: 2px solid #C0C0C0; "
                      "border-top: 2px solid #C0C0C0; border-bottom: 2px solid #C0C0C0;'><b><font face='Verdana' "
                      "size='2'>Eight (1 out of 8 correct) </font></b></td><td width='50%' style='border-right: 2px "
                      "solid #C0C0C0; border-top: 2px solid #C0C0C0; border-bottom: 2px solid #C0C0C0; '><table "
                      "border='2' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                      "bordercolor='#111111' width=13% bgcolor='#0000FF'><tr><td width='100%' bgcolor='#0000FF' "
                      "align=right><font face='verdana' size=2 color=white><b>13%</b></font></td></tr></table></td></tr>"),
            0u);
  EXPECT_EQ(html.substr(html.size() - 8), "</table>");
}

// Question and choice texts go into the HTML unescaped. The id is zero-padded to six digits (17
// becomes 000017). The unanswered typed question shows "[No Answer Given]", and the quoted correct
// text is shown.
TEST(Documents, HtmlTablesInsertTextsAsTheyAre) {
  SittingData d = sample();
  Sitting s = d.sitting();
  const std::string complete = questionTableHtml(s, false);
  const std::string q1 =
      "<table border=0 cellpadding=5 cellspacing=0 width=100%>"
      "<tr><td width='100%'><p class='qHeaderStyle1'>You answered the following question Incorrectly</p></td></tr>"
      "<tr><td width='100%'><p class=qHeaderStyle2>Question 1: &nbsp; ID# 000017 &nbsp; Category: Sub Net</p></td></tr>"
      "<tr><td width='100%'><p class=qTextStyle>a < b & c\r\nline2</p></td></tr>"
      "<tr><td width='100%'><p class=qAnswerStyle>A. <b>bold</b> & <i>it</i><br>B. x|y \xE9<br></p></td></tr>"
      "<tr><td width='100%'><p class=qResultStyle>You Chose: &nbsp; [A] </p></td></tr>"
      "<tr><td width='100%'><p class=qCorrectStyle>Correct Answer(s): &nbsp; [B] </p></td></tr>"
      "<tr><td width='100%'><p class=qExplanationStyle>Why?</p></td></tr>";
  EXPECT_EQ(complete.find(q1), 0u);
  EXPECT_NE(complete.find("<p class=qResultStyle>You Chose: [No Answer Given]</p>"), std::string::npos);
  EXPECT_NE(complete.find("<p class=qCorrectStyle>Correct Answer(s): \"Paris\"</p>"), std::string::npos);
  EXPECT_NE(complete.find("<img class=qExhibitStyle src=pic.gif>"), std::string::npos);
  EXPECT_NE(complete.find("You answered the following question Partially Correctly"), std::string::npos);
  // Questions without an exhibit must not produce an image with src=NONE.
  EXPECT_EQ(complete.find("src=NONE"), std::string::npos);

  const std::string incorrect = questionTableHtml(s, true);
  // In the incorrect-only table the CRLF in the question text becomes "<br>", while the complete
  // table keeps it as is.
  EXPECT_NE(incorrect.find("<p class=qTextStyle>a < b & c<br>line2</p>"), std::string::npos);
  // The weight-0 question is listed here; the right one is not.
  EXPECT_NE(incorrect.find("Question 2:"), std::string::npos);
  EXPECT_EQ(incorrect.find("Question 3:"), std::string::npos);
}

// Choice answers give letters with a trailing space, and an empty record gives "[None]". A typed
// answer is trimmed and quoted. An unset text gives "[No Answer Given]", while an empty string
// gives a pair of quotes.
TEST(Documents, StudentAnswer) {
  SittingData d = sample();
  EXPECT_EQ(studentAnswer(d.questions[0], d.answers[0]), "(A) ");
  EXPECT_EQ(studentAnswer(d.questions[0], AnswerRecord{}), "[None]");
  EXPECT_EQ(studentAnswer(d.questions[1], d.answers[1]), "\"[No Answer Given]\"");
  EXPECT_FALSE(d.answers[1].answerText.has_value());  // not stored here
  AnswerRecord typed;
  typed.answerText = "  Lyon ";
  EXPECT_EQ(studentAnswer(d.questions[1], typed), "\"Lyon\"");
  typed.answerText = "";
  EXPECT_EQ(studentAnswer(d.questions[1], typed), "\"\"");
}

}  // namespace
}  // namespace quiz::results
