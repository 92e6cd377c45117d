/*
 * Builds the question count window's message texts, its list of choices and the answer string it
 * returns.
 */
#include "delivery/question_count.h"

#include "common/vbtext.h"

namespace quiz {

std::string questionCountMessage(int available) {
  return "This test has a total of " + std::to_string(available) + " questions available. " +
         "Please select from the selector box how many of these " +
         "questions you would like to take during this session.";
}

std::string flashcardCountMessage(int available) {
  return "There are a total of " + std::to_string(available) + " flashcards available. " +
         "Please select from the box below how many of these " +
         "flashcards you would like to view during this session.";
}

std::vector<std::string> questionCountChoices(int available) {
  std::vector<std::string> choices{"All"};
  // For 3 available the choices are "All", " 1", " 2", " 3". For 0 or fewer, only "All".
  for (int n = 1; n <= available; ++n) choices.push_back(" " + std::to_string(n));
  return choices;
}

std::string questionCountResult(const std::string& choice, int available) {
  // Only "All" is trimmed and converted to the number. Any other choice is returned untrimmed,
  // such as " 5".
  if (vb::ucase(vb::trim(choice)) == "ALL") return std::to_string(available);
  return choice;
}

}  // namespace quiz
