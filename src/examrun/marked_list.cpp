/*
 * Supplies the instruction texts of the marked-questions list for its End Test and Review forms,
 * and maps a row's text back to the question it shows.
 */
#include "examrun/marked_list.h"

#include "common/vbtext.h"

namespace quiz {

MarkedListTexts markedListTexts(MarkedListForm form) {
  MarkedListTexts t;
  if (form == MarkedListForm::EndTest) {
    t.instructionLabel = 2;
    t.instruction =
        "To review a question, double-click the question, or click the question, then click the \"Review\" "
        "button. To end the test without reviewing, click the \"End Test\" button.";
    t.cancelVisible = false;
  } else {
    t.instructionLabel = 3;
    t.instruction =
        "To review a question, double-click the question, or click the question, then click the \"Review\" "
        "button. Click \"Cancel\" to exit the review process.";
    t.cancelVisible = true;
  }
  return t;
}

int reviewTargetOfRow(std::string_view rowText) {
  // Stored in a 16-bit question number (rounded as such); anything outside means "none".
  const double n = vb::roundHalfEven(vb::val(vb::mid(rowText, 10)));
  // The negated test also turns a NaN into 0.
  if (!(n >= 0 && n <= 32767)) return 0;
  return static_cast<int>(n);
}

int rowOfQuestion(const std::vector<MarkedRow>& rows, int question) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (reviewTargetOfRow(rows[i].label) == question) return static_cast<int>(i);
  return -1;
}

}  // namespace quiz
