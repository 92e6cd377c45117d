/*
 * Joins one ScriptEngine, driven through an ExamrunScriptHost, to the preparation, the main window
 * and the report. The constructor registers global hooks that capture this (window blocks, report
 * hooks, the appearance hook and the default dialog title), and the destructor clears every one.
 * load() must run before the appearance keys mean anything: it fills lines_ and keyLines_ from the
 * runtime script. Until windowOpened sets window_, the main-window calls do nothing or return
 * early. Block results come back through the engine's flags, which are read or cleared after each
 * run.
 */
#include "examrun/ui/script_bridge.h"

#include <utility>

#include "common/vbtext.h"
#include "examrun/ui/appearance_qt.h"
#include "script/appearance_keys.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/window_blocks.h"

namespace quiz::ui {

namespace {

// Question-script blocks that may move to the next or previous question.
bool allowsNavigation(const std::string& header) {
  // Trimmed and lowercased before comparing, so " OnClickOption" counts.
  const std::string h = vb::lcase(vb::trim(header));
  return h == "onbuttonpress" || h == "onclickoption" || h == "onclicklist";
}

}  // namespace

// host_ is declared before engine_, so it is built first and gets the engine pointer only after
// engine_ exists.
ExamrunScript::ExamrunScript(TestData& data, Prompts& prompts, Platform& platform)
    : data_(data), host_(data, prompts, platform), engine_(host_) {
  host_.setEngine(&engine_);
  // The callback reads the flag each time it is asked, not once here, so it follows later script
  // changes.
  setWindowBlocks(&engine_, [this] { return engine_.flags().defaultResponseSuppressed; });
  results::setReportScriptHooks(this);
  // Every styled window takes the initialize keys when it loads; captions are substituted then.
  const script::EvaluateFn evaluate = [this](std::string_view text) { return engine_.evaluateText(text); };
  // Reads keyLines_ at each window load; before load() the list is empty, so no keys apply.
  setAppearanceHook([this, evaluate](QWidget* window, const std::string& prefix) {
    applyAppearanceSettings(window, prefix, script::appearanceSettings(keyLines_, prefix, evaluate));
  });
  dialogSettings().defaultTitle = [this, evaluate] { return script::defaultDialogTitle(keyLines_, evaluate); };
}

// Each hook captures this, so each one is cleared before the members go away; otherwise a later
// call would reach a destroyed object.
ExamrunScript::~ExamrunScript() {
  setWindowBlocks(nullptr);
  results::setReportScriptHooks(nullptr);
  setAppearanceHook(nullptr);
  dialogSettings().defaultTitle = nullptr;
}

// ---- the preparation ------------------------------------------------------------------------------

std::vector<std::string> ExamrunScript::load() {
  // The test folder is set before loading.
  engine_.setTestFolder(data_.testFolder());
  // Ends the program with "Script Problem" when the script does not belong to this test.
  engine_.loadRuntimeScript(data_.header().appearance.title);
  const script::LineTable& table = engine_.runtimeScript();
  lines_.clear();
  lines_.reserve(static_cast<size_t>(table.count()));
  for (int i = 1; i <= table.count(); ++i) lines_.push_back(table.line(i));
  keyLines_ = script::initializeKeyLines(table);
  appearanceChanged();  // a prompt shown before the script was read takes its keys at its next showing
  return lines_;
}

void ExamrunScript::runPresets() { engine_.presetVariables(); }

void ExamrunScript::runOnStart(PreparationState& state) {
  // The question index is set before onstart runs.
  engine_.setQuestionIndex(state.scriptQuestionIndex);
  engine_.runBlock("onstart");
  const script::BlockFlags& f = engine_.flags();
  // These flags can only turn 3D style on and the background off; captions are copied even when
  // empty.
  if (f.style3d) state.style3d = true;
  if (f.backgroundOff) state.background = false;
  state.correctCaption = f.correctCaption;
  state.incorrectCaption = f.incorrectCaption;
  state.instructionsCaption = f.instructionsCaption;
}

void ExamrunScript::runLoadBlock() { engine_.runWindowBlock("bg", "load"); }

// ---- the main window ---------------------------------------------------------------------------------

void ExamrunScript::windowOpened(frmMain& window) {
  // From here on the main-window calls below take effect.
  window_ = &window;
  host_.setMainWindow(&window);
  const script::BlockFlags& f = engine_.flags();
  window.setFeedbackTitles(f.correctCaption, f.incorrectCaption, f.instructionsCaption);
  // Network tests give the session the signed-in student's name and password.
  if (data_.header().isNetwork()) {
    window.session().setNetworkStudent(host_.signedInName(),
                                       host_.sessionText(script::SessionText::StudentPassword));
  }
}

// The block runs even without a window; only the caption handoff needs one.
void ExamrunScript::runBlock(const std::string& header) {
  engine_.runBlock(header);
  if (!window_) return;
  script::BlockFlags& f = engine_.flags();
  const std::string h = vb::lcase(vb::trim(header));
  if (h == "onshowexplanation" && !f.explanationCaption.empty())
    window_->setPendingExplanationCaption(std::exchange(f.explanationCaption, std::string()));
  if (h == "onshowexhibit" && !f.exhibitButtonCaption.empty())
    window_->setPendingExhibitCaption(std::exchange(f.exhibitButtonCaption, std::string()));
}

bool ExamrunScript::runQuestionBlock(const std::string& header) {
  // Only the three headers in allowsNavigation may move to another question; the result reports
  // the block turning off the default response.
  return engine_.runQuestionBlock(header, allowsNavigation(header)).defaultResponseOff;
}

bool ExamrunScript::runButtonPress() {
  // True only when the block actually moved to another question.
  return engine_.runQuestionBlock("onbuttonpress", true).navigated != script::Navigation::None;
}

void ExamrunScript::runScriptLinesAt(size_t index, const std::string& endLine) {
  // The session counts the lines from 0, the engine's table from 1.
  engine_.runLinesAfter(static_cast<int>(index) + 1, endLine);
}

bool ExamrunScript::takeExplanationSuppressed() {
  // Reads the flag and resets it in one step, so each suppression is taken once.
  return std::exchange(engine_.flags().explanationSuppressed, false);
}

void ExamrunScript::runDisplayBlock() {
  if (!window_) return;
  DisplayBlockContext context;
  context.rerendering = window_->session().rerendering();
  // Only the exact text "on" shuffles; the host stores the mode lowercased.
  context.shuffleOptions = host_.optionShuffleMode() == "on";
  context.displaySlots = displaySlots_;
  context.choiceA = data_.current().options[0];
  quiz::runDisplayBlock(engine_, *window_, context);
}

bool ExamrunScript::runViewStep() {
  if (!window_) return false;
  const TestSession& session = window_->session();
  // Returns false only when there is no main window yet.
  quiz::runViewStep(engine_, *window_, {session.displaySource(), session.running(), session.rerendering()});
  return true;
}

// ---- the score window ---------------------------------------------------------------------------------

std::string ExamrunScript::runShowReport() {
  engine_.runBlock("onshowreport");
  // The report text is what the onshowreport block left in the flags.
  return engine_.flags().reportText;
}

}  // namespace quiz::ui
