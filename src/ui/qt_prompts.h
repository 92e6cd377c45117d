#pragma once
// The shared prompts on screen, and in the replay mode answered from the action file.
#include "common/host.h"

namespace quiz::ui {

class QtPrompts : public Prompts {
 public:
  void information(const std::string& message, const std::string& title) override;
  bool yesNo(const std::string& message, const std::string& title) override;
  std::string inputDialog(const std::string& kind, const std::string& message, const std::string& title,
                          const std::string& previous) override;

 private:
  std::string lastReplayMessage_;
  int sameMessageCount_ = 0;
};

}  // namespace quiz::ui
