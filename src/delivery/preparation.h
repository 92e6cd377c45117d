#pragma once
// The preparation of a sitting (the backdrop window's load step): header, script start-up, the
// backdrop and splash panel, then the login (administered delivery) or the assembly and the swap
// of the assembled questions into place, and finally the session. The window shows what this
// decides through PreparationView; the script engine joins through PreparationScript.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assembly/progress.h"
#include "common/host.h"
#include "common/test_data.h"
#include "common/window_geometry.h"

namespace quiz {

struct TwipSize {
  int width = 0, height = 0;
  bool operator==(const TwipSize&) const = default;
};
struct TwipPoint {
  int x = 0, y = 0;
  bool operator==(const TwipPoint&) const = default;
};

// The session window's border colour that the backdrop carries: white unless the script chose one,
// or the system's button face colour in the three-dimensional look.
struct BorderColour {
  bool buttonFace = false;
  Rgb rgb{255, 255, 255};
  bool operator==(const BorderColour&) const = default;
};

// The process-wide preparation state.
struct PreparationState {
  bool background = true;  // off: no backdrop, only the panel
  bool style3d = false;
  bool edge3d = false;     // lbl3D(0) shown
  BorderColour border;
  std::string correctCaption = "Correct";
  std::string incorrectCaption = "Incorrect";
  std::string instructionsCaption = "Instructions";
  int scriptQuestionIndex = 9999;
  std::string equationSuffix = " \\\\8 \r\n\r\n";
  int readyForTest = 0;  // gReadyForTest
};

// What the backdrop keys of the script lines ask for (every line, not only initialize blocks).
struct BackdropKeys {
  bool backgroundOff = false;
  bool interface3d = false;
  std::optional<BorderColour> border;  // the last of "interface 3d" and "test.bordercolor" wins
  bool operator==(const BackdropKeys&) const = default;
};
BackdropKeys scanBackdropKeys(const std::vector<std::string>& scriptLines);

// The backdrop painted from the header's appearance block.
struct Backdrop {
  Rgb colour;
  std::string tilePicture;  // native path, "" for none
  std::string logoPicture;  // native path, "" for none
  TwipPoint logoPosition;
};
Backdrop backdropFor(const TestHeader& header, const std::string& testFolder);

// The splash panel: the panel's place in the window, the message box and the splash picture in it.
inline constexpr TwipSize kMessageBoxSize{2745, 720};
struct PanelLayout {
  TwipRect panel;
  TwipPoint messageBox;
  TwipPoint splash;
  std::optional<TwipSize> window;  // background off: the window's size
  bool operator==(const PanelLayout&) const = default;
};
// The message box's size is the window's choice (the reference layout's is kMessageBoxSize).
PanelLayout layoutSplashPanel(std::optional<TwipSize> splash, bool background, TwipSize window,
                              TwipSize messageBox = kMessageBoxSize);

// The splash candidates in the order they are tried; the last that loads wins.
std::vector<std::string> splashCandidates(const std::string& testFolder);

// The window side of the preparation.
class PreparationView : public assembly::ProgressSink {
 public:
  virtual void setAppTitle(const std::string& text) = 0;
  // Background off: a small window at the centre of the screen instead of the backdrop.
  virtual void useSmallWindow() = 0;
  virtual void showWindow() = 0;
  virtual TwipSize windowSize() = 0;
  // The size of the message box the window draws; the panel is never smaller.
  virtual TwipSize messageBoxSize() { return kMessageBoxSize; }
  virtual void paintBackdrop(const Backdrop& backdrop) = 0;
  virtual void setPanelVisible(bool visible) = 0;
  // Loads a splash picture in place of the previous one; its size, or nullopt when it cannot be
  // loaded (the previous one stays).
  virtual std::optional<TwipSize> loadSplash(const std::string& path) = 0;
  virtual void applyFrame(const PreparationState& state) = 0;
  virtual void layoutPanel(const PanelLayout& layout) = 0;
  // Before the assembly's first message: background off makes the window the panel's size at the
  // centre of the screen; the busy pointer; the panel shown.
  virtual void beginAssembly() = 0;
  // The question count window; returns its answer.
  virtual std::string askQuestionCount(int available) = 0;
  // The administered login; false when it was cancelled.
  virtual bool login() = 0;
  // After the finalize step: the panel hidden, the normal pointer, background off shrinks the window.
  virtual void endPreparation() = 0;
};

// The test's script as the preparation uses it. The script engine provides the real one; until a
// test has a script, NoPreparationScript stands in.
class PreparationScript {
 public:
  virtual ~PreparationScript() = default;
  // Loads the test's script (which may end the program when its integrity check fails) and
  // returns its lines.
  virtual std::vector<std::string> load() = 0;
  virtual void runPresets() = 0;
  // The onstart blocks; their special lines change the state.
  virtual void runOnStart(PreparationState& state) = 0;
  // The bg_load block, just before the session window opens.
  virtual void runLoadBlock() = 0;
  // What onstart chose for the assembly ("" when nothing).
  virtual std::string rulesText() = 0;
  virtual std::string questionShuffleMode() = 0;
};

class NoPreparationScript : public PreparationScript {
 public:
  std::vector<std::string> load() override { return {}; }
  void runPresets() override {}
  void runOnStart(PreparationState&) override {}
  void runLoadBlock() override {}
  std::string rulesText() override { return {}; }
  std::string questionShuffleMode() override { return {}; }
};

// The finalize step's file work: the assembled questions become qzqd.dat and the bank waits in
// OrigQ.dat. When there is nothing assembled the bank still moves to OrigQ.dat and qzqd.dat is left
// without questions, so the session refuses the test and the end restores the bank. Returns true
// when the assembled questions are in place; a file that could not be written is named in failure
// (the bank is then in qzqd.dat, as before the step).
bool finalizeFiles(TestData& testData, FileFailure* failure = nullptr);

class Preparation {
 public:
  Preparation(TestData& testData, Prompts& prompts, Platform& platform, PreparationView& view,
              PreparationScript& script)
      : data_(testData), prompts_(prompts), platform_(platform), view_(view), script_(script) {}

  // The session window; until it is set the preparation ends with the end-of-session restore.
  void setSessionOpener(std::function<void()> openSession) { openSession_ = std::move(openSession); }
  // flash's preparation: the assembly by the header's rules alone, and once the session window is
  // open the preparation is done (that window ends the program when it closes).
  void setFlashVariant(bool on) { flash_ = on; }

  // The load step: everything up to the session. Does not return in normal use (the program ends
  // from the session or the restore).
  void run();

  // The finalize step ("Finalizing Test Prep ...").
  void finalize();

  const PreparationState& state() const { return state_; }

 private:
  // Tells which file could not be written ("File Error") and ends the program.
  [[noreturn]] void stopOnFileFailure(const FileFailure& failure);

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  PreparationView& view_;
  PreparationScript& script_;
  PreparationState state_;
  std::function<void()> openSession_;
  bool flash_ = false;
};

}  // namespace quiz
