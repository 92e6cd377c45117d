/*
 * Fills the shared text window with the test's instructions. prepare() applies the main window's
 * 3-D style and then the instructions.* appearance on its first call only, so later showings keep
 * that styling. On every call it sets the title and plain text from the request.
 */
#include "examrun/ui/frm_help.h"

#include "examrun/ui/session_windows.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {
FrameOptions helpFrame() {
  FrameOptions o;
  o.objectName = "frmHelp";
  o.windowKey = "Help";
  o.appearancePrefix = "";  // instructions.*, applied by prepare() after the 3-D style
  // The Help window's place comes from placement slot 8 of the shared placement table.
  o.placementSlot = 8;
  o.messageCue = false;
  return o;
}
}  // namespace

frmHelp::frmHelp(QWidget* parent) : TextWindowFrame(helpFrame(), /*allowHtml=*/false, /*withCloseMark=*/true, parent) {
  setTitle("Instructions & Help");
  setDefaultSize(520, 400);
}

void frmHelp::prepare(const SessionWindowContext& context, const HelpWindowRequest& request) {
  setSoundFolder(context.testFolder);
  if (!styled_) {
    styled_ = true;
    // The 3-D style goes on first so the instructions.* keys applied next can override it.
    applyMainWindowStyle(this, context.threeD, context.mainBackColor);
    applyWindowAppearance(this, "instructions");
  }
  // The title comes from the request on every showing.
  setTitle(qs(request.title));
  setText(request.text);
}

}  // namespace quiz::ui
