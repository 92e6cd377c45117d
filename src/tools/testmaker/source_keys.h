#pragma once
// The keys of the YAML source and the defaults of what a source leaves out.
#include <string>
#include <string_view>
#include <vector>

#include "common/test_records.h"

namespace quiz::testmaker::keys {

// Header members written as true/false ("1"/"0").
bool isHeaderFlag(std::string_view member);
// Header members that sit in the `appearance:` map (colours included); the title stays at the top.
bool isAppearanceMember(std::string_view member);

// Keys of the source beside the header members.
inline constexpr std::string_view kAppearance = "appearance";
inline constexpr std::string_view kQuestions = "questions";
inline constexpr std::string_view kScript = "script";
inline constexpr std::string_view kScriptText = "script_text";
inline constexpr std::string_view kScriptBinding = "script_binding";
inline constexpr std::string_view kScriptLineEnds = "script_line_ends";
inline constexpr std::string_view kAssets = "assets";

// Every key of a question entry.
const std::vector<std::string>& questionKeys();

// Question members left out of a source. Every other member starts empty ("" for texts, "0" for
// the correct flags).
inline constexpr std::string_view kDefaultWeight = "5";
inline constexpr std::string_view kDefaultPartialCredit = "0";
inline constexpr std::string_view kDefaultShuffle = "0";
inline constexpr std::string_view kDefaultLastCorrect = "0";
inline constexpr std::string_view kDefaultExhibit = "NONE";

// Question kinds by name.
inline constexpr std::string_view kMultiple = "1";
inline constexpr std::string_view kSingle = "2";
inline constexpr std::string_view kTyped = "3";
// "single", "multiple", "typed" for the kind codes, "" for any other value.
std::string_view kindName(std::string_view code);
// The code of a kind name (any case), or "" when the name is not one.
std::string_view kindCode(std::string_view name);

// The header of a source with nothing set, and a question with nothing set.
TestHeader defaultHeader(const std::string& today);
QuestionRecord defaultQuestion();

// The rules mode a source implies when it does not give one: "1" with a rules script, else "0".
std::string impliedRulesMode(const std::string& rulesScript);

}  // namespace quiz::testmaker::keys
