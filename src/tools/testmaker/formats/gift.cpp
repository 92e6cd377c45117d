/*
 * Reads GIFT text into a Bank and writes a Bank back as GIFT. readGift blanks control bytes and
 * splits the input into blocks separated by blank lines. It skips // comment lines, takes
 * $CATEGORY: lines found between blocks, and hands each block to parseBlock with the line where
 * the block began. parseBlock turns backslash escapes into placeholder bytes so that structural
 * characters can be found by plain searches, then restores them in each piece it cuts out.
 * writeGift escapes every text and adds its own markers where a text would otherwise read back
 * differently, and reports in notes what GIFT cannot say.
 */
#include "tools/testmaker/formats/gift.h"

#include <cstdlib>

#include "tools/testmaker/source_text.h"

namespace quiz::testmaker::formats {

namespace {

// Escaped characters stand for themselves; while a block is parsed they are held as control bytes
// that cannot occur in it otherwise (the reader removes them from the input first).
constexpr std::string_view kEscapable = "~=#{}:\\";
// Maps a character to its 1-based position in kEscapable, so '~' becomes 1 and '\\' becomes 7. It
// is only called with a member of kEscapable.
char placeholder(char c) { return static_cast<char>(1 + kEscapable.find(c)); }

// A backslash before a member of kEscapable becomes that member's placeholder, and \n becomes a
// real line break. Any other backslash, including a trailing one, is kept as it is. Example:
// "a\=b" becomes a, then byte 2, then b.
std::string unescapeToPlaceholders(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char next = s[i + 1];
      if (kEscapable.find(next) != std::string_view::npos) {
        out += placeholder(next);
        ++i;
        continue;
      }
      if (next == 'n') {
        out += '\n';
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Turns placeholder bytes back into their characters and trims the result. It only gives the right
// text for input whose raw bytes 1..7 were blanked beforehand, which readGift does.
std::string restore(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    out += u >= 1 && u <= kEscapable.size() ? kEscapable[u - 1] : c;
  }
  return trimmed(out);
}

bool equalsNoCase(std::string_view a, std::string_view b) { return lowerCase(a) == lowerCase(b); }

// One answer of an answer part. fraction starts at 100 for '=' and at 0 for '~', and weighted
// tells whether a %n% prefix replaced that value.
struct Answer {
  char marker = '=';
  std::string text;  // placeholders still in
  std::string feedback;
  double fraction = 0;
  bool weighted = false;
};

// "=a#fb ~%50%b" as its answers.
std::vector<Answer> splitAnswers(std::string_view part) {
  // First pass: each '=' or '~' starts a new answer, and the characters up to the next marker
  // become its text. Anything before the first marker is dropped, and escaped markers are
  // placeholders here, so they do not split.
  std::vector<Answer> answers;
  for (const char c : part) {
    if (c == '=' || c == '~') {
      answers.push_back({c, "", "", c == '=' ? 100.0 : 0.0, false});
    } else if (!answers.empty()) {
      answers.back().text += c;
    }
  }
  for (Answer& a : answers) {
    std::string t = a.text;
    const size_t first = t.find_first_not_of(" \t\n");
    t = first == std::string::npos ? "" : t.substr(first);
    // A weight needs a whole number between the two percent signs. "%50%b" gives fraction 50 and
    // text b, while "%x%b" or "%%b" stay as text.
    if (t.size() > 2 && t[0] == '%') {
      const size_t end = t.find('%', 1);
      if (end != std::string::npos) {
        const std::string number = t.substr(1, end - 1);
        char* stop = nullptr;
        const double value = std::strtod(number.c_str(), &stop);
        if (!number.empty() && stop == number.c_str() + number.size()) {
          a.fraction = value;
          a.weighted = true;
          t = t.substr(end + 1);
        }
      }
    }
    // Only the first '#' splits off the feedback, and an escaped '#' stays in the text as a
    // placeholder.
    const size_t hash = t.find('#');
    if (hash != std::string::npos) {
      a.feedback = t.substr(hash + 1);
      t = t.substr(0, hash);
    }
    a.text = t;
  }
  return answers;
}

// A text of a question in HTML (the question's format marker said so) as plain text.
std::string plain(const std::string& s, bool html, Question& q) {
  // Plain text only needs its placeholders restored. HTML is restored first and then converted,
  // and any formatting it loses is recorded on the question at its line.
  if (!html) return restore(s);
  std::string lost;
  const std::string text = htmlToText(restore(s), lost);
  if (!lost.empty()) q.lost.push_back({q.line, "HTML formatting (" + lost + ") is not carried"});
  return text;
}

// The format marker a question text begins with (any case), or nothing.
std::string_view leadingMarker(std::string_view text) {
  for (const std::string_view marker : {"[moodle]", "[plain]", "[markdown]", "[html]"})
    if (text.size() >= marker.size() && equalsNoCase(text.substr(0, marker.size()), marker)) return marker;
  return {};
}

// The question text without its leading format marker; html tells whether it was [html].
std::string textOf(std::string s, Question& q, bool& html) {
  // The marker is looked for after trimming, so blanks before it are allowed. Without a marker,
  // the untrimmed text goes on and html keeps the caller's value.
  const std::string t = trimmed(s);
  const std::string_view marker = leadingMarker(t);
  if (!marker.empty()) {
    s = t.substr(marker.size());
    html = marker == "[html]";
  }
  return plain(s, html, q);
}

// Adds at most one question to bank.questions, or else a note to bank.notes. The title is cut off
// first. Then the first '{' and the first '}' after it bound the answer part, and the text before
// it becomes the question. Example: "Paris is the capital of {=France}." gives the text "Paris is
// the capital of _____." and one typed answer, France.
void parseBlock(std::string_view raw, int line, const std::string& category, Bank& bank) {
  Question q;
  q.line = line;
  q.category = category;
  std::string block = unescapeToPlaceholders(raw);
  // Without a closing ::, the leading colons stay in the question text.
  if (block.rfind("::", 0) == 0) {
    const size_t end = block.find("::", 2);
    if (end != std::string::npos) {
      q.name = restore(block.substr(2, end - 2));
      block = block.substr(end + 2);
    }
  }
  const size_t open = block.find('{');
  const size_t close = open == std::string::npos ? std::string::npos : block.find('}', open);
  if (open == std::string::npos || close == std::string::npos) {
    bank.notes.push_back({line, open == std::string::npos
                                    ? "a text without an answer part (a description) is not a question; it is left out"
                                    : "the answer part has no closing '}'; the question is left out"});
    return;
  }
  const std::string after = trimmed(block.substr(close + 1));
  bool html = false;
  q.text = textOf(block.substr(0, open), q, html);
  // Text after the answer part means the answer fills a blank. Both halves are joined around a row
  // of underscores, with no space before punctuation.
  if (!after.empty()) {
    const std::string rest = plain(after, html, q);
    const bool punctuation = !rest.empty() && std::string_view(".,;:!?)").find(rest.front()) != std::string_view::npos;
    q.text = trimmed(q.text + " _____" + (punctuation ? "" : " ") + rest);
  }
  std::string part = block.substr(open + 1, close - open - 1);
  // Everything from #### on is the general feedback, and it is cut off before the answers are
  // looked at.
  const size_t general = part.find("####");
  if (general != std::string::npos) {
    q.explanation = plain(part.substr(general + 4), html, q);
    part = part.substr(0, general);
  }
  const std::string answerPart = trimmed(part);
  if (answerPart.empty()) {
    bank.notes.push_back({line, "an essay question cannot be carried; it is left out"});
    return;
  }
  // An answer part that opens with '#' is a numerical answer, which has no Kind here.
  if (answerPart.front() == '#') {
    bank.notes.push_back({line, "a numerical question cannot be carried; it is left out"});
    return;
  }
  // True/false is recognised from the text before the first '#'. Any '#' means feedback follows,
  // which is recorded as lost. The choices are always True and then False, with the right one at
  // 100.
  const std::string head = answerPart.substr(0, answerPart.find('#'));
  const std::string word = trimmed(head);
  if (equalsNoCase(word, "T") || equalsNoCase(word, "TRUE") || equalsNoCase(word, "F") || equalsNoCase(word, "FALSE")) {
    const bool isTrue = std::toupper(static_cast<unsigned char>(word[0])) == 'T';
    q.kind = Kind::Single;
    q.choices = {{"True", isTrue ? 100.0 : 0.0, ""}, {"False", isTrue ? 0.0 : 100.0, ""}};
    if (head.size() < answerPart.size()) q.lost.push_back({line, "the feedback of the true/false answers is not carried"});
    bank.questions.push_back(std::move(q));
    return;
  }
  const std::vector<Answer> answers = splitAnswers(answerPart);
  if (answers.empty()) {
    bank.notes.push_back({line, "the answer part holds no '=' or '~' answer; the question is left out"});
    return;
  }
  bool anyWrong = false, anyRight = false, anyPair = false;
  for (const Answer& a : answers) {
    anyWrong = anyWrong || a.marker == '~';
    anyRight = anyRight || a.marker == '=';
    anyPair = anyPair || a.text.find("->") != std::string::npos;
  }
  // Answers that contain -> make a matching question only if no answer uses '~'. A single '~'
  // turns the question into a choice question, and the arrows then stay in the choice texts.
  if (anyPair && !anyWrong) {
    q.kind = Kind::Matching;
    for (const Answer& a : answers) {
      const size_t arrow = a.text.find("->");
      // Every answer must be a pair, so one answer without an arrow drops the whole question.
      if (arrow == std::string::npos) {
        bank.notes.push_back({line, "a matching answer without '->'; the question is left out"});
        return;
      }
      const std::string prompt = plain(a.text.substr(0, arrow), html, q);
      const std::string answer = plain(a.text.substr(arrow + 2), html, q);
      // An empty prompt, as in "= -> x", is an extra answer with no prompt to belong to, and it is
      // recorded as lost.
      if (prompt.empty()) {
        q.lost.push_back({line, "the extra answer '" + answer + "' (matching no prompt) is not carried"});
        continue;
      }
      q.pairs.push_back({prompt, answer});
      if (!a.feedback.empty()) q.lost.push_back({line, "the feedback of a matching pair is not carried"});
    }
  } else {
    // Only '=' answers give a typed question, a mix of '=' and '~' gives Single, and only '~'
    // answers give Multiple, which is scored by the %n% weights. In Single, each '=' answer counts
    // 100 even when a weight was given, while a weighted '~' keeps its weight.
    q.kind = !anyWrong ? Kind::Typed : anyRight ? Kind::Single : Kind::Multiple;
    for (const Answer& a : answers) {
      double fraction = a.fraction;
      if (q.kind == Kind::Single && a.marker == '=') fraction = 100;
      q.choices.push_back({plain(a.text, html, q), fraction, plain(a.feedback, html, q)});
    }
  }
  bank.questions.push_back(std::move(q));
}

// Tells whether the first non-blank character is '%', which splitAnswers would read as the start
// of a weight.
bool beginsWithPercent(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\n");
  return first != std::string_view::npos && s[first] == '%';
}

// The inverse of unescapeToPlaceholders. Each member of kEscapable gets a backslash and each line
// break becomes \n, so "a=b" becomes "a\=b".
std::string escaped(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (kEscapable.find(c) != std::string_view::npos) out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

// Builds the bank block by block. Each block keeps its raw lines until a blank line or the end of
// the input.
Bank readGift(std::string_view input) {
  Bank bank;
  std::string text = withoutBom(input);
  // Control bytes are the parser's placeholders; none belong in a bank.
  for (char& c : text)
    if (static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= kEscapable.size()) c = ' ';
  const std::vector<std::string> lines = splitLines(text);
  std::string category, block;
  int blockLine = 0;
  // Parses the gathered block if it holds any non-blank text, passing the line it began on and the
  // category in force, then empties it.
  auto finish = [&] {
    if (!trimmed(block).empty()) parseBlock(trimmed(block), blockLine, category, bank);
    block.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trimmed(lines[i]);
    const int number = static_cast<int>(i) + 1;
    // Comment lines are skipped even inside a block, so they never split a question.
    if (line.rfind("//", 0) == 0) continue;
    if (line.empty()) {
      finish();
      continue;
    }
    // A category line only counts between blocks; inside a block it is question text. It applies
    // to every later block until the next category line.
    if (block.empty() && line.rfind("$CATEGORY:", 0) == 0) {
      category = restore(unescapeToPlaceholders(line.substr(10)));
      continue;
    }
    // The block keeps the untrimmed lines with their breaks, so texts spanning several lines reach
    // parseBlock whole.
    if (block.empty()) blockLine = number;
    block += lines[i] + "\n";
  }
  // The last block ends here when the input has no blank line after it.
  finish();
  return bank;
}

// Writes a header comment, then each question as ::name::text {answers}. A $CATEGORY line comes
// before the first question and whenever the category differs from the previous question's, so a
// category that comes back after another one is written again.
std::string writeGift(const Bank& bank, std::vector<Note>& notes) {
  std::string out = "// Question bank in GIFT\n";
  std::string category;
  bool first = true;
  for (const Question& q : bank.questions) {
    if (first || q.category != category) {
      // The category is one line of the file: a line break in it becomes a blank.
      const std::string line = text::join(splitLines(q.category), " ");
      if (line != q.category) notes.push_back({q.line, "the line break in the category is not carried"});
      out += "\n$CATEGORY: " + escaped(line) + "\n";
      category = q.category;
      first = false;
    }
    // A text that begins with a format marker would lose it on reading: it gets its own in front.
    const std::string_view own = leadingMarker(trimmed(q.text)).empty() ? "" : "[plain]";
    out += "\n::" + escaped(q.name) + "::" + std::string(own) + escaped(q.text) + " {";
    // A Single with exactly True and then False is written as TRUE or FALSE, which readGift reads
    // back as the same two choices.
    const bool trueFalse = q.kind == Kind::Single && q.choices.size() == 2 && q.choices[0].text == "True" &&
                           q.choices[1].text == "False";
    if (trueFalse) {
      out += q.choices[0].fraction > 0 ? "TRUE" : "FALSE";
    } else {
      for (const Choice& c : q.choices) {
        bool weightWritten = false;
        // Single marks right answers with '=', Multiple writes every answer as '~' with a weight
        // on the ones that score, and all other kinds write '='.
        if (q.kind == Kind::Single) {
          out += c.fraction > 0 ? "\n\t=" : "\n\t~";
        } else if (q.kind == Kind::Multiple) {
          out += "\n\t~";
          weightWritten = c.fraction > 0;
        } else {
          out += "\n\t=";
        }
        // A text that begins with '%' would read back as a weight ("%50%fair"): it gets its own
        // weight in front.
        if (weightWritten || beginsWithPercent(c.text)) out += "%" + fractionText(c.fraction) + "%";
        out += escaped(c.text);
      }
      if (q.kind == Kind::Typed && q.caseSensitive) notes.push_back({q.line, "that the answers match in exact case is not carried"});
      if (q.kind == Kind::Typed)
        for (const Choice& c : q.choices)
          if (c.text.find("->") != std::string::npos)
            notes.push_back({q.line, "the answer '" + c.text + "' holds '->' and will read back as a matching pair"});
      // Pairs are written as "= prompt -> answer". A prompt that begins with '%' gets a %0% weight
      // in front, so its percent sign is not read as a weight.
      for (const Pair& p : q.pairs) {
        if (p.prompt.find("->") != std::string::npos || p.answer.find("->") != std::string::npos)
          notes.push_back({q.line, "a matching pair with '->' in it is written as it is and will not read back alike"});
        out += "\n\t=" + std::string(beginsWithPercent(p.prompt) ? "%0%" : "") + escaped(p.prompt) + " -> " +
               escaped(p.answer);
      }
    }
    // The general feedback goes last in the answer part, after ####. For true/false it stays on
    // the same line as TRUE or FALSE.
    if (!q.explanation.empty()) out += (trueFalse ? "" : "\n\t") + std::string("####") + escaped(q.explanation);
    out += trueFalse ? "}\n" : "\n}\n";
  }
  return out;
}

}  // namespace quiz::testmaker::formats
