/*
 * Drives the flashcard window from a stream of replay actions. replayFlashCards takes one action
 * at a time from a fixed list of verbs, and perform calls the same window method that the matching
 * click would. After each action, pending Qt events are processed so the window updates before the
 * next one. The loop never returns: close ends the program, and expect is given the message to use
 * when the actions run out first.
 */
#include "flash/ui/flash_replay.h"

#include <QAction>
#include <QCoreApplication>
#include <algorithm>
#include <climits>

#include "common/ui/modal_runner.h"
#include "common/vbtext.h"
#include "flash/ui/frm_flash_card.h"

namespace quiz::ui {

namespace {

bool onOff(ActionSource& actions, const replay::Action& a, const std::string& word) {
  const std::string w = vb::lcase(word);
  // Case is ignored, so "ON" counts as on.
  if (w != "on" && w != "off") actions.fail(replay::describe(a) + ": expected on or off");
  return w == "on";
}

void perform(frmFlashCard& window, ActionSource& actions, const replay::Action& a) {
  const auto fail = [&](const std::string& why) { actions.fail(replay::describe(a) + ": " + why); };
  const std::string& verb = a.verb;
  if (verb == "card") {
    const size_t cards = window.session().cards().size();
    // The position must be a whole number from 1 to the set's size, capped at INT_MAX. Any other
    // value or number of arguments gives 0, and the action fails. Position 3 clicks row 2.
    const int n = a.args.size() == 1 ? replay::wholeNumber(a, 0, 1, static_cast<int>(std::min<size_t>(cards, INT_MAX))).value_or(0) : 0;
    if (n == 0) fail("card takes a list position from 1 to " + std::to_string(cards));
    window.clickRow(static_cast<size_t>(n) - 1);
  } else if (verb == "next") {
    window.pressNext();
  } else if (verb == "back") {
    window.pressBack();
  } else if (verb == "reveal") {
    window.reveal();
  } else if (verb == "correct" || verb == "incorrect") {
    window.judge(verb == "correct");
  } else if (verb == "grade") {
    window.openGrade();
  } else if (verb == "sort") {
    const auto column = flash::columnByTitle(a.text);
    // The column is found by its title text, for example "sort Weight".
    if (!column) fail("the list has no column \"" + a.text + "\" (Card #, Status, Weight, Topic)");
    window.sortBy(*column);
  } else if (verb == "option") {
    if (a.args.size() != 2) fail("option takes autoreveal, topic or weight and on or off");
    const std::string name = vb::lcase(a.args[0]);
    if (name != "autoreveal" && name != "topic" && name != "weight")
      fail("there is no option \"" + a.args[0] + "\" (autoreveal, topic, weight)");
    // The option name is passed in lower case, so "Topic" and "topic" set the same option.
    window.setOption(name, onOff(actions, a, a.args[1]));
  } else if (verb == "textsize") {
    const int points = a.args.size() == 1 ? replay::wholeNumber(a, 0, 1, 1000).value_or(0) : 0;
    // Any number from 1 to 1000 parses, but only a size the window accepts succeeds: 13 parses and
    // is then refused.
    if (points == 0 || !window.setTextSize(points))
      fail("the text sizes are 8, 10, 12, 14, 16, 20 and 24");
  } else if (verb == "print") {
    QAction* entry = window.action("mnuprintcurrent");
    // Printing goes through the menu entry, so a test that hides the entry fails here, just as the
    // user could not click it.
    if (!entry->isVisible()) fail("this test does not allow printing");
    entry->trigger();
  } else if (verb == "cardcolour" || verb == "textcolour") {
    // cardcolour opens the chooser for the cards' colour, and textcolour the one for the faces'
    // text colour.
    window.openColourChooser(verb == "cardcolour");
  } else if (verb == "close") {
    window.closeWindow();
  }
}

}  // namespace

void replayFlashCards(frmFlashCard& window, ActionSource& actions) {
  while (true) {
    const replay::Action a =
        actions.expect({"card", "next", "back", "reveal", "correct", "incorrect", "grade", "sort", "option",
                        "textsize", "print", "cardcolour", "textcolour", "close"},
                       "the flashcard window (the actions ran out before it was closed)");
    perform(window, actions, a);
    QCoreApplication::processEvents();
  }
}

}  // namespace quiz::ui
