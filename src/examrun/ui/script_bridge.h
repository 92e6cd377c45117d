#pragma once
// The test's script in examrun: one ScriptEngine for the run, joined to the preparation (loading,
// presets, onstart, bg_load), to the main window (its blocks, the question's own blocks, the
// display block and the view step), to every window's load/resize/timer blocks and to the score
// window's report hooks.
#include <string>
#include <vector>

#include "common/host.h"
#include "common/test_data.h"
#include "delivery/preparation.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/script_host_qt.h"
#include "results/report_hooks.h"
#include "script/script_engine.h"

namespace quiz::ui {

class ExamrunScript : public PreparationScript, public SessionScriptHooks, public results::ReportScriptHooks {
 public:
  ExamrunScript(TestData& data, Prompts& prompts, Platform& platform);
  // The display slot permutation the start routine made (the option panel's shuffle).
  void setDisplaySlots(const DisplaySlots& permutation) { displaySlots_ = permutation; }
  ~ExamrunScript() override;

  script::ScriptEngine& engine() { return engine_; }
  ExamrunScriptHost& host() { return host_; }

  // PreparationScript.
  std::vector<std::string> load() override;
  void runPresets() override;
  void runOnStart(PreparationState& state) override;
  void runLoadBlock() override;
  std::string rulesText() override { return host_.rulesText(); }
  std::string questionShuffleMode() override { return host_.questionShuffleMode(); }

  // SessionScriptHooks.
  void runBlock(const std::string& header) override;
  bool runQuestionBlock(const std::string& header) override;
  bool runButtonPress() override;
  const std::vector<std::string>& testScriptLines() override { return lines_; }
  void runScriptLinesAt(size_t index, const std::string& endLine) override;
  void runDisplayBlock() override;
  bool runViewStep() override;
  void setPickListChoice(const std::string& text) override { host_.promptValues().inputResult = text; }
  bool helpSuppressed() override { return engine_.flags().helpSuppressed; }
  bool takeExplanationSuppressed() override;
  std::string expandText(const std::string& text) override { return engine_.evaluateText(text); }
  void windowOpened(frmMain& window) override;

  // ReportScriptHooks.
  std::string runShowReport() override;
  bool defaultResponseSuppressed() override { return engine_.flags().defaultResponseSuppressed; }

 private:
  TestData& data_;
  ExamrunScriptHost host_;
  script::ScriptEngine engine_;
  frmMain* window_ = nullptr;
  std::vector<std::string> lines_;  // the runtime script as loaded, line 1 first
  DisplaySlots displaySlots_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<std::string> keyLines_;  // the lines of its initialize blocks
};

}  // namespace quiz::ui
