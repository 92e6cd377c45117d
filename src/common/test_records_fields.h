/*
 * Lists each enciphered text member of the header and of the question record as a triple: a
 * snake_case name, its field in the record layout, and the member. Each triple is passed to the
 * visitor in a fixed order, and decoding, encoding and tools all go through these lists. So a
 * member added here is read, written and named everywhere at once, and errors and listings follow
 * this order. Appearance text fields are taken through l::inHeader. The colour members are listed
 * apart, by byte offset, because they are stored as numbers, not as enciphered text.
 */
#pragma once
// Member tables of the two records: (name, field, member). Included by test_records.h.
#include <string>

#include "common/record_layouts.h"

namespace quiz {

// Header visitor: the header's own text members first, the appearance block's text members last.
template <typename Visitor>
void forEachHeaderText(TestHeader& h, Visitor&& visit) {
  namespace l = layout::header;
  namespace a = layout::header::appearance;
  visit("created_time", l::kCreatedTime, h.createdTime);
  visit("description", l::kDescription, h.description);
  visit("delivery_mode", l::kDeliveryMode, h.deliveryMode);
  visit("total_points", l::kTotalPoints, h.totalPoints);
  visit("created_date", l::kCreatedDate, h.createdDate);
  visit("modified_date", l::kModifiedDate, h.modifiedDate);
  visit("application_title", l::kApplicationTitle, h.applicationTitle);
  visit("passing_score", l::kPassingScore, h.passingScore);
  visit("help_text", l::kHelpText, h.helpText);
  visit("rules_script", l::kRulesScript, h.rulesScript);
  visit("rules_mode", l::kRulesMode, h.rulesMode);
  visit("preset_rule", l::kPresetRule, h.presetRule);
  visit("time_limit", l::kTimeLimit, h.timeLimit);
  visit("reserved_25", l::kReserved25, h.reserved25);
  visit("show_score_report", l::kShowScoreReport, h.showScoreReport);
  visit("allow_back", l::kAllowBack, h.allowBack);
  visit("allow_marking", l::kAllowMarking, h.allowMarking);
  visit("print_allowed", l::kPrintAllowed, h.printAllowed);
  visit("ask_count", l::kAskCount, h.askCount);
  visit("allow_end", l::kAllowEnd, h.allowEnd);
  visit("show_score", l::kShowScore, h.showScore);
  visit("show_answers", l::kShowAnswers, h.showAnswers);
  visit("best_n_prompt", l::kBestNPrompt, h.bestNPrompt);
  visit("correct_message", l::kCorrectMessage, h.correctMessage);
  visit("correct_feedback_option", l::kCorrectFeedbackOption, h.correctFeedbackOption);
  visit("correct_sound", l::kCorrectSound, h.correctSound);
  visit("incorrect_message", l::kIncorrectMessage, h.incorrectMessage);
  visit("incorrect_feedback_option", l::kIncorrectFeedbackOption, h.incorrectFeedbackOption);
  visit("incorrect_sound", l::kIncorrectSound, h.incorrectSound);
  visit("shuffle_questions", l::kShuffleQuestions, h.shuffleQuestions);
  visit("question_count", l::kQuestionCount, h.questionCount);
  // The appearance fields are defined within the appearance block and passed through l::inHeader,
  // unlike the header's own fields above.
  visit("title", l::inHeader(a::kTitle), h.appearance.title);
  visit("tile_picture", l::inHeader(a::kTilePicture), h.appearance.tilePicture);
  visit("logo_picture", l::inHeader(a::kLogoPicture), h.appearance.logoPicture);
  visit("logo_top", l::inHeader(a::kLogoTop), h.appearance.logoTop);
  visit("logo_left", l::inHeader(a::kLogoLeft), h.appearance.logoLeft);
  visit("question_font", l::inHeader(a::kQuestionFont), h.appearance.questionFont);
  visit("question_font_flag", l::inHeader(a::kQuestionFontFlag), h.appearance.questionFontFlag);
}

// The colour members of the appearance block: (name, offset in the header record, member).
template <typename Visitor>
void forEachHeaderColour(TestHeader& h, Visitor&& visit) {
  namespace l = layout::header;
  namespace a = layout::header::appearance;
  // Each offset is the appearance block's start plus the colour's place in it, counted from the
  // start of the header record.
  visit("background_colour", l::kAppearance + a::kBackgroundColour, h.appearance.background);
  visit("main_background_colour", l::kAppearance + a::kMainBackgroundColour, h.appearance.mainBackground);
  visit("question_text_colour", l::kAppearance + a::kQuestionTextColour, h.appearance.questionTextColour);
  visit("title_bar_colour", l::kAppearance + a::kTitleBarColour, h.appearance.titleBarColour);
  visit("title_text_colour", l::kAppearance + a::kTitleTextColour, h.appearance.titleTextColour);
}

// Question visitor: every enciphered member, with the eight correct flags and eight options
// expanded into one visit each.
template <typename Visitor>
void forEachQuestionText(QuestionRecord& q, Visitor&& visit) {
  namespace l = layout::question;
  // Index i pairs kCorrect.at(i) or kOption.at(i) with member i and letter i; for example, i = 2
  // gives "correct_c" and "option_c".
  static const char* const kLetters[8] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  visit("id", l::kId, q.id);
  visit("kind", l::kKind, q.kind);
  for (size_t i = 0; i < 8; ++i) visit(std::string("correct_") + kLetters[i], l::kCorrect.at(i), q.correct[i]);
  visit("shuffle", l::kShuffle, q.shuffle);
  visit("weight", l::kWeight, q.weight);
  visit("exhibit", l::kExhibit, q.exhibit);
  visit("last_correct", l::kLastCorrect, q.lastCorrect);
  visit("category", l::kCategory, q.category);
  visit("partial_credit", l::kPartialCredit, q.partialCredit);
  for (size_t i = 0; i < 8; ++i) visit(std::string("option_") + kLetters[i], l::kOption.at(i), q.options[i]);
  visit("text", l::kText, q.text);
  visit("explanation", l::kExplanation, q.explanation);
  visit("script", l::kScript, q.script);
}

}  // namespace quiz
