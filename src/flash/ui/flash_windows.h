#pragma once
// The small windows the flashcard window opens, each modal and moved by its title strip, run
// through the ModalRunner: the grade, the two colour choosers, the help text and the about box.
#include <QWidget>

#include "common/host.h"
#include "common/ui/dialog_frame.h"
#include "flash/flash_session.h"

namespace quiz::ui {

class ModalRunner;
class frmFlashCard;

// The frame of flash's small windows: no appearance keys, no placement slot, no message cue and
// no script blocks; centred on the screen.
FrameOptions flashFrame(const char* objectName);

// frmGrade: the self-judged result by topic and the scores with their bars; Print when allowed.
void runGradeWindow(flash::FlashSession& session, Prompts& prompts, ModalRunner& runner, QWidget* owner);
// frmColorChooser (the cards' colour) or frmChooser2 (the faces' text colour): live preview,
// Apply keeps the colour, Cancel puts back the one in use when it opened.
void runColourChooser(frmFlashCard& window, bool cardColour, ModalRunner& runner);
// frmFlashHelp: how to use the flashcards.
void runFlashHelp(ModalRunner& runner, QWidget* owner);
// frmAbout: the program and the test.
void runFlashAbout(const flash::FlashSession& session, ModalRunner& runner, QWidget* owner);

}  // namespace quiz::ui
