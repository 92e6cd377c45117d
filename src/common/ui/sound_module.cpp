// The sound module: Qt's multimedia behind SoundOutput, loaded at the first sound cue.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

#include "common/ui/sound_output.h"

namespace {

class EffectOutput : public quiz::ui::SoundOutput {
 public:
  void play(const QString& file) override {
    if (effect_.isPlaying()) return;
    effect_.setSource(QUrl::fromLocalFile(file));
    effect_.play();
  }

 private:
  QSoundEffect effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT quiz::ui::SoundOutput* quiz_make_sound_output() {
  // The sound system's own complaints about a missing sound server are held back while it is asked.
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const bool hasAudio = !QMediaDevices::audioOutputs().isEmpty();
  qInstallMessageHandler(previous);
  return hasAudio ? new EffectOutput : nullptr;
}
