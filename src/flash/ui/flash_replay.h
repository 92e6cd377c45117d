#pragma once
// The flashcard window worked by actions: card N, next, back, reveal, correct, incorrect, grade,
// sort COLUMN, option autoreveal|topic|weight on|off, textsize N, print, close, and the colour
// choosers (cardcolour, textcolour, each answered by "chooser R G B apply|cancel"). Each action
// takes the path of the click it stands for. The run ends with close; actions that run out first
// end it with a message (the bank put back).
namespace quiz::ui {

class ActionSource;
class frmFlashCard;

[[noreturn]] void replayFlashCards(frmFlashCard& window, ActionSource& actions);

}  // namespace quiz::ui
