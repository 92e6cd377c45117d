#pragma once
// The shared prompts through the prompt windows, run by the program's runner. Worked by actions,
// the same windows open offscreen and the next action answers them as the student would: it
// types the text, picks the item, presses the ordering buttons or Yes / No, then presses OK;
// information boxes are written to the transcript and close by themselves. The prompt windows are
// kept for the program's life (kept_prompts.h); a prompt asked for while one of its kind is open
// (from a block the open one runs) gets a window of its own.
#include <functional>
#include <optional>
#include <string>

#include "common/host.h"
#include "common/ui/kept_prompts.h"
#include "common/ui/modal_runner.h"

namespace quiz::ui {

class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(ModalRunner& runner = liveRunner()) : runner_(&runner) {}
  void setRunner(ModalRunner& runner) { runner_ = &runner; }
  ModalRunner& runner() const { return *runner_; }

  void information(const std::string& message, const std::string& title) override;
  bool yesNo(const std::string& message, const std::string& title) override;
  // A picture entry ("HotSpot", "DragAndDrop") goes to the installed picture entry; without one
  // there is nothing to show and the answer is nullopt, so the input operation ends.
  std::optional<std::string> inputDialog(const std::string& kind, const std::string& message, const std::string& title,
                                         const std::string& previous) override;

  // The picture entries come with their own windows; the program that has them installs them here.
  // They answer like inputDialog (nullopt: closed without an answer, or the picture is missing).
  using PictureEntry = std::function<std::optional<std::string>(const std::string& kind, const std::string& message,
                                                                const std::string& previous)>;
  void setPictureEntry(PictureEntry entry) { pictureEntry_ = std::move(entry); }
  // Where every information box leaves its text (the script's last message), whoever shows it:
  // the script, the sitting or the program itself.
  void rememberLastMessageIn(std::string* target) { lastMessage_ = target; }
  // The kept prompt windows, for the script's property statements.
  KeptPrompts& windows() { return windows_; }

 private:
  std::string oneLine(const std::string& kind, const std::string& message, const std::string& title);
  std::string document(const std::string& message);
  std::string listPick(const std::string& kind, const std::string& message);
  std::string ordering(const std::string& kind, const std::string& message);
  void guardRepeats(ActionSource& actions, const std::string& title, const std::string& message);

  ModalRunner* runner_;
  KeptPrompts windows_;
  PictureEntry pictureEntry_;
  std::string* lastMessage_ = nullptr;
  std::string lastReplayMessage_;
  int sameMessageCount_ = 0;
};

}  // namespace quiz::ui
