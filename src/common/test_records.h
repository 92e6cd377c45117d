#pragma once
// The test header and the question record with their members deciphered, and their conversion
// to and from the bytes of Test.dat and qzqd.dat.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/colour.h"

namespace quiz {

// A colour of the header as stored: three 16-bit numbers. A made-up or damaged file can hold any
// of them, so they stay as read (and are written back so); rgb() is the colour they show.
struct HeaderColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const HeaderColour&) const = default;
  // Each component outside 0 to 255 taken to the nearer end.
  Rgb rgb() const { return {clampedComponent(red), clampedComponent(green), clampedComponent(blue)}; }
};

struct AppearanceBlock {
  std::string title;
  HeaderColour background;
  std::string tilePicture;  // extension of "tileimage.<ext>", "NON" for none
  std::string logoPicture;  // extension of "logo.<ext>", "NON" for none
  std::string logoTop;
  std::string logoLeft;
  HeaderColour mainBackground;
  HeaderColour questionTextColour;
  std::string questionFont;
  std::string questionFontFlag;
  HeaderColour titleBarColour;
  HeaderColour titleTextColour;
};

// Every member the programs read, deciphered. Reserved members stay in raw, untouched.
struct TestHeader {
  std::string raw;  // the record's bytes as read; members are written over it
  std::string createdTime, description, deliveryMode, totalPoints, createdDate, modifiedDate,
      applicationTitle, passingScore, helpText, rulesScript, rulesMode, presetRule, timeLimit,
      reserved25, showScoreReport, allowBack, allowMarking, printAllowed, askCount, allowEnd,
      showScore, showAnswers, bestNPrompt, correctMessage, correctFeedbackOption, correctSound,
      incorrectMessage, incorrectFeedbackOption, incorrectSound, shuffleQuestions, questionCount;
  AppearanceBlock appearance;

  bool isNetwork() const { return deliveryMode == "NETWORK"; }
  bool isEnterprise() const { return deliveryMode == "ENTERPRISE"; }

  // A header as the authoring tool makes a new test (dates given by the caller).
  static TestHeader makeNew(const std::string& today);
};

struct QuestionRecord {
  std::string raw;  // the record's bytes as read; members are written over it
  std::string id, kind;
  std::array<std::string, 8> correct;  // "1" marks a correct option
  std::string shuffle, weight, exhibit, lastCorrect, category, partialCredit;
  std::array<std::string, 8> options;
  std::string text, explanation, script;
};

TestHeader decodeHeader(std::string_view record);
QuestionRecord decodeQuestion(std::string_view record);
// The same members without the record's bytes (raw stays empty), for readers that never write the
// question back: a large sitting's report reads every question.
QuestionRecord decodeQuestionMembers(std::string_view record);

// The record bytes with every member enciphered into its field. When a member does not fit,
// nullopt, and error names the member and its limit.
std::optional<std::string> encodeHeader(const TestHeader& header, std::string* error = nullptr);
std::optional<std::string> encodeQuestion(const QuestionRecord& question, std::string* error = nullptr);

// The longest plain text that fits an enciphered field of the given width.
constexpr size_t plainCapacity(size_t fieldWidth) { return fieldWidth > 3 ? fieldWidth - 3 : 0; }

// Visits every enciphered text member of a record type with its name and field, so that tools can
// list, check and convert them without repeating the layout.
template <typename Visitor>
void forEachHeaderText(TestHeader& h, Visitor&& visit);
template <typename Visitor>
void forEachQuestionText(QuestionRecord& q, Visitor&& visit);

}  // namespace quiz

#include "common/test_records_fields.h"
