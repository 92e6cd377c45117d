// Any text as a question's display block and view block: the directives are read, expanded and
// turned into pick lists and (shuffled) option panels; a shuffled panel of items that are not
// empty must hold every item in its first places.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/host.h"
#include "examrun/question_blocks.h"
#include "script/script_engine.h"
#include "script_fuzz_host.h"

namespace {

// Stands in for both windows: it ignores display requests, keeps the question script it is handed
// so later steps read back what was stored, and keeps the captions of the last option panel,
// trapping when a panel's shown count is negative or above kOptionButtons.
class NullWindow : public quiz::DisplayBlockWindow, public quiz::ViewStepWindow {
 public:
  std::string script;
  std::array<std::string, quiz::kOptionButtons> captions{};
  void resetDisplayRequests() override {}
  void addInlineImage(const std::string&) override {}
  void requestExhibitButton(const std::string&) override {}
  void addToPickList(const quiz::PickListFill&) override {}
  void showOptionPanel(const quiz::OptionPanelFill& fill) override {
    if (fill.shown < 0 || fill.shown > quiz::kOptionButtons) __builtin_trap();
    captions = fill.captions;
  }
  std::string questionScript() override { return script; }
  void storeQuestionScript(const std::string& s) override { script = s; }
  bool typedAnswerWanted() override { return true; }
  void clearTypedAnswerWanted() override {}
  void showTypedAnswer() override {}
  void hideTypedAnswer() override {}
  bool typedAnswerVisible() override { return true; }
  void focusTypedAnswer() override {}
  void forceScrollBar() override {}
  void navigate(quiz::script::Navigation) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  quiz::fuzzing::MemoryHost host;
  // The same input fills both the ondisplay and the onview block, so one input drives the display
  // block and the view step.
  host.questionScript = "ondisplay\r\n" + input + "\r\nend ondisplay\r\nonview\r\n" + input + "\r\nend onview\r\n";
  quiz::script::ScriptEngine engine(host);
  engine.setTestFolder("/test/");
  engine.setStepLimit(2000);
  NullWindow window;
  // The window starts with the same script as the host, as the blocks may read and store it
  // through either.
  window.script = host.questionScript;
  quiz::DisplayBlockContext context;
  context.shuffleOptions = size % 2 == 0;
  // Each of the slots 0 to 9 appears once here, in a fixed order.
  context.displaySlots = {0, 4, 9, 1, 7, 2, 8, 3, 6, 5};
  // The first size % 7 characters become the first choice: a 10-byte input gives 3 characters.
  context.choiceA = input.substr(0, size % 7);
  // A script that ends the program throws ProgramEnded, which ends this part of the run without a
  // failure.
  try {
    quiz::runDisplayBlock(engine, window, context);
    // The second run, marked as a rerendering, sees the state the first run left behind.
    context.rerendering = true;
    quiz::runDisplayBlock(engine, window, context);
    quiz::runViewStep(engine, window, {"cmdNext", true, false});
  } catch (const quiz::ProgramEnded&) {
  }

  const std::vector<std::string> items = quiz::parseShowOption(input);
  const quiz::OptionPanelFill fill = quiz::fillOptionPanel({}, items, true, context.displaySlots, "");
  // An item counts as filled when it holds a character other than a space; only when every item is
  // filled must each item appear among the first fill.shown captions.
  const bool allFilled = std::all_of(items.begin(), items.end(), [](const std::string& s) {
    return s.find_first_not_of(' ') != std::string::npos;
  });
  if (allFilled)
    for (const std::string& item : items)
      if (std::find(fill.captions.begin(), fill.captions.begin() + fill.shown, item) ==
          fill.captions.begin() + fill.shown)
        __builtin_trap();
  (void)quiz::parseShowList(input);
  return 0;
}
