#pragma once
// Which window a dialog stands over, and the desktop hints of the program's windows.
//
// A dialog belongs to the window the student is working in: the modal dialog open now (a message
// asked for by a script while the feedback window is open belongs to the feedback window), else
// the window its caller named, else the working window the program registered (the test window
// during a sitting, the backdrop before it). The window manager keeps a dialog above the window it
// belongs to, raises the two together, and hands the focus back to that window when the dialog
// closes; runDialog() also brings that window back to the top and activates it then, so the
// student never looks at the backdrop alone.
//
// The backdrop behind a sitting is scenery: it stays below the program's other windows, never
// takes the focus, and is neither a task bar nor an Alt+Tab entry of its own.
#include <QPointer>

class QDialog;
class QWidget;

namespace quiz::ui {

// The window the student works in when no dialog is open (null: none yet).
void setWorkingWindow(QWidget* window);
QWidget* workingWindow();

// The window a dialog opened now belongs to; REQUESTED is the one its caller named (may be null;
// the program's owner window, dialogSettings().owner, counts as no choice). Never the dialog itself.
QWidget* dialogOwnerFor(const QWidget* dialog, QWidget* requested);

// The window a caller names for the next showing of a dialog that has no parent of its own (a
// window kept for the program's life); runDialog takes it in the parent's place, once. Null
// forgets an earlier one.
void setRequestedOwner(const QWidget* dialog, QWidget* owner);

// Makes DIALOG a transient of the window it belongs to now, at the window system's level (who
// owns the dialog object does not change), and returns that window. For a dialog shown before
// its modal loop starts; runDialog does it itself.
QWidget* standOver(QDialog& dialog);

// Runs DIALOG modally as a transient of the window it belongs to, then brings that window back
// on top and active. Returns QDialog::exec's result.
int runDialog(QDialog& dialog);

// Brings a window back to the top and activates it (nothing when it is not shown).
void bringBack(QWidget* window);

// Every window of the program, when shown, gets a title when it has none (fallbackWindowTitle,
// so the window manager never lists a bare program name) and its object name as its window role.
void installWindowDefaults();

// The backdrop's hints: kept below the other windows, no focus, no task bar or pager entry.
void makeBackdrop(QWidget* window);

}  // namespace quiz::ui
