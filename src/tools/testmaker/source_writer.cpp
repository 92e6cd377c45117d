/*
 * Renders a TestSource as YAML text: writeSource appends a comment line, the header, the script,
 * the assets and the questions, in that order, to one output string that every helper writes into.
 * Header members equal to the defaults are left out by walking a default header in step with the
 * real one and comparing by position, so both walks must visit the same members in the same order.
 * Stored values (Windows-1252, CR LF) reach YAML through textValue, which converts them to UTF-8
 * with LF, or keeps them byte for byte when their line breaks are not all CR LF. The script goes
 * inline or into the returned scriptFile.
 */
#include "tools/testmaker/source_writer.h"

#include "common/cp1252.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/source_text.h"
#include "tools/testmaker/yaml_scalar.h"

namespace quiz::testmaker {

namespace {

// Option and correct-flag position i is written as the letter kLetters[i], so position 2 is 'C'.
const char* const kLetters = "ABCDEFGH";

// A stored text (Windows-1252, CR LF) after "key:". A text with a CR or LF on its own is written
// exactly, as a double-quoted `!raw` scalar that the reader takes without line-end conversion.
std::string textValue(const std::string& stored, int indent) {
  if (!text::hasOnlyCrLf(stored)) return " !raw " + yaml::quoted(cp1252::toUtf8(stored)) + "\n";
  return yaml::scalar(cp1252::toUtf8(text::crlfToLf(stored)), indent);
}

std::string flagValue(const std::string& stored) {
  // Only "1" and "0" become YAML booleans; any other stored value is quoted so it reads back
  // unchanged.
  if (stored == "1") return " true\n";
  if (stored == "0") return " false\n";
  return " " + yaml::quoted(cp1252::toUtf8(stored)) + "\n";
}

std::string colourValue(const HeaderColour& c) {
  // A colour {255, 0, 128} gives " [255, 0, 128]\n".
  return " [" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + "]\n";
}

std::string pad(int n) { return std::string(static_cast<size_t>(n), ' '); }

void writeHeader(const TestSource& source, std::string& out) {
  // Both headers are copies because the walkers hand each member to the callback as a mutable
  // reference.
  TestHeader h = source.header;
  TestHeader defaults = keys::defaultHeader("");
  std::vector<std::string> defaultValues;
  forEachHeaderText(defaults, [&](const std::string&, Field, std::string& m) { defaultValues.push_back(m); });

  out += "title:" + textValue(h.appearance.title, 2);
  std::string appearance;
  size_t i = 0;
  forEachHeaderText(h, [&](const std::string& name, Field, std::string& m) {
    // The default is fetched before any early return so that i stays in step with the walk even
    // for members that are skipped.
    const std::string& fallback = defaultValues[i++];
    // The title is written first, above, so its turn in the walk is skipped.
    if (name == "title") return;
    const bool always = name == "created_date" || name == "modified_date";
    if (name == "rules_mode") {
      // rules_mode is compared with the mode the rules script implies, not with the default
      // header's value.
      if (m == keys::impliedRulesMode(h.rulesScript)) return;
    } else if (!always && m == fallback) {
      return;
    }
    const bool inAppearance = keys::isAppearanceMember(name);
    // Appearance members are collected for a nested block indented by 4 and get two leading
    // spaces; the others go straight to the top level.
    std::string& target = inAppearance ? appearance : out;
    const int indent = inAppearance ? 4 : 2;
    target += pad(indent - 2) + name + ":" + (keys::isHeaderFlag(name) ? flagValue(m) : textValue(m, indent));
  });
  std::vector<HeaderColour> defaultColours;
  forEachHeaderColour(defaults, [&](const std::string&, size_t, HeaderColour& c) { defaultColours.push_back(c); });
  i = 0;
  forEachHeaderColour(h, [&](const std::string& name, size_t, HeaderColour& c) {
    if (!(c == defaultColours[i++])) appearance += "  " + name + ":" + colourValue(c);
  });
  // The appearance key is written only when at least one of its members or colours differs from
  // the default.
  if (!appearance.empty()) out += std::string(keys::kAppearance) + ":\n" + appearance;
}

void writeScript(const TestSource& source, const std::string& scriptFileName, WrittenSource& written) {
  std::string& out = written.yaml;
  if (!source.script.empty()) {
    if (scriptFileName.empty()) {
      out += std::string(keys::kScriptText) + ":" + textValue(source.script, 2);
    } else {
      out += std::string(keys::kScript) + ":" + yaml::scalar(scriptFileName, 2);
      // A script with only CR LF breaks goes to the file with LF breaks; any other script keeps
      // its bytes, and the line-ends key set to as_written records that.
      if (text::hasOnlyCrLf(source.script)) {
        written.scriptFile = cp1252::toUtf8(text::crlfToLf(source.script));
      } else {
        written.scriptFile = cp1252::toUtf8(source.script);
        out += std::string(keys::kScriptLineEnds) + ": as_written\n";
      }
    }
  }
  // Tag is the default binding and writes no key.
  if (source.binding == ScriptBinding::AsWritten) out += std::string(keys::kScriptBinding) + ": as_written\n";
  if (source.binding == ScriptBinding::Absent) out += std::string(keys::kScriptBinding) + ": absent\n";
}

void writeOptions(const QuestionRecord& q, std::string& out) {
  // A typed question whose options 2 to 8 are all empty has only its answer key in options[0] and
  // is written as answer: instead of options.
  const bool typedWithKeyOnly = q.kind == keys::kTyped && [&] {
    for (size_t i = 1; i < 8; ++i)
      if (!q.options[i].empty()) return false;
    return true;
  }();
  if (typedWithKeyOnly) {
    const std::string& key = q.options[0];
    if (key.empty()) return;
    // A multi-line key with clean CR LF breaks becomes a list with one item per line, so
    // "Au\r\nAU" gives the items Au and AU; any other key goes through textValue as one value.
    if (key.find("\r\n") != std::string::npos && text::hasOnlyCrLf(key)) {
      out += "    answer:\n";
      for (const std::string& line : text::splitAll(key, "\r\n")) out += "      -" + textValue(line, 8);
    } else {
      out += "    answer:" + textValue(key, 6);
    }
    return;
  }
  size_t used = 0;
  bool gaps = false;
  // used ends one past the last filled option; gaps is set when an empty option comes before a
  // filled one. Options "x", "", "z" give used 3 and gaps true, so they are written as A: and C:,
  // keeping the letters.
  for (size_t i = 0; i < 8; ++i) {
    if (q.options[i].empty()) continue;
    if (i != used) gaps = true;
    used = i + 1;
  }
  if (used == 0) return;
  out += "    options:\n";
  for (size_t i = 0; i < used; ++i) {
    if (gaps && q.options[i].empty()) continue;
    if (gaps) out += std::string("      ") + kLetters[i] + ":" + textValue(q.options[i], 8);
    else out += "      -" + textValue(q.options[i], 8);
  }
}

void writeCorrect(const QuestionRecord& q, std::string& out) {
  bool plain = true;
  std::string letters;
  for (size_t i = 0; i < 8; ++i) {
    // "1" marks a right option and "0" a wrong one; flags "0", "1", "0", "1" and the rest "0" give
    // correct: [B, D].
    if (q.correct[i] == "1") {
      if (!letters.empty()) letters += ", ";
      letters += kLetters[i];
    } else if (q.correct[i] != "0") {
      // Any other flag value switches to correct_flags, which writes all eight flags quoted so
      // each is kept exactly.
      plain = false;
    }
  }
  if (plain) {
    // With no right option the correct key is left out.
    if (!letters.empty()) out += "    correct: [" + letters + "]\n";
    return;
  }
  out += "    correct_flags: [";
  for (size_t i = 0; i < 8; ++i) out += (i ? ", " : "") + yaml::quoted(cp1252::toUtf8(q.correct[i]));
  out += "]\n";
}

void writeQuestion(const QuestionRecord& q, std::string& out) {
  out += "  - id:" + textValue(q.id, 6);
  const std::string_view kind = keys::kindName(q.kind);
  // A kind code that has no name is written quoted, as stored.
  out += "    kind:" + (kind.empty() ? " " + yaml::quoted(cp1252::toUtf8(q.kind)) + "\n" : " " + std::string(kind) + "\n");
  if (!q.category.empty()) out += "    category:" + textValue(q.category, 6);
  if (q.weight != keys::kDefaultWeight) out += "    weight:" + textValue(q.weight, 6);
  if (q.partialCredit != keys::kDefaultPartialCredit) out += "    partial_credit:" + textValue(q.partialCredit, 6);
  if (q.shuffle != keys::kDefaultShuffle) out += "    shuffle:" + flagValue(q.shuffle);
  if (q.lastCorrect != keys::kDefaultLastCorrect) out += "    last_correct:" + flagValue(q.lastCorrect);
  if (q.exhibit != keys::kDefaultExhibit) out += "    exhibit:" + textValue(q.exhibit, 6);
  out += "    text:" + textValue(q.text, 6);
  writeOptions(q, out);
  writeCorrect(q, out);
  if (!q.explanation.empty()) out += "    explanation:" + textValue(q.explanation, 6);
  if (!q.script.empty()) out += "    script:" + textValue(q.script, 6);
}

}  // namespace

WrittenSource writeSource(const TestSource& source, const std::string& scriptFileName) {
  WrittenSource written;
  std::string& out = written.yaml;
  out += "# Test source for testmaker (see docs/authoring.md).\n";
  writeHeader(source, out);
  writeScript(source, scriptFileName, written);
  if (!source.assets.empty()) {
    out += std::string(keys::kAssets) + ":\n";
    for (const std::string& asset : source.assets) out += "  -" + yaml::scalar(asset, 4);
  }
  out += std::string(keys::kQuestions) + ":";
  // An empty list is written as [] so the questions key always has a value.
  if (source.questions.empty()) out += " []";
  out += "\n";
  for (const QuestionRecord& q : source.questions) writeQuestion(q, out);
  return written;
}

}  // namespace quiz::testmaker
