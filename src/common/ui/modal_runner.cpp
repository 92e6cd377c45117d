/*
 * Supplies the live runner, which hands every window to runDialog, runs live work at once, keeps
 * no transcript and reports real time; the names and answer callbacks it receives go unused.
 */
#include "common/ui/modal_runner.h"

#include <QDialog>

#include "common/ui/window_stack.h"

namespace quiz::ui {

namespace {

class LiveRunner : public ModalRunner {
 public:
  void run(QDialog& window, const std::string&, const Answer&) override { runDialog(window); }
  void show(QDialog& window, const std::string&) override { runDialog(window); }
  void work(const std::function<void()>& live, const Answer&) override { live(); }
  void record(std::string_view, std::initializer_list<std::string_view>) override {}
  bool realTime() const override { return true; }
};

}  // namespace

ModalRunner& liveRunner() {
  static LiveRunner runner;
  return runner;
}

}  // namespace quiz::ui
