#pragma once
// Drawing one question into the session window's question area: the question text and the
// choices word-wrapped on a drawing surface (twips), and where each answer control goes.
// The window places its real controls at the positions this returns.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/test_records.h"
#include "session/question_display_settings.h"
#include "textview/drawing_surface.h"

namespace quiz {

struct QuestionDrawInput {
  int number = 1;  // n
  int count = 1;   // N
  const QuestionRecord* question = nullptr;
  std::string resolvedText;  // the question text with its file and blank forms resolved
  const TestHeader* header = nullptr;
  int textSize = 10;  // the text-size control
  bool exhibitFileExists = false;
  bool showButtonRequested = false;
  std::string showButtonCaption;  // "" = "Show Exhibit"
  // Sizes of the controls placed on the surface, twips.
  double viewportHeight = 6000;
  double exhibitButtonHeight = 375;
  double pickListHeight = 315;
  bool pickListHasItems = false;
  bool optionPanelVisible = false;
  double optionPanelHeight = 0;
  // Pictures named by the question's display block, painted at their own size.
  std::vector<const textview::Picture*> inlineImages;
};

struct QuestionLayout {
  std::string prompt;     // lblQuestionPrompt
  std::string objective;  // lblObjective
  std::string counter;    // lblQCounter: "3 of 10"
  std::string pointsText, weightText, checksumText;  // Label1, Label2, txtQChecksum
  int requiredSelections = 0;
  bool explanationVisible = false;
  bool exhibitVisible = false;
  std::string exhibitCaption;
  double exhibitX = 0, exhibitY = 0;
  double answerLeft = 100;
  std::array<std::optional<double>, 8> boxTop{};  // tick boxes A..H; empty = hidden
  // What each shown choice reads and where its text ends (twips); the height of a line of the
  // choices' font, so that a box can stand level with its choice's first line.
  std::array<std::string, 8> choiceText{};
  std::array<double, 8> choiceTop{}, choiceBottom{};
  double choiceLineHeight = 0;
  double choiceLineMiddle = 0;  // the middle of the capitals below a line's top
  double choiceRight = 0;  // the right edge of the choices' text
  // The question as drawn (prefix included, equation markers removed) and its extent.
  std::string questionText;
  double questionTop = 0, questionBottom = 0;
  bool typedAnswer = false;
  double answerBoxX = 0, answerBoxY = 0;
  std::optional<double> pickListTop;
  std::optional<double> optionPanelTop;
  std::vector<double> inlineImageTops;
  double surfaceHeight = 0;
  bool scrollVisible = false;
  int scrollMax = 0;
  double scale = 1;
  int largeChange = 0;
  int answerFontSize = 10;  // the font size of the typed-answer box
};

// The question scroll bar for a question area of this height (twips): the range ends at the
// area's height; beyond 32700 the bar keeps 32700 steps and scales them.
struct ScrollSetting {
  double areaHeight = 0;
  int maximum = 0;
  double scale = 1;
  int largeChange = 0;
};
ScrollSetting scrollSetting(double areaHeight, double viewportHeight);
// The view step's "scrollbar on": the area grows to five viewport heights and the bar is set for it.
ScrollSetting forcedScrollSetting(double viewportHeight);

// "r,g,b" texts of the display settings.
using textview::parseColourTriple;

// Draws the question on a cleared surface and says where its controls go. settings may change:
// an equation clears the answer font size setting, as it always has.
QuestionLayout drawQuestionOn(textview::DrawingSurface& surface, const QuestionDrawInput& input,
                              QuestionDisplaySettings& settings, const std::string& pointsText);

}  // namespace quiz
