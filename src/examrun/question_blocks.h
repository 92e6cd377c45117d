#pragma once
// The question's own blocks that shape its display: ondisplay, run at the start of each drawing
// (its directives add inline images, the exhibit button, a pick list and an option panel as the
// runner reaches them), and the view step after the question is drawn and its answer restored
// (onview: "answerbox off"/"answerbox on", "scrollbar on", moving on by itself). The main window
// answers the two small interfaces below; tests answer them with recording fakes.
#include <array>
#include <string>

#include "session/display_directives.h"
#include "script/script_engine.h"

namespace quiz {

class DisplayBlockWindow {
 public:
  virtual ~DisplayBlockWindow() = default;
  // A drawing starts: no inline images, the exhibit button not asked for, its caption "Show Exhibit".
  virtual void resetDisplayRequests() = 0;
  virtual void addInlineImage(const std::string& file) = 0;
  virtual void requestExhibitButton(const std::string& caption) = 0;
  // cmbList takes the width and gets the items added.
  virtual void addToPickList(const PickListFill& fill) = 0;
  // The option panel shows a new fill (styled, opt(0) .. opt(shown - 1) visible).
  virtual void showOptionPanel(const OptionPanelFill& fill) = 0;
  // The current question's script in memory (the question file is never written here).
  virtual std::string questionScript() = 0;
  virtual void storeQuestionScript(const std::string& script) = 0;
};

struct DisplayBlockContext {
  bool rerendering = false;     // redrawn for a resize or a text-size change: scan, run nothing
  bool shuffleOptions = false;  // the multi-option shuffle mode is "on"
  DisplaySlots displaySlots{};
  std::string choiceA;          // the current question's choice A
};

// The ondisplay block of the current question.
void runDisplayBlock(script::ScriptEngine& engine, DisplayBlockWindow& window, const DisplayBlockContext& context);

class ViewStepWindow {
 public:
  virtual ~ViewStepWindow() = default;
  // The drawing marked the typed-answer box as wanted (a typed-answer question).
  virtual bool typedAnswerWanted() = 0;
  virtual void clearTypedAnswerWanted() = 0;
  virtual void showTypedAnswer() = 0;
  virtual void hideTypedAnswer() = 0;
  virtual bool typedAnswerVisible() = 0;
  virtual void focusTypedAnswer() = 0;
  // "scrollbar on": the question area grows and the scroll bar is shown (forcedScrollSetting).
  virtual void forceScrollBar() = 0;
  // The main window's Next or Back, after the block.
  virtual void navigate(script::Navigation direction) = 0;
};

struct ViewStepState {
  std::string displaySource;  // gDispSource
  bool running = false;       // the sitting has finished loading
  bool rerendering = false;
};

struct ViewStepOutcome {
  bool answerBoxSwitchedOff = false;
  script::Navigation navigated = script::Navigation::None;
};

// The view step of the current question.
ViewStepOutcome runViewStep(script::ScriptEngine& engine, ViewStepWindow& window, const ViewStepState& state);

}  // namespace quiz
