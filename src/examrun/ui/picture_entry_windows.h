#pragma once
// The picture entries of the input operation ("HotSpot", "DragAndDrop"): examrun installs them in
// its shared prompts. Each reads its request, loads its pictures from the test folder, opens its
// window through the program's runner and hands back the window's result; the input line of the
// transcript records it. A picture that cannot be read is named in a message and the entry ends
// without an answer, as does a window closed without one.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/host.h"
#include "common/ui/modal_runner.h"

class QWidget;

namespace quiz::ui {

class QtPrompts;

struct PictureEntryContext {
  std::function<std::string()> testFolder;    // native, with its trailing separator
  std::function<std::string()> questionText;  // the current question's text
  std::function<std::string()> typedAnswer;   // the main window's typed-answer box ("" when none)
};

// One showing of a picture entry. nullopt when the window was closed without an answer or a
// picture is missing.
std::optional<std::string> runPictureEntry(const std::string& kind, const std::string& message,
                                           const std::string& previous, Prompts& prompts, ModalRunner& runner,
                                           const PictureEntryContext& context);

// Installs both entries in the program's prompts, run by the prompts' runner.
void installPictureEntries(QtPrompts& prompts, PictureEntryContext context);

// What the two windows share: their style sheet, reading a picture file, centring on the screen.
QString pictureWindowStyle(const char* objectName);
QImage readPicture(const std::string& nativePath);
void centreOnScreen(QWidget& window);

}  // namespace quiz::ui
