/*
 * Turns the YAML text of a test source into a TestSource and collects every problem as
 * NAME:LINE:COLUMN: message, instead of stopping at the first one. readSourceFile reads the file
 * and passes the file's folder as the base for script and asset names. readSource runs one Reader,
 * which walks the top-level map and hands each key to the header, appearance, questions or assets
 * readers. It then reads the four script keys together and finally encodes the header, so a member
 * that does not fit is reported at its key. Texts are turned from UTF-8 into Windows-1252 with CR
 * LF line breaks as they are read, and each question is encoded on its own to find members that do
 * not fit.
 */
#include "tools/testmaker/source_reader.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "common/paths.h"
#include "common/record_layouts.h"
#include "common/vbtext.h"
#include "script/script_file.h"
#include "tools/testmaker/asset_files.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/source_text.h"

namespace quiz::testmaker {

namespace {

// The position of a letter in this string is the option index: 'A' is 0 and 'C' is 2; letters past
// H are not found.
const char* const kLetters = "ABCDEFGH";

// Levenshtein distance kept in one row of b.size()+1 cells. For example, "titel" against "title"
// gives 2, because the swapped e and l cost one substitution each.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonal keeps the previous row's value at j-1 before it is overwritten, which is what the
    // substitution cost needs.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      // The cheapest of a deletion, an insertion, or a match/substitution from the diagonal.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Used only to name the wrong node type in messages.
std::string nodeKind(const YAML::Node& node) {
  if (node.IsSequence()) return "a list";
  if (node.IsMap()) return "a map";
  return "a single value";
}

// One Reader reads one source. It writes only into the caller's SourceLoad, and its constructor
// fills in the default header first, so every header member a source leaves out keeps its default.
class Reader {
 public:
  Reader(std::string displayName, std::string baseFolder, const std::string& today, SourceLoad& load)
      : name_(std::move(displayName)), base_(std::move(baseFolder)), load_(load) {
    load_.source.header = keys::defaultHeader(today);
  }

  void read(std::string_view yamlText);

 private:
  std::string name_;
  std::string base_;
  SourceLoad& load_;
  // The key position of each header member read, including title and the appearance members;
  // checkLengths uses it to place the header encoder's message.
  std::map<std::string, YAML::Mark> headerMarks_;

  // yaml-cpp marks count from zero, hence the +1; a null mark gives a message with only the source
  // name.
  void error(const YAML::Mark& mark, const std::string& message) {
    if (mark.is_null()) {
      load_.errors.push_back(name_ + ": " + message);
    } else {
      load_.errors.push_back(name_ + ":" + std::to_string(mark.line + 1) + ":" + std::to_string(mark.column + 1) +
                             ": " + message);
    }
  }

  // Falls back to the given mark when the node carries none.
  static YAML::Mark markOf(const YAML::Node& node, const YAML::Mark& fallback) {
    const YAML::Mark m = node.Mark();
    return m.is_null() ? fallback : m;
  }

  // Keys of a map in order, each once; reports keys that are not texts and repeated keys.
  std::vector<std::pair<std::string, YAML::const_iterator>> entries(const YAML::Node& map, const std::string& where);
  void unknownKey(const std::string& key, const YAML::Mark& mark, const std::string& where,
                  const std::vector<std::string>& known);

  // A text member: UTF-8 to Windows-1252, line breaks to CR LF (unless tagged !raw); with
  // wholeValue, also checked to come back from a text field unchanged.
  bool text(const YAML::Node& node, const YAML::Mark& at, const std::string& what, std::string& out,
            bool wholeValue = true);
  bool flag(const YAML::Node& node, const YAML::Mark& at, const std::string& what, std::string& out);
  bool colour(const YAML::Node& node, const YAML::Mark& at, const std::string& what, HeaderColour& out);

  void readHeaderMember(const std::string& key, const YAML::Node& value, const YAML::Mark& at);
  void readAppearance(const YAML::Node& node, const YAML::Mark& at);
  void readScript(const YAML::Node& root, const std::map<std::string, YAML::Mark>& present);
  void readAssets(const YAML::Node& node, const YAML::Mark& at);
  void readQuestions(const YAML::Node& node, const YAML::Mark& at);
  void readQuestion(const YAML::Node& node, size_t number);
  void readOptions(const YAML::Node& node, const YAML::Mark& at, const std::string& who, QuestionRecord& q);
  void readCorrect(const YAML::Node& node, const YAML::Mark& at, const std::string& who, QuestionRecord& q);
  void checkLengths(const std::map<std::string, YAML::Mark>& marks, const std::string& who,
                    const std::string& error, const YAML::Mark& fallback);

  std::vector<std::string> headerKeys() const;
};

// A key that is not a scalar is reported and skipped. For a repeated key the first occurrence is
// kept and each later one is reported. The iterators point into `map`, so they are used only while
// that node lives.
std::vector<std::pair<std::string, YAML::const_iterator>> Reader::entries(const YAML::Node& map,
                                                                         const std::string& where) {
  std::vector<std::pair<std::string, YAML::const_iterator>> out;
  std::set<std::string> seen;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (!it->first.IsScalar()) {
      error(it->first.Mark(), "a key " + where + " must be a name, not " + nodeKind(it->first));
      continue;
    }
    const std::string key = it->first.Scalar();
    if (!seen.insert(key).second) {
      error(it->first.Mark(), "key '" + key + "' is given twice " + where);
      continue;
    }
    out.emplace_back(key, it);
  }
  return out;
}

void Reader::unknownKey(const std::string& key, const YAML::Mark& mark, const std::string& where,
                        const std::vector<std::string>& known) {
  std::string message = "unknown key '" + key + "' " + where;
  std::string best;
  // Only names within distance 2 are suggested, and the first of equally near names wins. The key
  // is lowercased before comparing, so "Titel" (distance 2 from "title") gets a hint while a name
  // 3 edits away gets none.
  size_t bestDistance = 3;
  for (const std::string& k : known) {
    const size_t d = editDistance(vb::lcase(key), k);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  if (!best.empty()) message += " (did you mean '" + best + "'?)";
  error(mark, message);
}

bool Reader::text(const YAML::Node& node, const YAML::Mark& at, const std::string& what, std::string& out,
                  bool wholeValue) {
  // A key with no value, such as `explanation:`, gives an empty text without error.
  if (node.IsNull()) {
    out.clear();
    return true;
  }
  if (!node.IsScalar()) {
    error(at, what + " must be a text, not " + nodeKind(node));
    return false;
  }
  // A value tagged !raw keeps its line breaks as written; every other value has them turned into
  // CR LF before the code-page conversion.
  const bool raw = node.Tag() == "!raw";
  const std::string utf8 = raw ? node.Scalar() : text::toCrLf(node.Scalar());
  std::string problem;
  if (!text::toCp1252(utf8, out, problem)) {
    error(at, what + " " + problem);
    return false;
  }
  // Answer lines skip the storage check here, because they are checked once joined.
  if (!wholeValue) return true;
  problem = text::storageProblem(out);
  if (!problem.empty()) {
    error(at, what + " " + problem);
    return false;
  }
  return true;
}

bool Reader::flag(const YAML::Node& node, const YAML::Mark& at, const std::string& what, std::string& out) {
  // yaml-cpp gives plain unquoted scalars the tag "?", so `shuffle: yes` becomes "1" while the
  // quoted `shuffle: "yes"` goes through text() and is stored as the text yes.
  if (node.IsScalar() && node.Tag() == "?") {
    const std::string v = vb::lcase(node.Scalar());
    if (v == "true" || v == "yes" || v == "on" || v == "y" || v == "1") {
      out = "1";
      return true;
    }
    if (v == "false" || v == "no" || v == "off" || v == "n" || v == "0") {
      out = "0";
      return true;
    }
    error(at, what + " must be true or false (or a text in quotes), not '" + node.Scalar() + "'");
    return false;
  }
  return text(node, at, what, out);
}

bool Reader::colour(const YAML::Node& node, const YAML::Mark& at, const std::string& what, HeaderColour& out) {
  // The same message covers every shape error, so a list of two, a map or a nested list all read
  // alike.
  const std::string expected = what + " must be [red, green, blue], three whole numbers";
  if (!node.IsSequence() || node.size() != 3) {
    error(at, expected);
    return false;
  }
  int values[3];
  for (size_t i = 0; i < 3; ++i) {
    const YAML::Node item = node[i];
    if (!item.IsScalar()) {
      error(at, expected);
      return false;
    }
    const std::string s = item.Scalar();
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects trailing characters (for "12a"), and from_chars itself rejects a
    // leading '+' or spaces; the empty check covers an empty scalar.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
      error(markOf(item, at), expected + "; '" + s + "' is not one");
      return false;
    }
    // Each component must fit a signed 16-bit number: 40000 or -40000 is refused, -1 is accepted.
    if (v < -32768 || v > 32767) {
      error(markOf(item, at), what + " value " + s + " does not fit a 16-bit number");
      return false;
    }
    values[i] = static_cast<int>(v);
  }
  out = {values[0], values[1], values[2]};
  return true;
}

// The names offered as suggestions for an unknown top-level key: header texts that do not belong
// to appearance, plus the other top-level keys.
std::vector<std::string> Reader::headerKeys() const {
  std::vector<std::string> keys;
  TestHeader h;
  // A default TestHeader is used only to enumerate member names.
  forEachHeaderText(h, [&](const std::string& name, Field, std::string&) {
    if (!keys::isAppearanceMember(name)) keys.push_back(name);
  });
  for (std::string_view k : {keys::kAppearance, keys::kQuestions, keys::kScript, keys::kScriptText,
                             keys::kScriptBinding, keys::kScriptLineEnds, keys::kAssets})
    keys.emplace_back(k);
  return keys;
}

// Finds the header text member named by the key and reads it as a flag or a text. An appearance
// member is refused here, so it must be written inside appearance.
void Reader::readHeaderMember(const std::string& key, const YAML::Node& value, const YAML::Mark& at) {
  bool found = false;
  forEachHeaderText(load_.source.header, [&](const std::string& name, Field, std::string& member) {
    if (name != key || keys::isAppearanceMember(name)) return;
    found = true;
    headerMarks_[name] = at;
    if (keys::isHeaderFlag(name)) flag(value, at, name, member);
    else text(value, at, name, member);
  });
  if (found) return;
  if (keys::isAppearanceMember(key)) error(at, "key '" + key + "' belongs in the appearance map");
  else unknownKey(key, at, "at the top of the source", headerKeys());
}

// The suggestion list is built from the appearance text members and every colour, so a misspelt
// colour name also gets a hint.
void Reader::readAppearance(const YAML::Node& node, const YAML::Mark& at) {
  if (node.IsNull()) return;
  if (!node.IsMap()) {
    error(at, "appearance must be a map of names and values, not " + nodeKind(node));
    return;
  }
  std::vector<std::string> known;
  TestHeader& h = load_.source.header;
  forEachHeaderText(h, [&](const std::string& name, Field, std::string&) {
    if (keys::isAppearanceMember(name)) known.push_back(name);
  });
  forEachHeaderColour(h, [&](const std::string& name, size_t, HeaderColour&) { known.push_back(name); });
  for (const auto& entry : entries(node, "in appearance")) {
    const std::string& key = entry.first;  // named, not bound: the lambdas below capture them
    const YAML::const_iterator& it = entry.second;
    const YAML::Mark keyMark = it->first.Mark();
    bool found = false;
    // Each key is offered to both the text walk and the colour walk; found stays false only when
    // neither has a member of that name.
    forEachHeaderText(h, [&](const std::string& name, Field, std::string& member) {
      if (name != key || !keys::isAppearanceMember(name)) return;
      found = true;
      headerMarks_[name] = keyMark;
      if (keys::isHeaderFlag(name)) flag(it->second, keyMark, name, member);
      else text(it->second, keyMark, name, member);
    });
    forEachHeaderColour(h, [&](const std::string& name, size_t, HeaderColour& c) {
      if (name != key) return;
      found = true;
      colour(it->second, keyMark, name, c);
    });
    if (!found) unknownKey(key, keyMark, "in appearance", known);
  }
}

// Runs after every top-level key is known, with `present` holding the key marks. script_line_ends
// is read first because it decides how a script file is converted; the binding comes next, and
// only then the script itself.
void Reader::readScript(const YAML::Node& root, const std::map<std::string, YAML::Mark>& present) {
  TestSource& s = load_.source;
  const auto has = [&](std::string_view key) { return present.count(std::string(key)) > 0; };
  const auto at = [&](std::string_view key) { return present.at(std::string(key)); };

  bool asWritten = false;
  if (has(keys::kScriptLineEnds)) {
    const YAML::Node v = root[std::string(keys::kScriptLineEnds)];
    // A value that is not a scalar counts as "" and so gets the same error as a wrong word.
    const std::string value = v.IsScalar() ? v.Scalar() : "";
    if (value == "as_written") asWritten = true;
    else if (value != "crlf") error(at(keys::kScriptLineEnds), "script_line_ends must be crlf or as_written");
  }
  if (has(keys::kScriptBinding)) {
    const YAML::Node v = root[std::string(keys::kScriptBinding)];
    const std::string value = v.IsScalar() ? v.Scalar() : "";
    if (value == "tag") s.binding = ScriptBinding::Tag;
    else if (value == "as_written") s.binding = ScriptBinding::AsWritten;
    else if (value == "absent") s.binding = ScriptBinding::Absent;
    else error(at(keys::kScriptBinding), "script_binding must be tag, as_written or absent");
  }
  // When both keys are given, neither is read, so the script stays empty.
  if (has(keys::kScript) && has(keys::kScriptText)) {
    error(at(keys::kScriptText), "give the script either as a file (script) or inline (script_text), not both");
    return;
  }
  if (has(keys::kScript)) {
    const YAML::Mark m = at(keys::kScript);
    std::string fileName;
    const YAML::Node v = root[std::string(keys::kScript)];
    if (!v.IsScalar() || v.Scalar().empty()) {
      error(m, "script must name a file beside the source");
      return;
    }
    fileName = v.Scalar();
    // A relative name is taken from the source's folder, not from the working folder.
    const std::filesystem::path path = std::filesystem::path(fileName).is_absolute()
                                           ? std::filesystem::path(fileName)
                                           : std::filesystem::path(base_) / fileName;
    std::string bytes;
    // UTF-8 takes up to three bytes for a character of the script's text.
    if (!paths::readFile(paths::resolveExisting(path.string()), bytes, 3 * script::kMaxScriptText)) {
      error(m, "script file '" + fileName + "' cannot be read");
      return;
    }
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);  // a byte-order mark some editors write
    std::string problem;
    // as_written keeps a script file's line ends; inline script_text gets the same effect through
    // the !raw tag instead.
    if (!text::toCp1252(asWritten ? bytes : text::toCrLf(bytes), s.script, problem)) {
      error(m, "script file '" + fileName + "' " + problem);
      return;
    }
  } else if (has(keys::kScriptText)) {
    const YAML::Node v = root[std::string(keys::kScriptText)];
    if (v.IsNull()) {
      s.script.clear();
    } else if (!v.IsScalar()) {
      error(at(keys::kScriptText), "script_text must be a text, not " + nodeKind(v));
      return;
    } else {
      std::string problem;
      const std::string utf8 = v.Tag() == "!raw" ? v.Scalar() : text::toCrLf(v.Scalar());
      if (!text::toCp1252(utf8, s.script, problem)) {
        error(at(keys::kScriptText), "script_text " + problem);
        return;
      }
    }
  }
  // The script is refused when it holds a NUL byte.
  if (s.script.find('\0') != std::string::npos) {
    error(at(has(keys::kScript) ? keys::kScript : keys::kScriptText),
          "the script holds a NUL character, which SCR_ cannot store");
  }
  if (s.binding == ScriptBinding::Absent && !s.script.empty())
    error(at(keys::kScriptBinding), "script_binding absent leaves no SCR_ file, but a script is given");
}

// Each entry is checked in order, and a name that fails any check is reported and left out. A name
// given twice is kept once, at its first place.
void Reader::readAssets(const YAML::Node& node, const YAML::Mark& at) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) {
    error(at, "assets must be a list of file names, not " + nodeKind(node));
    return;
  }
  for (const YAML::Node& item : node) {
    const YAML::Mark m = markOf(item, at);
    if (!item.IsScalar()) {
      error(m, "an asset must be a file name, not " + nodeKind(item));
      continue;
    }
    const std::string name = item.Scalar();
    const std::string problem = assets::nameProblem(name);
    if (!problem.empty()) {
      error(m, "asset '" + name + "' " + problem);
      continue;
    }
    if (assets::isTestFile(name)) {
      error(m, "asset '" + name + "' is one of the test's own files");
      continue;
    }
    if (!assets::findBeside(base_, name)) {
      error(m, "asset '" + name + "' is not found beside the source");
      continue;
    }
    if (std::find(load_.source.assets.begin(), load_.source.assets.end(), name) == load_.source.assets.end())
      load_.source.assets.push_back(name);
  }
}

// Numbers count every list entry from 1, including entries that are not maps, so "question 4" is
// always the fourth item of the list.
void Reader::readQuestions(const YAML::Node& node, const YAML::Mark& at) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) {
    error(at, "questions must be a list, not " + nodeKind(node));
    return;
  }
  size_t number = 0;
  for (const YAML::Node& item : node) readQuestion(item, ++number);
}

// A list fills options from A in order; a map places each text by its letter in any case, so `{b:
// x}` sets option B.
void Reader::readOptions(const YAML::Node& node, const YAML::Mark& at, const std::string& who, QuestionRecord& q) {
  if (node.IsNull()) return;
  if (node.IsSequence()) {
    // A list longer than eight is refused whole, and no option of it is read.
    if (node.size() > 8) {
      error(at, who + ": options has " + std::to_string(node.size()) + " entries; a question has at most 8 (A to H)");
      return;
    }
    for (size_t i = 0; i < node.size(); ++i)
      text(node[i], markOf(node[i], at), who + ": option " + kLetters[i], q.options[i]);
    return;
  }
  if (!node.IsMap()) {
    error(at, who + ": options must be a list or a map of the letters A to H, not " + nodeKind(node));
    return;
  }
  for (const auto& [key, it] : entries(node, "in the options of " + who)) {
    const std::string letter = vb::ucase(key);
    const size_t index = letter.size() == 1 ? std::string_view(kLetters).find(letter[0]) : std::string::npos;
    if (index == std::string::npos) {
      error(it->first.Mark(), who + ": options key '" + key + "' is not a letter A to H");
      continue;
    }
    text(it->second, it->first.Mark(), who + ": option " + letter, q.options[index]);
  }
}

// Takes "A, C", "A C" or [A, C]: commas become spaces before the split, so "a,c" sets the flags of
// A and C. Flags are only set here, never cleared, and a null value sets none.
void Reader::readCorrect(const YAML::Node& node, const YAML::Mark& at, const std::string& who, QuestionRecord& q) {
  std::vector<std::string> letters;
  if (node.IsScalar()) {
    std::string list = node.Scalar();
    for (char& c : list)
      if (c == ',') c = ' ';
    for (const std::string& part : vb::split(list, " "))
      if (!part.empty()) letters.push_back(part);
  } else if (node.IsSequence()) {
    for (const YAML::Node& item : node) {
      if (!item.IsScalar()) {
        error(markOf(item, at), who + ": correct must list option letters A to H");
        return;
      }
      letters.push_back(item.Scalar());
    }
  } else if (!node.IsNull()) {
    error(at, who + ": correct must list option letters A to H, not " + nodeKind(node));
    return;
  }
  for (const std::string& l : letters) {
    const std::string letter = vb::ucase(l);
    const size_t index = letter.size() == 1 ? std::string_view(kLetters).find(letter[0]) : std::string::npos;
    if (index == std::string::npos) {
      // A wrong letter is reported at the correct key, and the other letters are still applied.
      error(at, who + ": correct names '" + l + "', which is not an option letter A to H");
      continue;
    }
    q.correct[index] = "1";
  }
}

// Known keys are gathered first and then read in a fixed order, whatever their order in the
// source. Once the entry is a map, the question is appended even when some of its members have
// errors.
void Reader::readQuestion(const YAML::Node& node, size_t number) {
  const YAML::Mark itemMark = node.Mark();
  std::string who = "question " + std::to_string(number);
  if (!node.IsMap()) {
    error(itemMark, who + " must be a map of names and values, not " + nodeKind(node));
    return;
  }
  QuestionRecord q = keys::defaultQuestion();
  const auto list = entries(node, "in " + who);
  std::map<std::string, YAML::Mark> marks;
  std::map<std::string, YAML::Node> values;
  for (const auto& [key, it] : list) {
    // An unknown key is reported with a suggestion and left out of the values read below.
    if (std::find(keys::questionKeys().begin(), keys::questionKeys().end(), key) == keys::questionKeys().end()) {
      unknownKey(key, it->first.Mark(), "in " + who, keys::questionKeys());
      continue;
    }
    marks[key] = it->first.Mark();
    values[key] = it->second;
  }
  if (!values.count("id")) {
    error(itemMark, who + ": id is missing");
  } else if (text(values["id"], marks["id"], who + ": id", q.id) && !q.id.empty()) {
    who = "question " + q.id;
  }
  const auto textMember = [&](const std::string& key, std::string& member) {
    if (values.count(key)) text(values[key], marks[key], who + ": " + key, member);
  };
  const auto flagMember = [&](const std::string& key, std::string& member) {
    if (values.count(key)) flag(values[key], marks[key], who + ": " + key, member);
  };
  textMember("category", q.category);
  textMember("weight", q.weight);
  textMember("partial_credit", q.partialCredit);
  flagMember("shuffle", q.shuffle);
  flagMember("last_correct", q.lastCorrect);
  textMember("exhibit", q.exhibit);
  // A missing text is reported, but reading goes on so the rest of the question is still checked.
  if (!values.count("text")) error(itemMark, who + ": text is missing");
  textMember("text", q.text);
  textMember("explanation", q.explanation);
  textMember("script", q.script);

  if (values.count("answer") && values.count("options")) {
    error(marks["answer"], who + ": give either answer (typed answer key) or options, not both");
  } else if (values.count("answer")) {
    const YAML::Node a = values["answer"];
    if (a.IsSequence()) {
      std::vector<std::string> lines;
      for (const YAML::Node& line : a) {
        std::string l;
        if (!line.IsScalar() && !line.IsNull()) {
          error(markOf(line, marks["answer"]), who + ": answer lines must be texts");
          continue;
        }
        if (text(line, markOf(line, marks["answer"]), who + ": answer line", l, false)) lines.push_back(l);
      }
      // Typed answer lines are joined with CR LF into option A, and the storage check runs on the
      // joined whole.
      q.options[0] = text::join(lines, "\r\n");
      const std::string problem = text::storageProblem(q.options[0]);
      if (!problem.empty()) error(marks["answer"], who + ": answer " + problem);
    } else {
      text(a, marks["answer"], who + ": answer", q.options[0]);
    }
    // The encoder names the member option_a, so this alias places its message at the answer key.
    marks["option_a"] = marks["answer"];
  } else if (values.count("options")) {
    readOptions(values["options"], marks["options"], who, q);
    // Every option's message is placed at the options key, since the letters have no marks of
    // their own here.
    for (const char* l : {"option_a", "option_b", "option_c", "option_d", "option_e", "option_f", "option_g", "option_h"})
      marks[l] = marks["options"];
  }

  if (values.count("correct") && values.count("correct_flags")) {
    error(marks["correct_flags"], who + ": give either correct (letters) or correct_flags, not both");
  } else if (values.count("correct")) {
    readCorrect(values["correct"], marks["correct"], who, q);
  } else if (values.count("correct_flags")) {
    const YAML::Node flags = values["correct_flags"];
    // Exactly eight flags are required, one for each letter A to H.
    if (!flags.IsSequence() || flags.size() != 8) {
      error(marks["correct_flags"], who + ": correct_flags must list eight flags, A to H");
    } else {
      for (size_t i = 0; i < 8; ++i)
        flag(flags[i], markOf(flags[i], marks["correct_flags"]), who + ": correct flag " + kLetters[i], q.correct[i]);
    }
  }

  // A plain kind is taken as a name or as one of the codes 1 to 3; a quoted kind is stored as the
  // text given.
  if (values.count("kind")) {
    const YAML::Node k = values["kind"];
    if (k.IsScalar() && k.Tag() == "?") {
      const std::string_view code = keys::kindCode(k.Scalar());
      if (!code.empty()) q.kind = code;
      else if (k.Scalar() == "1" || k.Scalar() == "2" || k.Scalar() == "3") q.kind = k.Scalar();
      else error(marks["kind"], who + ": kind must be single, multiple or typed, not '" + k.Scalar() + "'");
    } else {
      text(k, marks["kind"], who + ": kind", q.kind);
    }
  } else if (values.count("answer")) {
    q.kind = keys::kTyped;
  } else {
    const auto correctCount = std::count(q.correct.begin(), q.correct.end(), "1");
    q.kind = correctCount == 1 ? keys::kSingle : keys::kMultiple;
  }

  std::string encodeError;
  // Encoding here only finds members that do not fit the record; the question is stored either
  // way.
  if (!encodeQuestion(q, &encodeError)) checkLengths(marks, who, encodeError, itemMark);
  load_.source.questions.push_back(std::move(q));
}

// Places the record encoder's message (which starts with the member's name) at that member.
void Reader::checkLengths(const std::map<std::string, YAML::Mark>& marks, const std::string& who,
                          const std::string& message, const YAML::Mark& fallback) {
  // The member is the message up to its first space, so a message starting "text ..." is placed at
  // the text key; a name with no mark falls back to the question's own position.
  const std::string member = message.substr(0, message.find(' '));
  const auto it = marks.find(member);
  error(it != marks.end() ? it->second : fallback, who + ": " + message);
}

// A YAML syntax error ends the read with a single message at the parser's position.
void Reader::read(std::string_view yamlText) {
  YAML::Node root;
  try {
    root = YAML::Load(std::string(yamlText));
  } catch (const YAML::ParserException& e) {
    error(e.mark, "YAML syntax error: " + e.msg);
    return;
  } catch (const YAML::Exception& e) {
    error(e.mark, "YAML error: " + e.msg);
    return;
  }
  // An empty document has no position to point to.
  if (root.IsNull()) {
    error(YAML::Mark::null_mark(), "the source is empty");
    return;
  }
  if (!root.IsMap()) {
    error(root.Mark(), "the source must be a map of names and values, not " + nodeKind(root));
    return;
  }
  std::map<std::string, YAML::Mark> present;
  bool rulesModeGiven = false;
  for (const auto& [key, it] : entries(root, "at the top of the source")) {
    const YAML::Mark keyMark = it->first.Mark();
    present[key] = keyMark;
    // Top-level keys are handled in source order, except the script keys.
    if (key == keys::kAppearance) readAppearance(it->second, keyMark);
    else if (key == keys::kQuestions) readQuestions(it->second, keyMark);
    else if (key == keys::kAssets) readAssets(it->second, keyMark);
    else if (key == keys::kScript || key == keys::kScriptText || key == keys::kScriptBinding ||
             key == keys::kScriptLineEnds)
      continue;  // read together below
    else if (key == "title") {
      headerMarks_["title"] = keyMark;
      text(it->second, keyMark, "title", load_.source.header.appearance.title);
    } else {
      // rules_mode counts as given even when its value is then refused.
      if (key == "rules_mode") rulesModeGiven = true;
      readHeaderMember(key, it->second, keyMark);
    }
  }
  TestHeader& h = load_.source.header;
  // Decided after the loop, so the rules script is seen wherever it stands in the source.
  if (!rulesModeGiven) h.rulesMode = keys::impliedRulesMode(h.rulesScript);
  readScript(root, present);
  std::string encodeError;
  // The header is encoded once, after every member is read. A member the encoder names but that
  // was never given gets a message with no position.
  if (!encodeHeader(h, &encodeError)) checkLengths(headerMarks_, "header", encodeError, YAML::Mark::null_mark());
}

}  // namespace

// Returns whatever was read along with every error found, so a caller tells success by an empty
// error list.
SourceLoad readSource(std::string_view yamlText, const std::string& displayName, const std::string& baseFolder,
                      const std::string& today) {
  SourceLoad load;
  try {
    Reader(displayName, baseFolder, today, load).read(yamlText);
  } catch (const YAML::Exception& e) {
    // The reader checks every node's type before it converts it; this is only a safety net.
    load.errors.push_back(displayName + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
                          ": YAML error: " + e.msg);
  }
  return load;
}

SourceLoad readSourceFile(const std::string& path, const std::string& today) {
  // The source of the largest bank, every text of it written out at four bytes a character.
  constexpr size_t kMaxSourceBytes = 4 * layout::question::kMaxCount * layout::question::kLength;
  std::string bytes;
  if (!paths::readFile(path, bytes, kMaxSourceBytes)) {
    SourceLoad load;
    load.errors.push_back(path + ": cannot be read");
    return load;
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent path, so "." makes its script and asset names resolve from the
  // working folder.
  if (folder.empty()) folder = ".";
  return readSource(bytes, path, folder.string(), today);
}

}  // namespace quiz::testmaker
