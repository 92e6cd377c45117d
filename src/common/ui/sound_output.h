#pragma once
// The sound cues' player, made by the sound module (common/ui/optional_module.h): the program
// itself never links Qt's multimedia.
class QString;

namespace quiz::ui {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the sound file; a sound already playing is not interrupted and the new one is dropped.
  virtual void play(const QString& file) = 0;
};

inline constexpr const char* kSoundModule = "quiz_sound";
// extern "C" SoundOutput* quiz_make_sound_output(): a player, or nullptr when there is no audio
// device.
inline constexpr const char* kMakeSoundOutput = "quiz_make_sound_output";
using MakeSoundOutput = SoundOutput* (*)();

}  // namespace quiz::ui
