#pragma once
// The platform services through Qt: sounds, programs, documents, events, screen, program end.
#include <functional>
#include <memory>

#include "common/host.h"
#include "common/ui/modal_runner.h"

namespace quiz::ui {

class SoundOutput;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;
  void playSound(const std::string& nativePath) override;
  bool startProgram(const std::string& commandLine, bool wait) override;
  bool openDocument(const std::string& pathOrAddress) override;
  void yield() override;
  ScreenSize screenSize() override;
  // Writes "exit CODE" to the transcript, flushes every stream and ends the process at once, the
  // way a program's end statement does (no window gets another event).
  [[noreturn]] void endProgram(int code) override;

  // Tests replace the process end (for example by throwing ProgramEnded).
  void setEndHandler(std::function<void(int)> handler) { endHandler_ = std::move(handler); }
  // The program's runner: sounds play only in real time, and the end is recorded.
  void setRunner(ModalRunner& runner) { runner_ = &runner; }

 private:
  std::function<void(int)> endHandler_;
  ModalRunner* runner_ = &liveRunner();
  std::unique_ptr<SoundOutput> sound_;  // made at the first sound; none without an audio device
  bool audioChecked_ = false;
};

}  // namespace quiz::ui
