/*
 * Reads Moodle XML into a Bank with pugixml and writes a Bank back as Moodle XML. readMoodleXml
 * walks the <question> children of <quiz> in order. A category entry sets the category for the
 * questions after it, four types become questions, and any other type is reported in bank.notes at
 * the line LineIndex finds for it. HTML texts are converted to plain text, and what is not carried
 * is recorded in each question's lost list. writeMoodleXml first notes the questions that hold
 * control characters, then builds the document with every text as plain_text through add, which
 * drops those characters.
 */
#include "tools/testmaker/formats/moodle_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace quiz::testmaker::formats {

namespace {

struct LineIndex {
  std::vector<size_t> starts;
  explicit LineIndex(std::string_view text) {
    starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts.push_back(i + 1);
  }
  int lineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), static_cast<size_t>(offset)) - starts.begin());
  }
};

// The <text> of an element, as plain text; HTML (the default of question texts) is converted and
// what it loses is noted.
std::string textOf(const pugi::xml_node& element, Question& q, const char* defaultFormat = "html") {
  // A missing element or <text> child gives an empty text. defaultFormat applies only when the
  // element has no format attribute.
  std::string value = element.child("text").child_value();
  const std::string format = element.attribute("format") ? element.attribute("format").value() : defaultFormat;
  if (format == "html") {
    std::string lost;
    value = htmlToText(value, lost);
    if (!lost.empty()) q.lost.push_back({q.line, "HTML formatting (" + lost + ") is not carried"});
  }
  if (element.child("file")) q.lost.push_back({q.line, "an embedded file is not carried"});
  return trimmed(value);
}

// A missing or non-numeric fraction counts as 0. A number followed by other characters still
// counts, so "50abc" gives 50.
double fractionOf(const pugi::xml_node& answer) {
  const char* text = answer.attribute("fraction").value();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text ? 0.0 : value;
}

// A missing child gives fallback. A present child is true only for "1" or "true" after trimming,
// so "0", "false" and an empty child are all false.
bool flag(const pugi::xml_node& node, const char* name, bool fallback) {
  const pugi::xml_node child = node.child(name);
  if (!child) return fallback;
  const std::string v = trimmed(child.child_value());
  return v == "1" || v == "true";
}

// XML has no form for control characters other than TAB and line breaks; a test folder made
// elsewhere may hold them, and they are left out of the text.
void add(pugi::xml_node parent, const char* name, const std::string& value) {
  std::string text;
  for (const char c : value)
    if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\n' || c == '\r') text += c;
  parent.append_child(name).text().set(text.c_str());
}

// Wraps the <text> child in an element with format plain_text, which readMoodleXml reads back
// without HTML conversion.
void addText(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node node = parent.append_child(name);
  node.append_attribute("format") = "plain_text";
  add(node, "text", value);
}

}  // namespace

Bank readMoodleXml(std::string_view input) {
  Bank bank;
  pugi::xml_document doc;
  // The input is parsed as UTF-8. On failure, the whole result is one note at the line of the
  // error offset.
  const pugi::xml_parse_result parsed = doc.load_buffer(input.data(), input.size(), pugi::parse_default, pugi::encoding_utf8);
  const LineIndex lines(input);
  if (!parsed) {
    bank.notes.push_back({lines.lineOf(parsed.offset), std::string("not well-formed XML: ") + parsed.description()});
    return bank;
  }
  const pugi::xml_node quiz = doc.child("quiz");
  if (!quiz) {
    bank.notes.push_back({1, "the file holds no <quiz> element"});
    return bank;
  }
  std::string category;
  for (const pugi::xml_node& node : quiz.children("question")) {
    const int line = lines.lineOf(node.offset_debug());
    const std::string type = node.attribute("type").value();
    // A category entry holds no question. Its text applies to every later question until the next
    // category entry.
    if (type == "category") {
      category = trimmed(node.child("category").child("text").child_value());
      continue;
    }
    Question q;
    q.line = line;
    q.category = category;
    q.name = trimmed(node.child("name").child("text").child_value());
    if (type != "multichoice" && type != "truefalse" && type != "shortanswer" && type != "matching") {
      bank.notes.push_back({line, "a question of type '" + type + "' cannot be carried; it is left out"});
      continue;
    }
    q.text = textOf(node.child("questiontext"), q);
    q.explanation = textOf(node.child("generalfeedback"), q);
    // Zeros after the dot are cut only when every decimal is zero, so "2.500" stays as it is.
    if (const pugi::xml_node grade = node.child("defaultgrade")) {
      std::string g = trimmed(grade.child_value());
      // "1.0000000" is the mark 1.
      if (const size_t dot = g.find('.'); dot != std::string::npos && g.find_first_not_of('0', dot + 1) == std::string::npos)
        g = g.substr(0, dot);
      q.weight = g;
    }
    // Any character other than '0' and '.' means a real penalty, such as 0.3333333, and it is
    // reported. "0", "0.0000000" and an empty penalty are not reported.
    if (trimmed(node.child("penalty").child_value()).find_first_not_of("0.") != std::string::npos)
      q.lost.push_back({line, "the penalty for a retry is not carried"});
    // Each of these four feedback kinds is reported once, at its first element with non-empty
    // text.
    for (const char* hint : {"hint", "correctfeedback", "partiallycorrectfeedback", "incorrectfeedback"}) {
      for (const pugi::xml_node& h : node.children(hint)) {
        if (!trimmed(h.child("text").child_value()).empty()) {
          q.lost.push_back({line, std::string("the <") + hint + "> text is not carried"});
          break;
        }
      }
    }
    q.shuffle = flag(node, "shuffleanswers", false);
    if (type == "matching") {
      q.kind = Kind::Matching;
      // Each prompt is converted on a scratch question, and its losses are then appended to
      // q.lost. An empty prompt marks an extra answer that matches no prompt.
      for (const pugi::xml_node& sub : node.children("subquestion")) {
        Question scratch;
        scratch.line = line;
        const std::string prompt = textOf(sub, scratch);
        const std::string answer = trimmed(sub.child("answer").child("text").child_value());
        q.lost.insert(q.lost.end(), scratch.lost.begin(), scratch.lost.end());
        if (prompt.empty())
          q.lost.push_back({line, "the extra answer '" + answer + "' (matching no prompt) is not carried"});
        else
          q.pairs.push_back({prompt, answer});
      }
    } else {
      // shortanswer is Typed and truefalse is Single. multichoice is Single unless a <single>
      // child is present and not true, because the flag defaults to true.
      q.kind = type == "shortanswer" ? Kind::Typed
               : type == "truefalse" || flag(node, "single", true) ? Kind::Single
                                                                    : Kind::Multiple;
      if (type == "shortanswer") q.caseSensitive = flag(node, "usecase", false);
      for (const pugi::xml_node& answer : node.children("answer")) {
        Question scratch;
        scratch.line = line;
        // Answer texts default to plain_text, unlike question texts, which default to HTML.
        std::string value = textOf(answer, scratch, "plain_text");
        // The lower-case true/false texts become True and False, the names the other readers and
        // writers check for.
        if (type == "truefalse") value = value == "true" ? "True" : value == "false" ? "False" : value;
        q.lost.insert(q.lost.end(), scratch.lost.begin(), scratch.lost.end());
        q.choices.push_back({value, fractionOf(answer), trimmed(answer.child("feedback").child("text").child_value())});
      }
      if (type == "truefalse") {
        // The comparator puts True before everything else, so [False, True] becomes [True, False].
        // The question is then kept only if those are exactly its two answers.
        std::sort(q.choices.begin(), q.choices.end(), [](const Choice& a, const Choice& b) { return a.text == "True" && b.text != "True"; });
        if (q.choices.size() != 2 || q.choices[0].text != "True" || q.choices[1].text != "False") {
          bank.notes.push_back({line, "a true/false question needs the answers 'true' and 'false'; it is left out"});
          continue;
        }
      }
    }
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

std::string writeMoodleXml(const Bank& bank, std::vector<Note>& notes) {
  // The first pass only reports. Each question with a control character in its name, category,
  // text, explanation, choices or pairs gets one note.
  for (const Question& q : bank.questions) {
    std::string all = q.name + q.category + q.text + q.explanation;
    for (const Choice& c : q.choices) all += c.text;
    for (const Pair& p : q.pairs) all += p.prompt + p.answer;
    for (const char c : all) {
      if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r') {
        notes.push_back({q.line, "control characters, which XML cannot hold, are left out of its texts"});
        break;
      }
    }
  }
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node quiz = doc.append_child("quiz");
  std::string category;
  bool first = true;
  for (const Question& q : bank.questions) {
    // A category entry is written before the first question and whenever the category changes, as
    // a path under $course$/top.
    if (first || q.category != category) {
      pugi::xml_node c = quiz.append_child("question");
      c.append_attribute("type") = "category";
      add(c.append_child("category"), "text", "$course$/top" + (q.category.empty() ? "" : "/" + q.category));
      category = q.category;
      first = false;
    }
    pugi::xml_node node = quiz.append_child("question");
    // The same true/false test writeGift uses: a Single whose only choices are True and then
    // False.
    const bool trueFalse = q.kind == Kind::Single && q.choices.size() == 2 && q.choices[0].text == "True" &&
                           q.choices[1].text == "False";
    const char* type = trueFalse ? "truefalse"
                       : q.kind == Kind::Typed ? "shortanswer"
                       : q.kind == Kind::Matching ? "matching"
                                                  : "multichoice";
    node.append_attribute("type") = type;
    add(node.append_child("name"), "text", q.name);
    addText(node, "questiontext", q.text);
    addText(node, "generalfeedback", q.explanation);
    // An empty weight is written as grade 1, and penalty and hidden are always 0.
    add(node, "defaultgrade", q.weight.empty() ? "1" : q.weight);
    add(node, "penalty", "0");
    add(node, "hidden", "0");
    // Matching questions stop here: they take <subquestion> elements and no <answer> elements.
    if (q.kind == Kind::Matching) {
      add(node, "shuffleanswers", q.shuffle ? "true" : "false");
      for (const Pair& p : q.pairs) {
        pugi::xml_node sub = node.append_child("subquestion");
        sub.append_attribute("format") = "plain_text";
        add(sub, "text", p.prompt);
        add(sub.append_child("answer"), "text", p.answer);
      }
      continue;
    }
    if (q.kind == Kind::Typed) add(node, "usecase", q.caseSensitive ? "1" : "0");
    // single, shuffleanswers and answernumbering are written only for multichoice questions.
    if (!trueFalse && q.kind != Kind::Typed) {
      add(node, "single", q.kind == Kind::Single ? "true" : "false");
      add(node, "shuffleanswers", q.shuffle ? "true" : "false");
      add(node, "answernumbering", "ABCD");
    }
    // Each choice becomes an <answer> with its fraction. True/false answers get the lower-case
    // texts that readMoodleXml turns back into True and False.
    for (const Choice& c : q.choices) {
      pugi::xml_node answer = node.append_child("answer");
      answer.append_attribute("fraction") = fractionText(c.fraction).c_str();
      answer.append_attribute("format") = "plain_text";
      add(answer, "text", trueFalse ? (c.text == "True" ? "true" : "false") : c.text);
    }
  }
  std::ostringstream out;
  // Saves with two-space indentation, as UTF-8, into a string.
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace quiz::testmaker::formats
