/*
 * Answers the questions declared in source_keys.h from fixed name tables. Header flags and
 * appearance members are looked up by a linear, case-sensitive scan over constexpr arrays, and
 * question keys come from one function-static list. Kind names and codes map both ways, and the
 * defaults give a question or header its starting values before a source overrides them.
 */
#include "tools/testmaker/source_keys.h"

#include <array>

#include "common/vbtext.h"

namespace quiz::testmaker::keys {

namespace {

// A linear scan with exact, case-sensitive comparison, so "Allow_Back" is not a header flag.
template <size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view name) {
  for (std::string_view s : list)
    if (s == name) return true;
  return false;
}

constexpr std::array<std::string_view, 18> kHeaderFlags = {
    "rules_mode",        "show_score_report", "allow_back",        "allow_marking",
    "print_allowed",     "ask_count",         "allow_end",         "show_score",
    "show_answers",      "best_n_prompt",     "correct_message",   "correct_feedback_option",
    "correct_sound",     "incorrect_message", "incorrect_feedback_option", "incorrect_sound",
    "shuffle_questions", "question_font_flag"};

// question_font_flag is in both tables, so it is read inside the appearance map and as true/false.
constexpr std::array<std::string_view, 11> kAppearanceMembers = {
    "tile_picture",  "logo_picture",           "logo_top",             "logo_left",
    "question_font", "question_font_flag",     "background_colour",    "main_background_colour",
    "question_text_colour", "title_bar_colour", "title_text_colour"};

}  // namespace

bool isHeaderFlag(std::string_view member) { return contains(kHeaderFlags, member); }
bool isAppearanceMember(std::string_view member) { return contains(kAppearanceMembers, member); }

const std::vector<std::string>& questionKeys() {
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<std::string> kKeys = {
      "id",     "kind",   "category",    "weight", "partial_credit", "shuffle", "last_correct", "exhibit",
      "text",   "options", "answer",     "correct", "correct_flags", "explanation", "script"};
  return kKeys;
}

std::string_view kindName(std::string_view code) {
  if (code == kMultiple) return "multiple";
  if (code == kSingle) return "single";
  if (code == kTyped) return "typed";
  return {};
}

// Names only, in any case ("Single" gives "2"); a bare code such as "2" gives "", so callers
// accept codes separately.
std::string_view kindCode(std::string_view name) {
  if (vb::equalsIgnoreCase(name, "multiple")) return kMultiple;
  if (vb::equalsIgnoreCase(name, "single")) return kSingle;
  if (vb::equalsIgnoreCase(name, "typed")) return kTyped;
  return {};
}

TestHeader defaultHeader(const std::string& today) { return TestHeader::makeNew(today); }

// Every correct flag starts at "0", so a question given no correct letters has none set; the kind
// is left to QuestionRecord's own default.
QuestionRecord defaultQuestion() {
  QuestionRecord q;
  q.correct.fill("0");
  q.weight = kDefaultWeight;
  q.partialCredit = kDefaultPartialCredit;
  q.shuffle = kDefaultShuffle;
  q.lastCorrect = kDefaultLastCorrect;
  q.exhibit = kDefaultExhibit;
  return q;
}

// An empty rules script gives "0" and any other script gives "1".
std::string impliedRulesMode(const std::string& rulesScript) { return rulesScript.empty() ? "0" : "1"; }

}  // namespace quiz::testmaker::keys
