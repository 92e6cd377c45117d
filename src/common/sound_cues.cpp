/*
 * Maps each cue to its WAV file name and plays that file from the test folder when it exists and
 * is not a directory. With no test folder, nothing plays.
 */
#include "common/sound_cues.h"

#include "common/paths.h"
#include "common/test_data.h"

namespace quiz {

const char* soundCueFile(SoundCue cue) {
  switch (cue) {
    case SoundCue::Start: return "sta.wav";
    case SoundCue::Message: return "msg.wav";
    case SoundCue::Close: return "cli.wav";
    case SoundCue::Next: return "nex.wav";
    case SoundCue::Correct: return "cor.wav";
    case SoundCue::Incorrect: return "wro.wav";
  }
  return "";
}

void playSoundCue(Platform& platform, const std::string& testFolder, SoundCue cue) {
  if (testFolder.empty()) return;
  const std::string path = TestData::fileIn(testFolder, soundCueFile(cue));
  if (paths::exists(path) && !paths::isDirectory(path)) platform.playSound(path);
}

}  // namespace quiz
