#pragma once
// What script commands change about the question display for the rest of the sitting.
#include <string>

namespace quiz {

// The question display settings that script commands set for the rest of the sitting; 0 or ""
// means "not set".
struct QuestionDisplaySettings {
  std::string fontName;
  int fontSize = 0;
  std::string fontBold;   // a number text; "" = the header's flag
  std::string fontColor;  // "r,g,b"
  int marginTop = 0;
  int marginLeft = 0;   // 0 = 100
  int marginRight = 0;  // 0 = 400
  std::string answerFontName;
  int answerFontSize = 0;
  std::string answerFontBold;
  std::string answerFontColor;
  int answerMarginLeft = 0;   // 0 = 100
  int answerMarginRight = 0;  // 0 = 400
  std::string prefix;         // "" = number and ". "; "none" = no prefix (already expanded)
};

}  // namespace quiz
