#pragma once
// The test's runtime script file "SCR_": its storage form (every character as "x", four decimal
// digits of its Windows-1252 code, "x") and the integrity tag that binds a script to its test.
// The authoring tool writes with these functions and the script loader reads with them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::script {

inline constexpr std::string_view kScriptFileName = "SCR_";
// The longest script text the loader takes, its includes expanded; a longer one is a hostile or
// broken script.
inline constexpr size_t kMaxScriptText = size_t{8} << 20;
// The longest script file that can hold such a text: six bytes a character ("x0065x").
inline constexpr size_t kMaxScriptFileBytes = 6 * kMaxScriptText;
// The tag pair around the test title that the producer writes into the script.
inline constexpr std::string_view kIntegrityOpen = "<quizscript-bound-to>";
inline constexpr std::string_view kIntegrityClose = "</quizscript-bound-to>";
// The comment line that replaces a matching tag when the file is decoded.
inline constexpr std::string_view kIntegrityMarker = "// quizscript integrity ok";
// A test of this name runs its script without the tag (and may have none).
inline constexpr std::string_view kPreviewTitle = "Question Preview";

// The storage form of a script text (Windows-1252 bytes): "A" becomes "x0065x".
std::string encodeScriptFile(std::string_view text);

// Something in a script file that does not stand for a character: a piece between two "x" that
// is not a number, or a code that is 0 or above 255. Such pieces add nothing to the text.
struct ScriptFileProblem {
  size_t offset = 0;  // byte offset of the piece in the file
  std::string message;
};

// The script text of a file's bytes: split at every "x"; each piece's last three characters, when
// they are digits of a code from 1 to 255, add that character. Never fails; problems are listed
// when asked for.
std::string decodeScriptFile(std::string_view bytes, std::vector<ScriptFileProblem>* problems = nullptr);

// Opening tag + title + closing tag.
std::string integrityTag(std::string_view title);

// The text the authoring tool stores for a script: the tag for the title, then the script. The
// loader replaces the tag by the marker line and its line break, so the script starts on a line
// of its own.
std::string bindToTest(std::string_view script, std::string_view title);

// The script of a bound text: true and the text after the leading tag for the title; false (and
// script empty) when the text does not start with that tag.
bool unbindFromTest(std::string_view bound, std::string_view title, std::string& script);

// Every occurrence of the tag for the title replaced by the marker line followed by CR LF.
std::string markIntegrity(std::string_view decoded, std::string_view title);

// True when the marked text holds the marker (compared without regard to case), or the title is
// the preview title.
bool passesIntegrity(std::string_view marked, std::string_view title);

}  // namespace quiz::script
