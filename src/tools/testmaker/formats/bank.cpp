/*
 * Converts between the Bank model of imported questions and the stored test records, with text
 * helpers shared by the formats. toSource turns each Question into a QuestionRecord through
 * toRecord, then adds category, id and weight. fromSource turns records back into Questions for
 * export. keyLines and answersFromKey translate typed answers to answer-key lines and back, and
 * matchingScript and matchingPrompts do the same for drop-down matching. Whatever cannot be
 * carried becomes a Note tied to a source line or record number. A question that cannot be stored
 * exactly is left out rather than changed.
 */
#include "tools/testmaker/formats/bank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "common/cp1252.h"
#include "common/record_layouts.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/source_text.h"

namespace quiz::testmaker::formats {

namespace {

const char* const kLetters = "ABCDEFGH";
constexpr size_t kMaxOptions = 8;
constexpr size_t kMaxDropDowns = 5;  // the main window has drop-downs 0 to 4
// The longest id, and also the longest title, that toSource keeps.
constexpr size_t kMaxIdLength = 47;
constexpr size_t kMaxCategoryLength = 62;

// Fractions within 0.01 count as equal, so 33.333 and 33.33 match.
bool sameFraction(double a, double b) { return std::fabs(a - b) < 0.01; }

// Characters that start a special line of an answer key (see the typed answer in authoring.md).
bool startsKeySyntax(const std::string& s) {
  // Only the first character is tested against the rule characters.
  return !s.empty() && std::string_view("!@$&*^").find(s.front()) != std::string_view::npos;
}

// A UTF-8 text as a stored value: Windows-1252, CR LF, no blanks at its ends. False, with the
// reason, when it cannot be stored exactly.
bool storable(const std::string& utf8, std::string& out, std::string& why) {
  std::string converted;
  if (!text::toCp1252(trimmed(utf8), converted, why)) return false;
  out = text::toCrLf(converted);
  why = text::storageProblem(out);
  return why.empty();
}

// The typed answers of a question as answer key lines; notes what cannot be written as one.
std::vector<std::string> keyLines(const Question& q, std::vector<Note>& lost) {
  std::vector<std::string> lines;
  for (const Choice& c : q.choices) {
    const std::string answer = trimmed(c.text);
    if (c.fraction <= 0) {
      if (!c.feedback.empty() || c.fraction < 0)
        lost.push_back({q.line, "the wrong answer '" + answer + "' and its feedback are not carried"});
      continue;
    }
    if (!sameFraction(c.fraction, 100)) {
      // Partly right answers are left out rather than graded fully right.
      lost.push_back({q.line, "the answer '" + answer + "' earns " + fractionText(c.fraction) +
                                  "% there; here it is not accepted"});
      continue;
    }
    if (!c.feedback.empty()) lost.push_back({q.line, "the feedback on the answer '" + answer + "' is not carried"});
    if (answer.empty() || answer.find('\n') != std::string::npos) {
      lost.push_back({q.line, "an empty or multi-line answer cannot be a key line"});
      continue;
    }
    // An answer holding "*" becomes a "^" pattern line. Capitals are then ignored, and "?", "#" or
    // "[" beside it would be read as patterns, so such answers are refused.
    const bool wildcard = answer.find('*') != std::string::npos;
    if (wildcard) {
      if (answer.find_first_of("?#[") != std::string::npos) {
        lost.push_back({q.line, "the answer '" + answer + "' mixes '*' with '?', '#' or '[', which a key line reads as patterns"});
        continue;
      }
      if (q.caseSensitive) lost.push_back({q.line, "the answer '" + answer + "' is matched ignoring capitals"});
      lines.push_back("^" + answer);
    } else if (q.caseSensitive) {
      lines.push_back("!" + answer);
    } else if (startsKeySyntax(answer) || answer.rfind("#HIDDEN", 0) == 0) {
      lost.push_back({q.line, "the answer '" + answer + "' begins with a character that a key line reads as a rule"});
    } else {
      lines.push_back(answer);
    }
  }
  return lines;
}

// Accepted answers back from answer key lines (the reverse of keyLines where it has one).
void answersFromKey(const std::string& key, Question& q, int record, std::vector<Note>& notes) {
  bool exact = false, loose = false;
  for (std::string line : text::splitAll(cp1252::toUtf8(key), "\r\n")) {
    line = trimmed(line);
    if (line.empty()) continue;
    std::vector<std::string> answers;
    switch (line.front()) {
      case '!': answers = {line.substr(1)}; exact = true; break;
      case '@': answers = {"*" + line.substr(1) + "*"}; loose = true; break;
      case '$': answers = {line.substr(1) + "*"}; loose = true; break;
      case '&': answers = {"*" + line.substr(1)}; loose = true; break;
      case '*':
        for (const std::string& part : text::splitAll(line.substr(1), "*"))
          if (!part.empty()) answers.push_back(part);
        loose = true;
        break;
      case '^':
        if (line.find_first_of("?#[", 1) != std::string::npos) {
          notes.push_back({record, "the key line '" + line + "' is a pattern the format has no form for"});
          continue;
        }
        answers = {line.substr(1)};
        loose = true;
        break;
      case '#':
        if (line.rfind("#HIDDEN", 0) == 0) {
          notes.push_back({record, "the key line '" + line + "' (hiding the key in the feedback) is not carried"});
          continue;
        }
        [[fallthrough]];
      default: answers = {line}; loose = true;
    }
    for (const std::string& a : answers) q.choices.push_back({a, 100, ""});
  }
  // The question is case-sensitive only when all its lines were exact-case lines; a mix gets a
  // note.
  q.caseSensitive = exact && !loose;
  if (exact && loose) notes.push_back({record, "exact-case key lines are matched ignoring capitals there"});
}

// The first user keeps the id. Later ones get "-2", "-3" and so on, with the base cut so that the
// result stays within 47 characters. For example, a taken 47-character id becomes its first 45
// characters plus "-2".
std::string uniqueId(std::string id, std::set<std::string>& used) {
  if (used.insert(id).second) return id;
  for (int n = 2;; ++n) {
    std::string candidate = id.substr(0, kMaxIdLength - 1 - std::to_string(n).size()) + "-" + std::to_string(n);
    if (used.insert(candidate).second) return candidate;
  }
}

// One question of the model as a question record, or false with notes saying why it cannot be.
bool toRecord(const Question& q, QuestionRecord& r, std::vector<Note>& notes) {
  std::string why;
  auto store = [&](const std::string& value, std::string& member, const char* what) {
    if (storable(value, member, why)) return true;
    notes.push_back({q.line, std::string("the ") + what + " " + why + "; the question is left out"});
    return false;
  };
  if (!store(q.text, r.text, "question text") || !store(q.explanation, r.explanation, "feedback")) return false;
  if (trimmed(q.text).empty()) {
    notes.push_back({q.line, "the question has no text; it is left out"});
    return false;
  }
  if (q.kind == Kind::Matching) {
    // Prompts go into the script and answers are joined with commas into option A. That is why 2
    // to 5 pairs are required, and why commas and line breaks are refused.
    if (q.pairs.size() < 2 || q.pairs.size() > kMaxDropDowns) {
      notes.push_back({q.line, "a matching question with " + std::to_string(q.pairs.size()) +
                                   " pairs cannot be carried (drop-down matching holds 2 to 5); it is left out"});
      return false;
    }
    std::vector<std::string> prompts, answers;
    for (const Pair& p : q.pairs) {
      std::string prompt, answer;
      if (!store(p.prompt, prompt, "matching prompt") || !store(p.answer, answer, "matching answer")) return false;
      const std::string both = prompt + answer;
      if (prompt.empty() || answer.empty() || both.find_first_of(",\r\n") != std::string::npos) {
        notes.push_back({q.line, "the pair '" + trimmed(p.prompt) + " -> " + trimmed(p.answer) +
                                     "' is empty or holds a comma or a line break, which drop-down matching "
                                     "cannot show; the question is left out"});
        return false;
      }
      prompts.push_back(prompt);
      answers.push_back(answer);
    }
    // The first answer begins the answer key in option A, so it must not start with a rule
    // character.
    if (startsKeySyntax(answers.front())) {
      notes.push_back({q.line, "the first matching answer begins with a character that a key line reads as a rule; "
                               "the question is left out"});
      return false;
    }
    r.kind = std::string(keys::kTyped);
    r.options[0] = text::join(answers, ",");
    r.script = matchingScript(prompts);
    return true;
  }
  if (q.kind == Kind::Typed) {
    std::vector<Note> lost;
    const std::vector<std::string> lines = keyLines(q, lost);
    // The notes from keyLines are kept even when the question is then dropped.
    notes.insert(notes.end(), lost.begin(), lost.end());
    if (lines.empty()) {
      notes.push_back({q.line, "the question has no answer that can be a key line; it is left out"});
      return false;
    }
    r.kind = std::string(keys::kTyped);
    std::string key;
    if (!store(text::join(lines, "\n"), key, "answer key")) return false;
    r.options[0] = key;
    return true;
  }
  // Choice questions.
  if (q.choices.size() > kMaxOptions) {
    notes.push_back({q.line, "the question has " + std::to_string(q.choices.size()) +
                                 " choices and a test question at most 8; it is left out"});
    return false;
  }
  if (q.choices.size() < 2) {
    notes.push_back({q.line, "a choice question needs at least two choices; it is left out"});
    return false;
  }
  size_t correct = 0;
  // A single-answer question counts only choices at 100%; a several-answer one counts any positive
  // choice. For example, single with 100, 50 and 0 gives 1 right, and choice B gets a note that it
  // counts as wrong.
  for (const Choice& c : q.choices) correct += (q.kind == Kind::Single ? sameFraction(c.fraction, 100) : c.fraction > 0);
  if (correct == 0) {
    notes.push_back({q.line, "the question has no right choice; it is left out"});
    return false;
  }
  for (size_t i = 0; i < q.choices.size(); ++i) {
    const Choice& c = q.choices[i];
    const std::string letter(1, kLetters[i]);
    if (!store(c.text, r.options[i], "choice")) return false;
    if (r.options[i].empty()) {
      notes.push_back({q.line, "choice " + letter + " is empty; the question is left out"});
      return false;
    }
    const bool right = q.kind == Kind::Single ? sameFraction(c.fraction, 100) : c.fraction > 0;
    r.correct[i] = right ? "1" : "0";
    if (!c.feedback.empty()) notes.push_back({q.line, "the feedback on choice " + letter + " is not carried"});
    if (c.fraction < 0)
      notes.push_back({q.line, "the penalty of " + fractionText(c.fraction) + "% on choice " + letter + " is not carried"});
    else if (q.kind == Kind::Single && c.fraction > 0 && !right)
      notes.push_back({q.line, "choice " + letter + " earns " + fractionText(c.fraction) +
                                   "% there; here it counts as wrong"});
    else if (q.kind == Kind::Multiple && right && !sameFraction(c.fraction, 100.0 / static_cast<double>(correct)))
      notes.push_back({q.line, "choice " + letter + " earns " + fractionText(c.fraction) +
                                   "% there; here the right choices count alike"});
  }
  // A several-answer question with one right choice is stored as single choice.
  r.kind = std::string(q.kind == Kind::Single || correct == 1 ? keys::kSingle : keys::kMultiple);
  if (q.kind == Kind::Multiple && correct == 1)
    notes.push_back({q.line, "a several-answer question with one right choice becomes a single choice question"});
  r.shuffle = q.shuffle ? "1" : "0";
  return true;
}

}  // namespace

// Blanks are space, tab, CR and LF; a string of blanks alone gives an empty string.
std::string trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string withoutBom(std::string_view text) {
  // The UTF-8 byte order mark is removed only at the very start.
  return std::string(text.substr(text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0));
}

// CR, LF and CR LF each end a line, with CR LF counted once. Empty lines inside the text are kept,
// but nothing is added after a final break. For example, "a\r\n\nb" gives "a", "" and "b", and
// "a\n" gives "a".
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string fractionText(double fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", fraction);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Strips a leading "$...$/" context and a "top/" root. For example, "$course$/top/Maths" gives
// "Maths", while "$course$" alone and "top" give "".
std::string plainCategory(std::string_view path) {
  std::string s = trimmed(path);
  if (!s.empty() && s.front() == '$') {
    const size_t end = s.find("$/", 1);
    if (end != std::string::npos) s = s.substr(end + 2);
    else if (s.back() == '$' && s.find('$', 1) == s.size() - 1) s.clear();
  }
  if (s == "top") return {};
  if (s.rfind("top/", 0) == 0) s = s.substr(4);
  return s;
}

// Tags are dropped. "br" and closing "p", "div", "li" and "tr" become line breaks. Tag names
// outside the layout set end up in lost, comma-separated in sorted order. An unclosed "<" and the
// rest of the text are kept as they are.
std::string htmlToText(std::string_view html, std::string& lost) {
  static const std::set<std::string> kLayout = {"p", "br", "div", "span"};
  static const std::map<std::string, std::string> kEntities = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xc2\xa0"}};
  std::set<std::string> removed;
  std::string out;
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const size_t end = html.find('>', i);
      if (end == std::string_view::npos) {
        out += html.substr(i);
        break;
      }
      std::string tag(html.substr(i + 1, end - i - 1));
      const bool closing = !tag.empty() && tag.front() == '/';
      size_t nameEnd = closing ? 1 : 0;
      while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
      std::string name = tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0));
      name = lowerCase(name);
      if (name == "br" || (closing && (name == "p" || name == "div" || name == "li" || name == "tr")))
        out += '\n';
      if (!name.empty() && !kLayout.count(name)) removed.insert(name);
      i = end + 1;
    } else if (c == '&') {
      // Entities are short: the ';' is looked for within a few characters only, so that a text
      // full of '&' is still read in one pass.
      const size_t semicolon = html.substr(i, 12).find(';');
      // The ";" is looked for only within 12 characters of the "&".
      const size_t end = semicolon == std::string_view::npos ? semicolon : i + semicolon;
      const std::string entity = end == std::string_view::npos ? std::string() : std::string(html.substr(i + 1, end - i - 1));
      std::string decoded;
      if (auto it = kEntities.find(entity); it != kEntities.end()) {
        decoded = it->second;
      } else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string digits = entity.substr(hex ? 2 : 1);
        unsigned long cp = 0;
        // At most 7 digits are allowed, so stoul cannot overflow. Decimal digits must be 0 to 9,
        // and hex ones 0 to 9 or a to f.
        bool ok = !digits.empty() && digits.size() <= 7;
        for (const char d : digits) ok = ok && std::isxdigit(static_cast<unsigned char>(d)) && (hex || std::isdigit(static_cast<unsigned char>(d)));
        if (ok) cp = std::stoul(digits, nullptr, hex ? 16 : 10);
        // Zero, surrogates and values past 0x10FFFF are refused. Others are written as UTF-8; for
        // example, "&#233;" gives the bytes C3 A9.
        if (ok && cp > 0 && cp < 0x110000 && !(cp >= 0xD800 && cp < 0xE000)) {
          if (cp < 0x80) {
            decoded = static_cast<char>(cp);
          } else if (cp < 0x800) {
            decoded = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
          } else if (cp < 0x10000) {
            decoded = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (cp & 0x3F))};
          } else {
            decoded = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                       static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
          }
        }
      }
      // When nothing decodes, only the "&" is copied and scanning resumes right after it.
      if (decoded.empty()) {
        out += c;
        ++i;
      } else {
        out += decoded;
        i = end + 1;
      }
    } else {
      out += c;
      ++i;
    }
  }
  lost.clear();
  for (const std::string& name : removed) lost += (lost.empty() ? "" : ", ") + name;
  // Lines trimmed, runs of empty lines kept to one.
  std::string text;
  int empties = 0;
  for (const std::string& line : text::splitAll(out, "\n")) {
    const std::string t = trimmed(line);
    if (t.empty()) {
      ++empties;
      continue;
    }
    if (!text.empty()) text += empties > 0 ? "\n\n" : "\n";
    text += t;
    empties = 0;
  }
  return text;
}

// Writes CR LF lines, making one drop-down visible for each prompt, numbered from 0.
std::string matchingScript(const std::vector<std::string>& prompts) {
  std::string s = "ondisplay\r\nshowoption " + text::join(prompts, ",") + "\r\nend ondisplay\r\nonview\r\nanswerbox off\r\n";
  for (size_t i = 0; i < prompts.size(); ++i)
    s += "setproperty test.dropdown[" + std::to_string(i) + "].Visible True\r\n";
  s += "domethod test..PopulateDropDown\r\ndomethod test..CloneDropDowns\r\ndomethod test..doSetupMatch\r\n"
       "domethod test..ShowPrevAnswersInDropDowns\r\nend onview\r\n";
  return s;
}

std::vector<std::string> matchingPrompts(const std::string& script) {
  const std::string_view head = "ondisplay\r\nshowoption ";
  if (script.rfind(head, 0) != 0) return {};
  const size_t end = script.find("\r\n", head.size());
  if (end == std::string::npos) return {};
  std::vector<std::string> prompts = text::splitAll(script.substr(head.size(), end - head.size()), ",");
  // Only a script exactly as matchingScript would write it is recognized; any other script gives
  // no prompts.
  if (prompts.size() < 2 || prompts.size() > kMaxDropDowns || matchingScript(prompts) != script) return {};
  return prompts;
}

TestSource toSource(const Bank& bank, const std::string& title, const std::string& today,
                    std::vector<Note>& notes) {
  TestSource source;
  source.header = keys::defaultHeader(today);
  std::string why;
  std::string& storedTitle = source.header.appearance.title;
  // A title that cannot be stored or that spans lines becomes "Imported test". It is then cut to
  // 47 characters.
  if (!storable(title, storedTitle, why) || storedTitle.find_first_of("\r\n") != std::string::npos)
    storedTitle = "Imported test";
  if (storedTitle.size() > kMaxIdLength) storedTitle = trimmed(storedTitle.substr(0, kMaxIdLength));
  // The bank's notes come first. The final stable sort orders all notes by line while keeping
  // their order within a line.
  notes.insert(notes.end(), bank.notes.begin(), bank.notes.end());
  std::set<std::string> used;
  for (size_t i = 0; i < bank.questions.size(); ++i) {
    const Question& q = bank.questions[i];
    // Once the limit is reached, the note counts the questions after this one that are also left
    // out.
    if (source.questions.size() == layout::question::kMaxCount) {
      notes.push_back({q.line, "a test holds at most " + std::to_string(layout::question::kMaxCount) +
                                   " questions; this one and the " + std::to_string(bank.questions.size() - i - 1) +
                                   " after it are left out"});
      break;
    }
    notes.insert(notes.end(), q.lost.begin(), q.lost.end());
    QuestionRecord r = keys::defaultQuestion();
    if (!toRecord(q, r, notes)) continue;
    std::string category;
    if (!storable(plainCategory(q.category), category, why)) {
      notes.push_back({q.line, "the category " + why + "; the question goes without one"});
      category.clear();
    }
    if (category.size() > kMaxCategoryLength) {
      notes.push_back({q.line, "the category is cut to its first 62 characters"});
      category.resize(kMaxCategoryLength);
    }
    r.category = trimmed(category);
    std::string id;
    if (!storable(q.name, id, why) || id.find_first_of("\r\n") != std::string::npos) id.clear();
    if (id.size() > kMaxIdLength) {
      notes.push_back({q.line, "the question's name is cut to its first 47 characters as its id"});
      id = trimmed(id.substr(0, kMaxIdLength));
    }
    // A question without a usable name gets "Q" and its place among the kept questions, so the
    // third kept question becomes "Q003". It still goes through uniqueId, since a named question
    // may hold that id.
    if (id.empty()) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "Q%03zu", source.questions.size() + 1);
      id = buffer;
    }
    const std::string unique = uniqueId(id, used);
    if (unique != id) notes.push_back({q.line, "the name '" + id + "' is taken; the question's id is " + unique});
    r.id = unique;
    // Only a single digit is kept as the weight; anything else leaves the record's default weight.
    if (!q.weight.empty()) {
      const std::string w = trimmed(q.weight);
      if (w.size() == 1 && w[0] >= '0' && w[0] <= '9') {
        r.weight = w;
      } else {
        notes.push_back({q.line, "the mark " + w + " is no weight level 0 to 9; the question gets weight " +
                                     std::string(keys::kDefaultWeight)});
      }
    }
    std::string error;
    // encodeQuestion has the last word. A record it refuses is left out with its error as the
    // note.
    if (!encodeQuestion(r, &error)) {
      notes.push_back({q.line, error + "; the question is left out"});
      continue;
    }
    source.questions.push_back(std::move(r));
  }
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.line < b.line; });
  return source;
}

// Records are numbered from 1, and that number serves as the note line. carriesWeight and
// carriesShuffle say whether the target format can hold a weight and a shuffle flag; without them,
// non-default values are noted as lost.
Bank fromSource(const TestSource& source, bool carriesWeight, bool carriesShuffle, std::vector<Note>& notes) {
  Bank bank;
  int record = 0;
  for (const QuestionRecord& r : source.questions) {
    ++record;
    Question q;
    q.line = record;
    q.name = cp1252::toUtf8(r.id);
    q.category = cp1252::toUtf8(r.category);
    q.text = cp1252::toUtf8(text::crlfToLf(r.text));
    q.explanation = cp1252::toUtf8(text::crlfToLf(r.explanation));
    q.weight = r.weight;
    auto lose = [&](const std::string& what) { notes.push_back({record, what + " is not carried"}); };
    if (!carriesWeight && r.weight != keys::kDefaultWeight) lose("the weight " + r.weight);
    if (r.partialCredit != keys::kDefaultPartialCredit) lose("the partial-credit level " + r.partialCredit);
    if (r.exhibit != keys::kDefaultExhibit && !r.exhibit.empty()) lose("the exhibit " + cp1252::toUtf8(r.exhibit));
    if (r.lastCorrect == "1") lose("the last-correct flag");
    // A question text starting with two backslashes names a file, which is not exported.
    if (r.text.rfind("\\\\", 0) == 0) notes.push_back({record, "the question text is an indirection; its file is not carried"});
    const std::string kind = r.kind;
    if (kind == keys::kTyped) {
      const std::vector<std::string> prompts = matchingPrompts(r.script);
      const std::vector<std::string> answers = text::splitAll(r.options[0], ",");
      // A typed record becomes matching only when its script is a matching script and option A
      // holds one answer per prompt. Otherwise option A is read as an answer key.
      if (!prompts.empty() && answers.size() == prompts.size()) {
        q.kind = Kind::Matching;
        for (size_t i = 0; i < prompts.size(); ++i)
          q.pairs.push_back({cp1252::toUtf8(prompts[i]), cp1252::toUtf8(answers[i])});
      } else {
        q.kind = Kind::Typed;
        answersFromKey(r.options[0], q, record, notes);
        if (!r.script.empty()) lose("the question's script");
        if (q.choices.empty()) {
          notes.push_back({record, "the question has no answer the format can hold; it is left out"});
          continue;
        }
      }
    } else {
      if (!r.script.empty()) lose("the question's script");
      size_t correct = 0;
      // Only options with text and a "1" flag count as right.
      for (size_t i = 0; i < kMaxOptions; ++i) correct += !r.options[i].empty() && r.correct[i] == "1";
      // Single only when the record is single with exactly one right option. Otherwise right
      // options share 100 equally, so 3 right options give 33.333... each.
      q.kind = kind == keys::kSingle && correct == 1 ? Kind::Single : Kind::Multiple;
      if (kind == keys::kSingle && correct > 1)
        notes.push_back({record, "a single choice question with several right options is written as a several-answer question"});
      for (size_t i = 0; i < kMaxOptions; ++i) {
        if (r.options[i].empty()) continue;
        const bool right = r.correct[i] == "1";
        q.choices.push_back({cp1252::toUtf8(text::crlfToLf(r.options[i])),
                             right ? (q.kind == Kind::Single ? 100.0 : 100.0 / static_cast<double>(correct)) : 0.0,
                             ""});
      }
      // A question with no right option, or fewer than two options, is left out of the bank.
      if (correct == 0 || q.choices.size() < 2) {
        notes.push_back({record, "the question has no right option or fewer than two options; it is left out"});
        continue;
      }
      q.shuffle = r.shuffle == "1";
      if (!carriesShuffle && q.shuffle) lose("the option shuffle flag");
    }
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

}  // namespace quiz::testmaker::formats
