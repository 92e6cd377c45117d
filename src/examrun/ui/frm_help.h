#pragma once
// frmHelp: the test's instructions.
#include "examrun/ui/text_window_frame.h"

namespace quiz::ui {

struct SessionWindowContext;
struct HelpWindowRequest;

class frmHelp : public TextWindowFrame {
  Q_OBJECT
 public:
  explicit frmHelp(QWidget* parent = nullptr);

  // The load before showing: the main window's 3-D style and the instructions.* appearance (at the
  // first showing only), the title and the text (never rendered as HTML). The load block runs
  // when the window is shown.
  void prepare(const SessionWindowContext& context, const HelpWindowRequest& request);

 private:
  bool styled_ = false;
};

}  // namespace quiz::ui
