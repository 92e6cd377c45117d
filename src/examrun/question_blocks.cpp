#include "examrun/question_blocks.h"

#include "common/vbtext.h"

namespace quiz {

namespace {

void showOptions(script::ScriptEngine& engine, DisplayBlockWindow& window, const DisplayBlockContext& context,
                 const std::string& argument) {
  const std::vector<std::string> items = parseShowOption(engine.evaluateText(argument));
  // Each showoption fills the panel afresh: captions of an earlier one in the same block would
  // otherwise take the places of this one's items when they are closed up after the shuffle.
  const OptionPanelFill fill = fillOptionPanel({}, items, context.shuffleOptions, context.displaySlots, context.choiceA);
  window.showOptionPanel(fill);
  if (!context.shuffleOptions) return;
  // Scripts that press the option holding choice A follow it to its shuffled place.
  const std::string script = window.questionScript();
  const std::string rewritten = rewriteOptionReference(script, fill.oldReference, fill.newReference);
  if (rewritten != script) window.storeQuestionScript(rewritten);
}

}  // namespace

void runDisplayBlock(script::ScriptEngine& engine, DisplayBlockWindow& window, const DisplayBlockContext& context) {
  window.resetDisplayRequests();
  const script::QuestionLineHook onLine = [&](const std::string& line, const std::string&) {
    const DirectiveLine d = readDirective(line);
    switch (d.kind) {
      case DisplayDirective::None: return;
      case DisplayDirective::InlineImage:
        // A picture that is not there is reported with its line (never while only scanning) and
        // left out of the drawing.
        if (!engine.host().exists(engine.resolvePath(d.argument))) {
          if (!context.rerendering)
            engine.reportProblem("The inline image \"" + d.argument + "\" cannot be found.");
          return;
        }
        window.addInlineImage(d.argument);
        return;
      case DisplayDirective::ShowButton: window.requestExhibitButton(d.argument); return;
      case DisplayDirective::ShowList: window.addToPickList(parseShowList(engine.evaluateText(d.argument))); return;
      case DisplayDirective::ShowOption: showOptions(engine, window, context, d.argument); return;
    }
  };
  if (context.rerendering) {
    engine.scanQuestionBlock("ondisplay", onLine);
    return;
  }
  script::QuestionBlockOptions options;
  options.onLine = onLine;
  engine.runQuestionBlock("ondisplay", options);
}

ViewStepOutcome runViewStep(script::ScriptEngine& engine, ViewStepWindow& window, const ViewStepState& state) {
  ViewStepOutcome outcome;
  if (state.displaySource == "MAIN") return outcome;
  auto showWithFocus = [&] {
    window.showTypedAnswer();
    if (window.typedAnswerVisible()) window.focusTypedAnswer();
  };
  if (!state.running || vb::trim(engine.host().questionScriptText()).empty()) {
    if (window.typedAnswerWanted()) showWithFocus();
    window.clearTypedAnswerWanted();
    return outcome;
  }
  if (state.rerendering) return outcome;

  const script::QuestionLineHook onLine = [&](const std::string&, const std::string& lowered) {
    if (lowered == "answerbox off" && window.typedAnswerWanted()) {
      window.hideTypedAnswer();
      outcome.answerBoxSwitchedOff = true;
    } else if (lowered == "answerbox on" && window.typedAnswerWanted()) {
      window.showTypedAnswer();
    } else if (lowered == "scrollbar on") {
      window.forceScrollBar();
      engine.ignoreProblemsInBlock();
    }
  };
  script::QuestionBlockOptions options;
  options.allowsNavigation = true;
  options.navigateHost = false;
  options.onLine = onLine;
  outcome.navigated = engine.runQuestionBlock("onview", options).navigated;

  if (window.typedAnswerWanted() && !outcome.answerBoxSwitchedOff) showWithFocus();
  if (outcome.navigated != script::Navigation::None) window.navigate(outcome.navigated);
  return outcome;
}

}  // namespace quiz
