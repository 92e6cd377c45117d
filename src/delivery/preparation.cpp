/*
 * Carries out the preparation of a sitting. run reads the header, loads the script and scans its
 * lines for backdrop keys, and shows the window with its backdrop and splash panel. It then lets
 * onstart change the state, and finally either logs in or assembles the questions and finalizes
 * the files before opening the session. The free functions work out what the view shows (backdrop,
 * splash candidates, panel layout) or move the files, so PreparationView and PreparationScript
 * only display and run what they are given. A file that cannot be written ends the program through
 * stopOnFileFailure.
 */
#include "delivery/preparation.h"

#include <algorithm>
#include <cerrno>

#include "assembly/assembly.h"
#include "common/paths.h"
#include "common/vbtext.h"
#include "common/sound_cues.h"

namespace quiz {

namespace {

std::uint8_t colourPart(const std::string& line, long long position) {
  // Reads three characters at a 1-based position and clamps the value to 0..255. "test.bordercolor
  // 255 128 064" gives 255, 128 and 64 from positions 18, 22 and 26.
  const double v = vb::val(vb::mid(line, position, 3));
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

std::string pictureIn(const std::string& folder, const std::string& stem, const std::string& extension) {
  const std::string ext = vb::trim(extension);
  // A blank extension, or "NON" in any case, means no picture and gives "".
  if (ext.empty() || vb::ucase(ext) == "NON") return {};
  return TestData::fileIn(folder, stem + ext);
}

}  // namespace

BackdropKeys scanBackdropKeys(const std::vector<std::string>& scriptLines) {
  BackdropKeys keys;
  for (const std::string& raw : scriptLines) {
    // Lines are trimmed and lower-cased, so the keys match in any case and with any surrounding
    // blanks.
    const std::string line = vb::lcase(vb::trim(raw));
    if (line == "test.background off") {
      keys.backgroundOff = true;
    } else if (line == "test.interface 3d" || line == "app.interface 3d") {
      keys.interface3d = true;
      // Both this branch and the bordercolor branch overwrite border, so whichever line comes
      // later in the script decides.
      keys.border = BorderColour{true, {}};
    } else if (line.rfind("test.bordercolor", 0) == 0) {
      keys.border = BorderColour{false, {colourPart(line, 18), colourPart(line, 22), colourPart(line, 26)}};
    }
  }
  return keys;
}

Backdrop backdropFor(const TestHeader& header, const std::string& testFolder) {
  const AppearanceBlock& a = header.appearance;
  Backdrop b;
  b.colour = a.background.rgb();
  b.tilePicture = pictureIn(testFolder, "tileimage.", a.tilePicture);
  b.logoPicture = pictureIn(testFolder, "logo.", a.logoPicture);
  b.logoPosition = {vb::toInt(vb::val(a.logoLeft)), vb::toInt(vb::val(a.logoTop))};
  return b;
}

std::vector<std::string> splashCandidates(const std::string& testFolder) {
  return {TestData::fileIn(testFolder, "splash.gif"), TestData::fileIn(testFolder, "splash.jpg"),
          TestData::fileIn(testFolder, "splash.bmp")};
}

PanelLayout layoutSplashPanel(std::optional<TwipSize> splash, bool background, TwipSize window, TwipSize box) {
  PanelLayout l;
  const TwipSize picture = splash.value_or(TwipSize{});
  // The panel is as large as the larger of splash and message box on each axis.
  l.panel.width = std::max(picture.width, box.width);
  l.panel.height = std::max(picture.height, box.height);
  // The message box sits in the bottom-right corner of the splash picture.
  l.messageBox = {l.panel.width - 165 - box.width, l.panel.height - 165 - box.height};
  if (l.panel.width == box.width && l.panel.height == box.height) {
    // No splash picture: the panel is the message box.
    l.messageBox = background ? TwipPoint{0, 0} : TwipPoint{15, 15};
    if (!background) {
      l.panel.width = box.width + 90;
      l.panel.height = box.height + 90;
      l.window = box;
      // The window is taken as the box's size so the panel is centred on it below.
      window = box;
    }
  }
  l.panel.left = (window.width - l.panel.width) / 2;
  l.panel.top = (window.height - l.panel.height) / 2;
  return l;
}

bool finalizeFiles(TestData& testData, FileFailure* failure) {
  const std::string folder = testData.testFolder();
  const std::string assembled = TestData::fileIn(folder, kAssembledFile);
  // Assembled questions present: the swap decides the result and any failure.
  if (paths::exists(assembled)) return testData.swapInAssembled(failure);
  // Nothing to put in place: the bank moves aside whole (a rename needs no room on the disk), so
  // the session finds no questions and the end of the session brings the bank back. It never
  // takes the place of an OrigQ.dat, which holds the bank whenever it exists.
  const std::string bank = TestData::fileIn(folder, kQuestionFile);
  const std::string saved = TestData::fileIn(folder, kBankFile);
  // A failure is recorded only when the rename fails, with errno from that rename.
  if (paths::exists(bank) && !paths::renameNotReplacing(bank, saved) && failure) *failure = {saved, errno};
  // This path always returns false, including when the rename succeeds.
  return false;
}

void Preparation::stopOnFileFailure(const FileFailure& failure) {
  prompts_.information(fileErrorMessage(kPreparationFileProblem, failure, kPreparationNothingChanged),
                       kFileErrorTitle);
  endProgram(platform_, 1);
}

void Preparation::finalize() {
  view_.message("Finalizing Test Prep ...");
  view_.bar(1, 4);
  platform_.yield();
  FileFailure failure;
  // Only the recorded failure matters here; the return value is not used.
  finalizeFiles(data_, &failure);
  if (failure) stopOnFileFailure(failure);
  view_.bar(4, 4);
  platform_.yield();
  view_.endPreparation();
}

void Preparation::run() {
  const std::string& folder = data_.testFolder();
  // The state starts from its defaults on each run.
  state_ = PreparationState{};
  data_.readHeader(folder);
  view_.setAppTitle(data_.header().applicationTitle + " ");

  const std::vector<std::string> lines = script_.load();
  const BackdropKeys keys = scanBackdropKeys(lines);
  // Background off is read from the raw script lines, before the presets run.
  if (keys.backgroundOff) state_.background = false;
  script_.runPresets();
  // The small window is chosen before the window is first shown.
  if (!state_.background) view_.useSmallWindow();

  playSoundCue(platform_, folder, SoundCue::Start);
  view_.showWindow();
  if (state_.background) view_.paintBackdrop(backdropFor(data_.header(), folder));

  view_.setPanelVisible(false);
  std::optional<TwipSize> splash;
  for (const std::string& path : splashCandidates(folder)) {
    if (!paths::exists(path)) continue;
    // Every existing candidate is tried, so the last one that loads sets the splash size.
    if (const auto size = view_.loadSplash(path)) splash = size;
  }

  if (keys.interface3d) state_.edge3d = true;
  if (keys.border) state_.border = *keys.border;
  // The frame is applied once with the scanned keys and again after onstart, which may change the
  // state.
  view_.applyFrame(state_);
  const bool backgroundBefore = state_.background;
  script_.runOnStart(state_);
  // onstart can only turn the backdrop off after the window is shown; turning it back on does not
  // enlarge the window.
  if (backgroundBefore && !state_.background) view_.useSmallWindow();
  view_.applyFrame(state_);

  view_.layoutPanel(layoutSplashPanel(splash, state_.background, view_.windowSize(), view_.messageBoxSize()));
  view_.setPanelVisible(true);
  platform_.yield();

  if (data_.header().isNetwork()) {
    view_.setPanelVisible(false);
    // A cancelled login ends the program with code 0.
    if (!view_.login()) endProgram(platform_, 0);
  } else {
    view_.beginAssembly();
    assembly::AssemblyOptions options;
    options.flash = flash_;
    options.scriptRulesText = script_.rulesText();
    options.questionShuffleMode = script_.questionShuffleMode();
    // The callback captures this, so it is valid only while the preparation lives.
    options.askQuestionCount = [this](int available) { return view_.askQuestionCount(available); };
    const assembly::AssemblyOutcome outcome = assembly::assembleSitting(data_, prompts_, platform_, options, view_);
    // A work file that cannot be written is told as what it is, not as a test without questions.
    if (outcome.fileFailure) stopOnFileFailure(outcome.fileFailure);
    finalize();
  }

  state_.readyForTest = 1;
  script_.runLoadBlock();
  if (openSession_) openSession_();
  // A flash sitting with a session opener returns here. Every other run restores the bank at the
  // end.
  if (flash_ && openSession_) return;
  data_.endOfSessionRestore();
}

}  // namespace quiz
