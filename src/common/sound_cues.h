#pragma once
// The sound cues of a sitting: WAV files of the test folder, played without waiting. A cue whose
// file is missing plays nothing; the platform does not interrupt a sound already playing.
#include <string>

#include "common/host.h"

namespace quiz {

enum class SoundCue {
  Start,      // sta.wav: the preparation window starts
  Message,    // msg.wav: an information box, yes/no prompt or input dialog opens
  Close,      // cli.wav: the explanation, help or feedback window is closed
  Next,       // nex.wav: an answer has been evaluated
  Correct,    // cor.wav: feedback for a correct answer
  Incorrect,  // wro.wav: feedback for a wrong answer
};

const char* soundCueFile(SoundCue cue);

// Plays the cue's file of the folder (found without regard to case) when it exists.
void playSoundCue(Platform& platform, const std::string& testFolder, SoundCue cue);

}  // namespace quiz
