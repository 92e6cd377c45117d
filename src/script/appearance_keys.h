#pragma once
// The appearance keys of a test's script: the lines of its `initialize` blocks, read into the
// settings one window takes (the `app.` keys and the keys of the window's own prefix, in line
// order, so that a later line wins), and the `<window>.move` statements that fill the placement
// slots. The windows apply the settings; this module only reads them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/placements.h"
#include "common/test_records.h"
#include "script/line_table.h"

namespace quiz::script {

// Substitution of a caption (the engine's EvaluateText).
using EvaluateFn = std::function<std::string(std::string_view)>;

// The lines of every `initialize` ... `end initialize` block (header and end compared trimmed and
// in lower case), in script order. A block without its end line runs to the end of the script.
std::vector<std::string> initializeKeyLines(const std::vector<std::string>& scriptLines);
std::vector<std::string> initializeKeyLines(const LineTable& script);

// The value forms. `line` is the whole key line, `keyLength` the length of the key name; the
// value starts after the key name and one separating character.
std::string appearanceRest(std::string_view line, size_t keyLength);
int appearanceSize(std::string_view line, size_t keyLength);
// Three numbers read from the fixed places 2-4, 6-8 and 10-12 after the key name; what is not a
// number there counts as 0, and each is held to 0..255.
Rgb appearanceColour(std::string_view line, size_t keyLength);

enum class AppearanceKey {
  // Keys of every styled window (`app.` and the window's prefix).
  Font, TextSize, TextColour, BackColour,
  TitleFont, TitleTextSize, TitleTextColour, TitleBackColour,
  TitleCaption,  // the prefix only, never `app.`
  // The marked-questions list (`reviewq.list.`).
  ListFont, ListTextSize, ListTextColour, ListBackColour,
  // The score window (`scorereport.`).
  SummaryFont, SummaryTextSize, SummaryTextColour, SummaryBackColour, SummaryCaption,
  HideScore, HidePassingScore, HidePassFail, HideBarGraphs, HidePrintReport, HidePrintResults, HideSummary,
  // The main window (`test.`, and "app.interface 3d", "app.confirmexit off").
  Interface3d, ConfirmExitOff, QuestionTextSize, ShowObjective, Resizable, BorderColour,
  BorderMergeTitleBar, BorderMergeBackground, TextSizeButtonOff, PrintButtonOff,
  ReviewButtonCaption, ShowAnswersButtonCaption, QuestionCounterOff, ExplanationButtonCaption,
};

struct AppearanceSetting {
  AppearanceKey key;
  std::string text;  // font name, caption (substituted) or raw text
  int size = 0;
  Rgb colour;
  bool operator==(const AppearanceSetting&) const = default;
};

// The settings of one window (prefix "test", "msgbox", "scorereport", ...), in line order.
// Captions are substituted now, through `evaluate`.
std::vector<AppearanceSetting> appearanceSettings(const std::vector<std::string>& keyLines, std::string_view prefix,
                                                  const EvaluateFn& evaluate);

// The name of a key as a window of that prefix reads it: its prefix form ("test.textcolor"),
// else its `app.` form ("app.confirmexit off"); "" when the window has no such key.
std::string appearanceKeyName(std::string_view prefix, AppearanceKey key);

// The default dialog title: the last `msgbox.titlebar.caption`, substituted; "" when none.
std::string defaultDialogTitle(const std::vector<std::string>& keyLines, const EvaluateFn& evaluate);

// "<window>.move left, top, width, height" (pixels): the window's slot (1 test, 2 explanation,
// 3 correct, 4 incorrect, 5 reviewq, 6 msgbox, 7 selectq, 8 instructions, 9 scorereport,
// 10 browser) and the place in twips. nullopt when the statement names no window of the table.
struct MoveStatement {
  int slot = 0;
  WindowPlacement placement;
};
std::optional<MoveStatement> readMoveStatement(std::string_view statement, const EvaluateFn& evaluate);

}  // namespace quiz::script
