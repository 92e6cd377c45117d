#pragma once
// The core's view of the outside world. The Qt layer implements these with real windows and
// platform services; tests implement them with fakes that record every call.
#include <cstdlib>
#include <optional>
#include <string>

namespace quiz {

// The title of the information box that tells of a file that could not be read or written.
inline constexpr const char* kFileErrorTitle = "File Error";

// The shared dialogs. Every message, question and value request of the programs goes through them.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // An information box with one OK button; returns when it is closed.
  virtual void information(const std::string& message, const std::string& title) = 0;
  // A yes/no question; true for yes.
  virtual bool yesNo(const std::string& message, const std::string& title) = 0;
  // One showing of the input dialog of a kind ("String", "Integer", "List", "Doc", "Order", ...);
  // returns what the dialog handed back, "" when nothing was given. nullopt when the student
  // closed the window without answering or the dialog could not be shown at all: the caller then
  // stops asking. Validation and retries are the caller's.
  virtual std::optional<std::string> inputDialog(const std::string& kind, const std::string& message,
                                                 const std::string& title, const std::string& previous) = 0;
};

struct ScreenSize {
  int widthTwips = 15360;   // 1024 px
  int heightTwips = 11520;  // 768 px
};

// Thrown by Platform implementations that end the program by unwinding (tests, replay).
struct ProgramEnded {
  int code = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Plays a WAV file without waiting; a sound already playing is not interrupted; a missing file
  // or device is silent.
  virtual void playSound(const std::string& nativePath) = 0;
  // Starts a program (the command line is split into program and arguments, never given to a
  // shell); waits for it to end when asked. false when it could not be started.
  virtual bool startProgram(const std::string& commandLine, bool wait) = 0;
  // Opens a document or web address with the system's default handler.
  virtual bool openDocument(const std::string& pathOrAddress) = 0;
  // Lets pending window events run (timers, repaint) during long work.
  virtual void yield() = 0;
  virtual ScreenSize screenSize() = 0;
  // Ends the program. Never returns.
  [[noreturn]] virtual void endProgram(int code) = 0;
};

// Ends the program through the platform; a platform that came back would be a fault.
[[noreturn]] inline void endProgram(Platform& platform, int code) {
  platform.endProgram(code);
  std::abort();
}

}  // namespace quiz

namespace quiz {

// Where windows report the moments a test's script may react to (load, resize, timer, ...):
// the script engine fills it; until a script is loaded nothing runs.
class WindowBlocks {
 public:
  virtual ~WindowBlocks() = default;
  // Runs the script's block for a window key and an event ("load", "resize", "timer", ...).
  virtual void run(const std::string& windowKey, const std::string& event) = 0;
};

}  // namespace quiz
