// EvaluateText: one scan over the text; at each position the character decides which family of
// names can stand there, so the cost does not grow with the number of known names.
#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <span>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/paths.h"
#include "common/vbtext.h"
#include "results/flat_tag_document.h"
#include "script/engine_internal.h"
#include "common/units.h"

namespace quiz::script {

namespace {

// A value that names itself would grow the text without end; substitution stops there.
constexpr int kMaxReplacements = 20000;
constexpr size_t kMaxTextLength = 16u << 20;
constexpr int kMaxNesting = 24;

enum class Name {
  // $Q.
  QNumber, QScoreWeight, QText, QChoice, QExplanation, QCorrectAnswer, QCategory, QId, QAnswerStatus,
  QStudentAnswer, QViews, QPointValue, QLastNumber, QLastQid, QMissedXml, QMissed, QCatFlat, QCatColumn,
  QCatXml, QAllXml, QAll, QGetIndex, QCompleteList, QIncorrectList,
  // $score.
  ScoreDecimal, ScoreRound0, ScoreRound1, ScoreRound2, ScorePercentProgressive, ScorePercent, ScoreRequired,
  ScoreSystem, ScoreCategoryHtml, ScoreCategoryText,
  // other $ names
  ScoreReportSummary, Qid, Score, TotalQ, Student, TestName, Date, ListText, OptionSelected, PassingScore,
  TimeElapsed, Time, ScreenWidth, ScreenHeight, ExplanationText, IncorrectText, CorrectText, MsgBoxText,
  BrowserSource, InstructionsText,
  // session.
  StudentPassword, StudentName, ScoreRequiredSession, SessionScore, QuestionCount, SessionTestName,
  SessionDate, TimeStamp, SessionTimeElapsed, TestPath,
  // mail
  Smtp, MailTo, MailFrom,
};

// The call forms and members of the store families (lower case).
constexpr std::string_view kVarSimple[] = {"$_var.getdatasource", "$_var.getrecordnumber"};
constexpr std::string_view kVarCalls[] = {"$_var(", "$_var.getvalue(", "$_var.match(", "$_var.getrecordcount("};
constexpr std::string_view kSessionFamily = "$_session", kFormFamily = "$_form";
constexpr std::string_view kStoreSimple[] = {".serialize", ".getcount"};
constexpr std::string_view kStoreCalls[] = {"(", ".getvalue(", ".isset(", ".getvarname("};
constexpr std::string_view kUtilCalls[] = {"$_util.getmonth(", "$_util.getday(", "$_util.getyear(",
                                           "$_util.gethour(", "$_util.getminute(", "$_util.getsecond("};
constexpr std::string_view kScoreByCategory = "$score.getbycategory(", kSessionByCategory = "session.scorebycategory(";
constexpr std::string_view kRandom = "random(", kGetProperty = "getproperty";
// Replaced by a fixed text: "Error 448" (exact case) goes, the bracket names stand for characters.
struct ConstantName {
  std::string_view text;
  std::string_view value;
};
constexpr ConstantName kConstants[] = {{"Error 448", ""}, {"[br]", "\r\n"}, {"[tab]", "\t"}, {"[spc]", " "}};

struct NameEntry {
  std::string_view text;  // lower case
  Name name;
  int index = 0;
};

constexpr NameEntry kQuestionNames[] = {
    {"$q.number", Name::QNumber}, {"$q.scoreweight", Name::QScoreWeight}, {"$q.text", Name::QText},
    {"$q.choice.a", Name::QChoice, 0}, {"$q.choice.b", Name::QChoice, 1}, {"$q.choice.c", Name::QChoice, 2},
    {"$q.choice.d", Name::QChoice, 3}, {"$q.choice.e", Name::QChoice, 4}, {"$q.choice.f", Name::QChoice, 5},
    {"$q.choice.g", Name::QChoice, 6}, {"$q.choice.h", Name::QChoice, 7},
    {"$q.explanation", Name::QExplanation}, {"$q.correctanswer", Name::QCorrectAnswer},
    {"$q.category", Name::QCategory}, {"$q.id", Name::QId}, {"$q.answerstatus", Name::QAnswerStatus},
    {"$q.studentanswer", Name::QStudentAnswer}, {"$q.views", Name::QViews}, {"$q.pointvalue", Name::QPointValue},
    {"$q.last.number", Name::QLastNumber}, {"$q.last.qid", Name::QLastQid}, {"$q.missed.xml", Name::QMissedXml},
    {"$q.missed", Name::QMissed}, {"$q.catscore.flat", Name::QCatFlat}, {"$q.catscore.column", Name::QCatColumn},
    {"$q.catscore.xml", Name::QCatXml}, {"$q.all.xml", Name::QAllXml}, {"$q.all", Name::QAll},
    {"$q.getindex", Name::QGetIndex}, {"$q.completelist.htmltable", Name::QCompleteList},
    {"$q.incorrectlist.htmltable", Name::QIncorrectList},
};

constexpr NameEntry kScoreNames[] = {
    {"$score.decimal", Name::ScoreDecimal}, {"$score.round.zero", Name::ScoreRound0},
    {"$score.round.one", Name::ScoreRound1}, {"$score.round.two", Name::ScoreRound2},
    {"$score.percent.progressive", Name::ScorePercentProgressive}, {"$score.percent", Name::ScorePercent},
    {"$score.required", Name::ScoreRequired}, {"$score.system", Name::ScoreSystem},
    {"$score.category.standard.htmltable", Name::ScoreCategoryHtml},
    {"$score.category.standard.text", Name::ScoreCategoryText},
};

constexpr NameEntry kDollarNames[] = {
    {"$scorereport.summary.text", Name::ScoreReportSummary}, {"$qid", Name::Qid}, {"$score", Name::Score},
    {"$totalq", Name::TotalQ}, {"$student", Name::Student}, {"$test.name", Name::TestName}, {"$date", Name::Date},
    {"$list.text", Name::ListText}, {"$option.selected", Name::OptionSelected},
    {"$passingscore", Name::PassingScore}, {"$time.elapsed", Name::TimeElapsed}, {"$time", Name::Time},
    {"$screen.width", Name::ScreenWidth}, {"$screen.height", Name::ScreenHeight},
    {"$explanation.text", Name::ExplanationText}, {"$incorrect.text", Name::IncorrectText},
    {"$correct.text", Name::CorrectText}, {"$msgbox.text", Name::MsgBoxText},
    {"$browser.htmlsource", Name::BrowserSource}, {"$instructions.text", Name::InstructionsText},
};

constexpr NameEntry kSessionNames[] = {
    {"session.studentpassword", Name::StudentPassword}, {"session.studentname", Name::StudentName},
    {"session.scorerequired", Name::ScoreRequiredSession}, {"session.score", Name::SessionScore},
    {"session.questioncount", Name::QuestionCount}, {"session.testname", Name::SessionTestName},
    {"session.date", Name::SessionDate}, {"session.timestamp", Name::TimeStamp},
    {"session.timeelapsed", Name::SessionTimeElapsed}, {"session.testpath", Name::TestPath},
};

constexpr NameEntry kMailNames[] = {
    {"%smtp%", Name::Smtp}, {"%mailto%", Name::MailTo}, {"%mailfrom%", Name::MailFrom},
    {"email.getsmtp", Name::Smtp}, {"email.getmailto", Name::MailTo}, {"email.getmailfrom", Name::MailFrom},
};

struct InputForm {
  std::string_view text;  // lower case
  std::string_view kind;  // "" for the yes/no prompt
  bool skipOne;
};

constexpr InputForm kInputForms[] = {
    {"%input%", "String", true},          {"%inputs%", "String", true},       {"input.anytext", "String", true},
    {"input.string", "String", true},     {"%inputdoc%", "Doc", true},        {"input.document", "Doc", true},
    {"%inputv%", "Integer", true},        {"input.value", "Integer", true},   {"%inputlist%", "List", true},
    {"input.dropdownlist", "List", true}, {"%inputorder%", "Order", false},   {"input.orderedentry", "Order", true},
    {"%hotspot%", "HotSpot", true},       {"input.hotspot", "HotSpot", true}, {"input.draganddrop", "DragAndDrop", true},
    {"$yes.no", "", true},                {"input.yesorno", "", true},
};

// The score as its single-precision value reads: seven significant digits.
double singleValue(double score) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(score)));
  return std::strtod(buf, nullptr);
}

// The characters at which a name or a numbered variable can begin.
const std::array<bool, 256> kStartCharacters = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : std::string_view("$%eEsSrRgG[")) t[c] = true;
  return t;
}();

// vb::lower for every byte, looked up instead of called in the scan's inner loop.
const std::array<char, 256> kLowerCase = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = vb::lower(static_cast<char>(c));
  return t;
}();

std::string removeIgnoreCase(std::string text, std::string_view what) {
  for (size_t at = vb::inStr(text, what, 1, true); at != 0; at = vb::inStr(text, what, at, true))
    text.erase(at - 1, what.size());
  return text;
}

// Whether the text at q reads lowerName, in any case.
bool textAt(std::string_view w, size_t q, std::string_view lowerName) {
  if (q + lowerName.size() > w.size()) return false;
  for (size_t i = 0; i < lowerName.size(); ++i)
    if (kLowerCase[static_cast<unsigned char>(w[q + i])] != lowerName[i]) return false;
  return true;
}

// For a start character: whether the next character is the second of a name that begins with
// it (every name beginning with a letter or "[" is longer than one character).
bool canBegin(const char* data, size_t size, size_t q) {
  const char c = data[q];
  if (c == '$' || c == '%') return true;
  if (q + 1 >= size) return false;
  const char second = kLowerCase[static_cast<unsigned char>(data[q + 1])];
  switch (c) {
    case 'e':
    case 'E': return second == 'm' || (c == 'E' && data[q + 1] == 'r');  // "email.", "Error 448"
    case 's':
    case 'S':
    case 'g':
    case 'G': return second == 'e';  // "session.", "getproperty"
    case 'r':
    case 'R': return second == 'a';  // "random("
    case '[': return second == 'b' || second == 't' || second == 's';
    default: return false;
  }
}

// What stands at a position of the working text, found without running anything.
struct NameMatch {
  enum class Kind : uint8_t {
    None, Table, Constant, CategoryPoints, DataSource, SessionStore, FormStore, Util, Random, Property,
  };
  Kind kind = Kind::None;
  const NameEntry* entry = nullptr;  // Table
  bool question = false;             // Table: a $q. name, read from the question's facts
  std::string_view text;             // Constant: the replacement; CategoryPoints: the opening
  size_t length = 0;                 // Table, Constant: characters replaced; CategoryPoints: the opening's
};

NameMatch fromTable(std::string_view w, size_t q, const NameEntry* table, size_t count, bool question = false) {
  // Every name has at least two characters; the second rejects most entries at once.
  const char second = q + 1 < w.size() ? kLowerCase[static_cast<unsigned char>(w[q + 1])] : '\0';
  for (size_t k = 0; k < count; ++k)
    if (table[k].text[1] == second && textAt(w, q, table[k].text))
      return {NameMatch::Kind::Table, &table[k], question, {}, table[k].text.size()};
  return {};
}

NameMatch family(NameMatch::Kind kind) { return {kind, nullptr, false, {}, 0}; }

NameMatch constant(size_t length, std::string_view replacement) {
  return {NameMatch::Kind::Constant, nullptr, false, replacement, length};
}

NameMatch matchDollar(std::string_view w, size_t q) {
  using K = NameMatch::Kind;
  // The families in their order; each begins with its own second character.
  switch (q + 1 < w.size() ? kLowerCase[static_cast<unsigned char>(w[q + 1])] : '\0') {
    case 'q':
      if (textAt(w, q, "$q.")) return fromTable(w, q, kQuestionNames, std::size(kQuestionNames), true);
      break;
    case '_':
      if (textAt(w, q, "$_var")) return family(K::DataSource);
      if (textAt(w, q, kSessionFamily)) return family(K::SessionStore);
      if (textAt(w, q, kFormFamily)) return family(K::FormStore);
      if (textAt(w, q, "$_util")) return family(K::Util);
      break;
    case 's':
      if (textAt(w, q, kScoreByCategory)) return {K::CategoryPoints, nullptr, false, kScoreByCategory, kScoreByCategory.size()};
      if (textAt(w, q, "$score.")) return fromTable(w, q, kScoreNames, std::size(kScoreNames));
      break;
    default: break;
  }
  return fromTable(w, q, kDollarNames, std::size(kDollarNames));
}

// The name families in the order the scan tries them at a start character.
NameMatch matchName(std::string_view w, size_t q) {
  using K = NameMatch::Kind;
  switch (w[q]) {
    case '$': return matchDollar(w, q);
    case '%': return fromTable(w, q, kMailNames, 3);
    case 'e':
    case 'E':
      if (textAt(w, q, "email.")) return fromTable(w, q, kMailNames + 3, 3);
      if (w[q] == 'E' && w.compare(q, kConstants[0].text.size(), kConstants[0].text) == 0)
        return constant(kConstants[0].text.size(), kConstants[0].value);
      return {};
    case 's':
    case 'S':
      if (!textAt(w, q, "session.")) return {};
      if (textAt(w, q, kSessionByCategory))
        return {K::CategoryPoints, nullptr, false, kSessionByCategory, kSessionByCategory.size()};
      return fromTable(w, q, kSessionNames, std::size(kSessionNames));
    case 'r':
    case 'R': return textAt(w, q, kRandom) ? family(K::Random) : NameMatch{};
    case 'g':
    case 'G': return textAt(w, q, kGetProperty) ? family(K::Property) : NameMatch{};
    case '[':
      for (size_t k = 1; k < std::size(kConstants); ++k)
        if (textAt(w, q, kConstants[k].text)) return constant(kConstants[k].text.size(), kConstants[k].value);
      return {};
    default: return {};
  }
}

// A numbered variable "%V12%" / "%S3%" at q (1 to 3 digits, no leading zero): its number, and the
// characters it takes; 0 when there is none.
int numberedAt(std::string_view w, size_t q, size_t& length) {
  if (q + 3 >= w.size() || w[q] != '%' || (w[q + 1] != 'V' && w[q + 1] != 'S')) return 0;
  size_t d = q + 2;
  int i = 0;
  while (d < w.size() && d < q + 5 && w[d] >= '0' && w[d] <= '9') i = i * 10 + (w[d++] - '0');
  if (d == q + 2 || w[q + 2] == '0' || d >= w.size() || w[d] != '%') return 0;
  length = d + 1 - q;
  return i;
}

// Every string the scan compares at a start character before it acts, by the lower case of its
// first character. Text in which none of them reads (and no numbered variable begins) is left as
// it is by the scan.
const std::array<std::vector<std::string_view>, 256>& comparedStrings() {
  static const auto table = [] {
    std::array<std::vector<std::string_view>, 256> t;
    auto add = [&t](std::string_view name) { t[static_cast<unsigned char>(name[0])].push_back(name); };
    for (const std::span<const NameEntry> family : {std::span<const NameEntry>(kQuestionNames), std::span<const NameEntry>(kScoreNames),
                               std::span<const NameEntry>(kDollarNames), std::span<const NameEntry>(kSessionNames),
                               std::span<const NameEntry>(kMailNames)})
      for (const NameEntry& entry : family) add(entry.text);
    for (std::string_view name : {"$q.", "$_var", "$_session", "$_form", "$_util", "$score.getbycategory(", "$score.",
                                  "email.", "error 448", "session.", "session.scorebycategory(", "random(",
                                  "getproperty", "[br]", "[tab]", "[spc]"})
      add(name);
    return t;
  }();
  return table;
}

// The first two characters of every compared string, for a quick refusal.
const std::array<std::bitset<256>, 256>& comparedPairs() {
  static const auto pairs = [] {
    std::array<std::bitset<256>, 256> t;
    for (const auto& names : comparedStrings())
      for (std::string_view name : names) t[static_cast<unsigned char>(name[0])].set(static_cast<unsigned char>(name[1]));
    return t;
  }();
  return pairs;
}

// Whether the scan could act at position p of `value` when `after` follows it: a compared string
// reads there (in any case), or a numbered variable may begin.
bool couldAct(std::string_view value, size_t p, std::string_view after) {
  const auto c = static_cast<unsigned char>(value[p]);
  if (!kStartCharacters[c]) return false;
  const auto charAt = [&](size_t i) -> int {
    const size_t k = p + i;
    if (k < value.size()) return static_cast<unsigned char>(value[k]);
    return k - value.size() < after.size() ? static_cast<unsigned char>(after[k - value.size()]) : -1;
  };
  const int second = charAt(1);
  if (second < 0) return false;  // everything compared is at least two characters long
  if (c == '%' && (second == 'V' || second == 'S')) return true;
  if (!comparedPairs()[static_cast<unsigned char>(kLowerCase[c])][static_cast<unsigned char>(kLowerCase[static_cast<size_t>(second)])])
    return false;
  for (std::string_view name : comparedStrings()[static_cast<unsigned char>(kLowerCase[c])]) {
    size_t i = 0;
    while (i < name.size()) {
      const int ch = charAt(i);
      if (ch < 0 || kLowerCase[static_cast<size_t>(ch)] != name[i]) break;
      ++i;
    }
    if (i == name.size()) return true;
  }
  return false;
}

// The first position from q on where a name or a numbered variable can begin (size when none).
size_t nextStartIn(std::string_view w, size_t q) {
  for (; q < w.size(); ++q)
    if (kStartCharacters[static_cast<unsigned char>(w[q])] && canBegin(w.data(), w.size(), q)) break;
  return q;
}

// Whether the text begins with one of the input forms (the whole text is then a prompt).
const InputForm* inputFormAtStart(std::string_view w) {
  if (w.empty()) return nullptr;
  const char first = w[0];
  if (first != '%' && first != '$' && !textAt(w, 0, "input.")) return nullptr;
  for (const auto& f : kInputForms)
    if (textAt(w, 0, f.text)) return &f;
  return nullptr;
}

// The working text of one scan. The scan only moves forward, and it only ever replaces text just
// ahead of where it stands; so the text is kept in two parts of one buffer: the part the scan has
// passed at the front, the part still ahead at the back, and room between them. Passing moves
// characters from the back part to the front part once; a replacement puts its value in the room
// in front of the part ahead. Neither moves the rest of the text, so a scan costs time in
// proportion to the text it makes, however often a value brings in more names.
class WorkText {
 public:
  explicit WorkText(std::string& buffer) : b_(buffer) {}

  // The buffer's whole text is ahead.
  void start() {
    done_ = 0;
    rest_ = 0;
    closes_.clear();
    pushCloses(0, b_.size());
  }

  // The text ahead of the scan; valid until the next change.
  std::string_view ahead() const { return std::string_view(b_).substr(rest_); }
  bool atEnd() const { return rest_ == b_.size(); }
  size_t size() const { return done_ + (b_.size() - rest_); }

  // The scan passes n characters (at most what is ahead).
  void pass(size_t n) {
    n = std::min(n, b_.size() - rest_);
    if (done_ != rest_) std::memmove(b_.data() + done_, b_.data() + rest_, n);
    done_ += n;
    rest_ += n;
    dropPassedCloses();
  }

  // The first count characters ahead (at most what is ahead) become value, which is never a part
  // of this buffer.
  void replace(size_t count, std::string_view value) {
    rest_ += std::min(count, b_.size() - rest_);
    dropPassedCloses();
    if (rest_ - done_ < value.size()) {
      // Room for this value and as much again as the text holds, so growing is seldom.
      const size_t tail = b_.size() - rest_;
      const size_t grown = std::max(b_.size() * 2, done_ + value.size() + tail);
      b_.resize(grown);
      std::memmove(b_.data() + grown - tail, b_.data() + rest_, tail);
      rest_ = grown - tail;
    }
    rest_ -= value.size();
    if (!value.empty()) std::memcpy(b_.data() + rest_, value.data(), value.size());
    pushCloses(rest_, rest_ + value.size());
  }

  // The position ahead of the first ")" at or after from (npos when none). Every ")" ahead is
  // known, so this costs nothing however long the text ahead is.
  size_t findClose(size_t from) const {
    if (closes_.empty()) return std::string_view::npos;
    const size_t first = b_.size() - closes_.back() - rest_;
    return first >= from ? first : ahead().find(')', from);
  }

  // The whole text, the parts joined; the buffer holds it.
  std::string_view finish() {
    const size_t tail = b_.size() - rest_;
    if (done_ != rest_) std::memmove(b_.data() + done_, b_.data() + rest_, tail);
    b_.resize(done_ + tail);
    done_ = rest_ = b_.size();
    closes_.clear();
    return b_;
  }

 private:
  // Notes every ")" of b_[from, to) as its distance from the buffer's end, which no change ahead
  // of it alters; the nearest ")" is the last one noted.
  void pushCloses(size_t from, size_t to) {
    for (size_t i = to; i > from; --i)
      if (b_[i - 1] == ')') closes_.push_back(b_.size() - (i - 1));
  }
  void dropPassedCloses() {
    const size_t aheadLength = b_.size() - rest_;
    while (!closes_.empty() && closes_.back() > aheadLength) closes_.pop_back();
  }

  std::string& b_;
  size_t done_ = 0;  // b_[0, done_) has been passed
  size_t rest_ = 0;  // b_[rest_, end) is ahead
  std::vector<size_t> closes_;
};

}  // namespace

// A substitution worked out when its line is compiled, for a text whose names are all plain values
// (numbered variables and value names): the result is the text's fixed parts and the values
// joined. That is what the scan gives unless a value brings in something the scan acts on, which
// is checked each time; the scan runs instead then.
struct SubstitutionPlan {
  struct Piece {
    enum class Kind : uint8_t { Fixed, Number, Text, Name } kind = Kind::Fixed;
    std::string fixed;            // Fixed: the text as the result has it
    int variable = 0;             // Number, Text
    NameMatch name;               // Name
    size_t rawEnd = 0;            // a value: where the text after it begins in `raw`
    // Text, Name: the last value found to bring in nothing (values seldom change between runs).
    mutable std::string lastInert;
    mutable bool hasInert = false;

    static Piece of(Kind kind, std::string fixed, int variable = 0, NameMatch name = {}) {
      Piece piece;
      piece.kind = kind;
      piece.fixed = std::move(fixed);
      piece.variable = variable;
      piece.name = name;
      return piece;
    }
  };
  std::string raw;  // the text as the scan starts from it, with its line break
  std::vector<Piece> pieces;
};

class Substitution {
 public:
  // buffer: the working text, owned by the engine per nesting level so that its capacity is kept
  // from one substitution to the next.
  Substitution(ScriptEngine& engine, std::string& buffer) : e_(engine), h_(engine.host_), buffer_(buffer), w_(buffer) {}

  // The substituted text, valid until the next substitution at this nesting level.
  std::string_view run(std::string_view text) {
    if (e_.variables_.hasDeclarations()) buffer_ = e_.variables_.replaceDeclaredNames(text);
    else buffer_.assign(text);
    buffer_ += "\r\n";
    if (auto answer = inputForm()) {
      buffer_ = std::move(*answer);
      return buffer_;
    }
    // The scan stands at the front of the text ahead; what it has passed is final.
    w_.start();
    while (!w_.atEnd() && !stop_) {
      w_.pass(nextStartIn(w_.ahead(), 0));
      if (w_.atEnd()) break;
      const Hit hit = tryNames();
      if (hit.callForm) {
        w_.pass(hit.length);  // a call's value is not scanned again
        if (!w_.atEnd() && w_.ahead()[0] == '%') tryNumbered();
        if (w_.atEnd()) break;
      } else if (!w_.atEnd() && w_.ahead()[0] == '%') {
        tryNumbered();
      }
      w_.pass(1);
    }
    const std::string_view all = w_.finish();
    if (all.size() < 2) return {};
    return all.substr(0, all.size() - 2);
  }

  // The planned result, or nothing when a value brings in something the scan acts on.
  std::optional<std::string_view> runPlanned(const SubstitutionPlan& plan) {
    using Kind = SubstitutionPlan::Piece::Kind;
    buffer_.clear();
    std::string text;
    for (const SubstitutionPlan::Piece& piece : plan.pieces) {
      if (piece.kind == Kind::Fixed) {
        buffer_ += piece.fixed;
        continue;
      }
      char digits[kNumberTextSize];
      std::string_view value;
      if (piece.kind == Kind::Number) {
        value = numberTextInto(e_.variables_.number(piece.variable), digits);
      } else if (piece.kind == Kind::Text) {
        value = e_.variables_.text(piece.variable);
      } else {
        text = tableValue(piece.name);
        value = text;
      }
      // A number's text (digits, sign, point, exponent) never holds anything the scan acts on.
      if (piece.kind != Kind::Number && !(piece.hasInert && value == piece.lastInert)) {
        const std::string_view after = std::string_view(plan.raw).substr(piece.rawEnd);
        // An empty value makes the scan pass over the character after it.
        if (value.empty() && !after.empty() && kStartCharacters[static_cast<unsigned char>(after[0])]) return std::nullopt;
        for (size_t p = 0; p < value.size(); ++p)
          if (couldAct(value, p, after)) return std::nullopt;
        piece.lastInert.assign(value);
        piece.hasInert = true;
      }
      if (!counted()) return std::nullopt;
      buffer_ += value;
    }
    if (buffer_.size() + 2 > kMaxTextLength) return std::nullopt;  // the scan counts its line break
    return std::string_view(buffer_);
  }

 private:
  struct Hit {
    bool callForm = false;
    size_t length = 0;  // of the inserted value
  };

  // Whether the text ahead begins with lowerName, in any case.
  bool at(std::string_view lowerName) const { return textAt(w_.ahead(), 0, lowerName); }

  // The budget is shared by the nested substitutions of one outermost call.
  bool counted() {
    if (++e_.replacements_ > kMaxReplacements || w_.size() > kMaxTextLength) stop_ = true;
    return !stop_;
  }

  // The name's nameLength characters ahead become value, which the scan then goes on into.
  Hit simple(size_t nameLength, std::string_view value) {
    if (!counted()) return {};
    w_.replace(nameLength, value);
    return {};
  }

  // The call's characters ahead up to endExclusive become value, which the scan passes over.
  Hit call(size_t endExclusive, const std::string& value) {
    if (!counted()) return {};
    w_.replace(endExclusive, value);
    return {true, value.size()};
  }

  // The argument of the call form ahead whose name (with "(") is nameLength long; false without ")".
  bool argument(size_t nameLength, std::string_view opening, bool substitute, std::string& arg, size_t& close) const {
    close = w_.findClose(nameLength);
    if (close == std::string::npos) return false;
    arg = removeIgnoreCase(std::string(w_.ahead().substr(nameLength, close - nameLength)), opening);
    if (substitute) arg = e_.evaluateText(arg);
    return true;
  }

  std::optional<std::string> inputForm() {
    const InputForm* form = inputFormAtStart(buffer_);
    if (!form) return std::nullopt;
    const InputForm& f = *form;
    const size_t skip = f.text.size() + (f.skipOne ? 1 : 0);
    const std::string prompt =
        e_.evaluateText(skip < buffer_.size() ? std::string_view(buffer_).substr(skip) : std::string_view());
    PromptValues& values = h_.promptValues();
    if (f.kind.empty()) return askYesNo(h_.prompts(), values, prompt, "");
    std::string answer = runInputOperation(h_.prompts(), values, std::string(f.kind), prompt, "");
    values.inputResult.clear();
    return answer;
  }

  // Numbered variables ahead, each replaced by its value; a value that begins with another one of
  // a higher number has that replaced too.
  void tryNumbered() {
    int minimum = 1;
    const int limit = e_.variables_.limit();
    size_t length = 0;
    while (!stop_) {
      const int i = numberedAt(w_.ahead(), 0, length);
      if (i == 0 || i < minimum || i > limit) return;
      const bool number = w_.ahead()[1] == 'V';
      if (e_.parseMode_ == ParseMode::Recursive) {
        const std::string value = e_.evaluateText(number ? numberTextFast(e_.variables_.number(i)) : e_.variables_.text(i));
        if (!counted()) return;
        w_.replace(length, value);
      } else if (number) {
        char digits[kNumberTextSize];
        const std::string_view value = numberTextInto(e_.variables_.number(i), digits);
        if (!counted()) return;
        w_.replace(length, value);
      } else {
        if (!counted()) return;
        w_.replace(length, e_.variables_.text(i));
      }
      minimum = i + 1;
    }
  }

  Hit tryNames() {
    using K = NameMatch::Kind;
    const NameMatch m = matchName(w_.ahead(), 0);
    switch (m.kind) {
      case K::None: return {};
      case K::Table: return simple(m.length, tableValue(m));
      case K::Constant: return simple(m.length, m.text);
      case K::CategoryPoints: return categoryPoints(m.length, m.text);
      case K::DataSource: return dataSource();
      case K::SessionStore: return store(kSessionFamily, e_.sessionStore_);
      case K::FormStore: return store(kFormFamily, e_.formStore_);
      case K::Util: return util();
      case K::Random: return random();
      case K::Property: return property();
    }
    return {};
  }

  std::string tableValue(const NameMatch& m) {
    if (m.question) facts_ = h_.question(e_.questionIndex_);  // the question index may have changed since
    return value(*m.entry);
  }

  Hit categoryPoints(size_t nameLength, std::string_view opening) {
    std::string arg;
    size_t close = 0;
    if (!argument(nameLength, opening, false, arg, close)) return {};
    return call(close + 1, h_.categoryPoints(arg));
  }

  Hit dataSource() {
    const DataSource& source = e_.dataSource_;
    if (at(kVarSimple[0])) return simple(kVarSimple[0].size(), source.path);
    if (at(kVarSimple[1])) return simple(kVarSimple[1].size(), std::to_string(source.recordNumber));
    const auto& kCalls = kVarCalls;
    for (size_t k = 0; k < std::size(kCalls); ++k) {
      if (!at(kCalls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(kCalls[k].size(), kCalls[k], k != 2, arg, close)) return {};
      std::string document;
      if (source.path.empty() || !h_.readFile(source.path, document, paths::kMaxTextFileBytes)) document.clear();
      std::string result;
      if (k < 2) {
        result = e_.evaluateText(results::elementValue(document, vb::trim(arg), source.effectiveRecord()));
      } else if (k == 2) {
        const size_t eq = arg.find('=');
        const std::string name = vb::trim(e_.evaluateText(arg.substr(0, eq)));
        const std::string wanted = eq == std::string::npos ? std::string() : vb::trim(e_.evaluateText(arg.substr(eq + 1)));
        result = std::to_string(results::elementIndex(document, name, wanted));
      } else {
        result = std::to_string(results::countElements(document, vb::trim(arg)));
      }
      return call(close + 1, result);
    }
    return {};
  }

  Hit store(std::string_view family, const KeyedStore& s) {
    const std::string f(family);
    if (at(f + std::string(kStoreSimple[0]))) return simple(f.size() + kStoreSimple[0].size(), s.serialize());
    if (at(f + std::string(kStoreSimple[1]))) return simple(f.size() + kStoreSimple[1].size(), std::to_string(s.count()));
    std::string calls[std::size(kStoreCalls)];
    for (size_t k = 0; k < std::size(kStoreCalls); ++k) calls[k] = f + std::string(kStoreCalls[k]);
    for (size_t k = 0; k < std::size(calls); ++k) {
      if (!at(calls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(calls[k].size(), calls[k], true, arg, close)) return {};
      std::string result;
      if (k < 2) result = e_.evaluateText(s.value(arg));
      else if (k == 2) result = s.isSet(arg) ? "TRUE" : "FALSE";
      else result = s.nameAt(static_cast<long long>(vb::roundHalfEven(vb::val(arg))));
      return call(close + 1, result);
    }
    return {};
  }

  Hit util() {
    const auto& kCalls = kUtilCalls;
    for (size_t k = 0; k < std::size(kCalls); ++k) {
      if (!at(kCalls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(kCalls[k].size(), kCalls[k], true, arg, close)) return {};
      const auto parts = h_.parseDateTime(vb::trim(arg));
      if (!parts) return {};
      const int values[] = {parts->month, parts->day, parts->year, parts->hour, parts->minute, parts->second};
      return call(close + 1, std::to_string(values[k]));
    }
    return {};
  }

  Hit random() {
    const size_t close = w_.findClose(7);
    if (close == std::string::npos) return {};
    const std::string n = vb::trim(e_.evaluateText(std::string(w_.ahead().substr(7, close - 7))));
    const double value = 1 + vb::intPart(vb::val(n) * h_.random().next());
    // The character after ")" goes with it.
    return call(close + 2, numberTextFast(value) + " ");
  }

  Hit property() {
    const size_t close = w_.findClose(11);
    if (close == std::string::npos) return {};
    return call(close + 1, h_.readProperty(std::string(w_.ahead().substr(0, close + 1))) + " ");
  }

  std::string number(double x) const { return numberTextFast(x); }

  std::string value(const NameEntry& entry) {
    static const QuestionFacts none;
    const QuestionFacts& f = facts_ ? *facts_ : none;
    const auto score = [this] { return singleValue(h_.score()); };
    switch (entry.name) {
      case Name::QNumber: return f.exists ? std::to_string(f.number) : std::string();
      case Name::QScoreWeight: return f.weight;
      case Name::QText: return f.text;
      case Name::QChoice: return f.choices[static_cast<size_t>(entry.index)];
      case Name::QExplanation: return f.explanation;
      case Name::QCorrectAnswer: {
        std::string out;
        for (size_t k = 0; k < 8; ++k)
          if (f.correct[k]) out += f.choices[k] + "\r\n";
        return out;
      }
      case Name::QCategory: return f.category;
      case Name::QId: return f.exists ? vb::right("000000" + vb::trim(f.id), 6) : std::string();
      case Name::QAnswerStatus: return f.exists ? std::to_string(f.answerStatus) : std::string();
      case Name::QStudentAnswer: return f.studentAnswer;
      case Name::QViews: return f.views ? std::to_string(*f.views) : "-1";
      case Name::QPointValue: return f.points ? number(*f.points) : "-1";
      case Name::QLastNumber: return std::to_string(h_.lastAnsweredNumber());
      case Name::QLastQid: return h_.sessionText(SessionText::LastAnsweredQid);
      case Name::QMissedXml: return h_.resultDocument(ResultDocument::MissedQuestionsXml);
      case Name::QMissed: return h_.resultDocument(ResultDocument::MissedQuestions);
      case Name::QCatFlat: return h_.resultDocument(ResultDocument::CategoryScoresFlat);
      case Name::QCatColumn: return h_.resultDocument(ResultDocument::CategoryScoresColumn);
      case Name::QCatXml: return h_.resultDocument(ResultDocument::CategoryScoresXml);
      case Name::QAllXml: return h_.resultDocument(ResultDocument::AllQuestionsXml);
      case Name::QAll: return h_.resultDocument(ResultDocument::AllQuestions);
      case Name::QGetIndex: return std::to_string(e_.questionIndex_);
      case Name::QCompleteList: return h_.resultDocument(ResultDocument::CompleteListHtml);
      case Name::QIncorrectList: return h_.resultDocument(ResultDocument::IncorrectListHtml);
      case Name::ScoreDecimal:
      case Name::Score:
      case Name::SessionScore: return number(score());
      case Name::ScoreRound0: return number(vb::roundHalfEven(score()));
      case Name::ScoreRound1: return number(vb::roundHalfEven(score() * 10) / 10);
      case Name::ScoreRound2: return number(vb::roundHalfEven(score() * 100) / 100);
      case Name::ScorePercentProgressive: {
        const AnswerProgress p = h_.progress();
        const double a = (p.answered == 0 || p.correct == 0) ? 0 : 100.0 * p.correct / p.answered;
        return number(vb::roundHalfEven(a + 0.1));
      }
      case Name::ScorePercent: {
        const std::string total = h_.sessionText(SessionText::TotalPoints);
        const double points = vb::val(total);
        const double s = score();
        const double a = (vb::trim(total) == "0" || s == 0 || points == 0) ? 0 : 100 * s / points;
        return number(vb::roundHalfEven(a + 0.1));
      }
      case Name::ScoreRequired:
      case Name::PassingScore:
      case Name::ScoreRequiredSession: return h_.sessionText(SessionText::PassingScore);
      case Name::ScoreSystem: return h_.sessionText(SessionText::TotalPoints);
      case Name::ScoreCategoryHtml: return h_.resultDocument(ResultDocument::CategoryStandardHtml);
      case Name::ScoreCategoryText: return h_.resultDocument(ResultDocument::CategoryStandardText);
      case Name::ScoreReportSummary: return vb::trim(h_.sessionText(SessionText::ScoreReportSummary));
      case Name::Qid: return h_.sessionText(SessionText::CurrentQid);
      case Name::TotalQ:
      case Name::QuestionCount: return std::to_string(h_.questionCount());
      case Name::Student:
      case Name::StudentName: {
        std::string name = h_.sessionText(SessionText::StudentName);
        return name.empty() ? "Student" : name;
      }
      case Name::TestName:
      case Name::SessionTestName: return h_.sessionText(SessionText::TestTitle);
      case Name::Date:
      case Name::SessionDate: return h_.dateText();
      case Name::ListText: return h_.sessionText(SessionText::ListChoice);
      case Name::OptionSelected: return h_.sessionText(SessionText::SelectedOption);
      case Name::TimeElapsed:
      case Name::SessionTimeElapsed: return h_.sessionText(SessionText::ElapsedTime);
      case Name::Time:
      case Name::TimeStamp: return h_.timeText();
      case Name::ScreenWidth: return std::to_string(units::twipsToPixels(h_.platform().screenSize().widthTwips));
      case Name::ScreenHeight: return std::to_string(units::twipsToPixels(h_.platform().screenSize().heightTwips));
      case Name::ExplanationText: return vb::trim(h_.sessionText(SessionText::ExplanationText));
      case Name::IncorrectText: return vb::trim(h_.sessionText(SessionText::IncorrectText));
      case Name::CorrectText: return vb::trim(h_.sessionText(SessionText::CorrectText));
      case Name::MsgBoxText: return vb::trim(h_.promptValues().lastMessage);
      case Name::BrowserSource: return vb::trim(h_.sessionText(SessionText::BrowserSource));
      case Name::InstructionsText: return vb::trim(h_.sessionText(SessionText::InstructionsText));
      case Name::StudentPassword: return h_.sessionText(SessionText::StudentPassword);
      case Name::TestPath: return paths::toData(e_.testFolder_);
      case Name::Smtp: return e_.email_.server;
      case Name::MailTo: return e_.email_.recipient;
      case Name::MailFrom: return e_.email_.sender;
    }
    return {};
  }

  ScriptEngine& e_;
  ScriptHost& h_;
  std::string& buffer_;  // the text of the scan (w_ keeps it), or the planned result
  WorkText w_;
  std::optional<QuestionFacts> facts_;
  bool stop_ = false;
};

std::string ScriptEngine::evaluateText(std::string_view text) { return std::string(evaluateView(text)); }

std::shared_ptr<const SubstitutionPlan> ScriptEngine::planSubstitution(std::string_view text) const {
  using Kind = SubstitutionPlan::Piece::Kind;
  auto plan = std::make_shared<SubstitutionPlan>();
  std::string& w = plan->raw;
  w = variables_.hasDeclarations() ? variables_.replaceDeclaredNames(text) : std::string(text);
  w += "\r\n";
  if (w.size() > kMaxTextLength || inputFormAtStart(w)) return nullptr;
  std::string fixed;
  auto addValue = [&](SubstitutionPlan::Piece piece, size_t end) {
    if (!fixed.empty()) plan->pieces.push_back(SubstitutionPlan::Piece::of(Kind::Fixed, std::move(fixed)));
    fixed.clear();
    piece.rawEnd = end;
    plan->pieces.push_back(std::move(piece));
  };
  // The scan's own walk over the text; every position it reaches is decided by the text itself.
  size_t from = 0;  // the start of the fixed text not yet gathered
  for (size_t q = 0; q < w.size(); ++q) {
    q = nextStartIn(w, q);
    if (q >= w.size()) break;
    const NameMatch m = matchName(w, q);
    size_t length = 0;
    int variable = 0;
    if (m.kind == NameMatch::Kind::Table) {
      fixed.append(w, from, q - from);
      addValue(SubstitutionPlan::Piece::of(Kind::Name, {}, 0, m), q + m.length);
      length = m.length;
    } else if (m.kind == NameMatch::Kind::Constant && !m.text.empty()) {
      fixed.append(w, from, q - from);
      fixed += m.text;  // a line break, tab or blank: nothing the scan acts on
      length = m.length;
    } else if (m.kind != NameMatch::Kind::None) {
      return nullptr;  // calls, stores and the removed error text are left to the scan
    } else if (w[q] == '%' && (variable = numberedAt(w, q, length)) >= 1 && variable <= variables_.limit()) {
      fixed.append(w, from, q - from);
      addValue(SubstitutionPlan::Piece::of(w[q + 1] == 'V' ? Kind::Number : Kind::Text, {}, variable), q + length);
    } else {
      continue;
    }
    from = q + length;
    q = from - 1;
  }
  // The line break the scan appends is not part of the result.
  fixed.append(w, from, w.size() - 2 - std::min(from, w.size() - 2));
  if (!fixed.empty()) plan->pieces.push_back(SubstitutionPlan::Piece::of(Kind::Fixed, std::move(fixed)));
  return plan;
}

std::string_view ScriptEngine::evaluatePlanned(const SubstitutionPlan* plan, std::string_view text) {
  if (plan && parseMode_ == ParseMode::Normal && evalDepth_ == 0) {
    replacements_ = 0;
    std::optional<std::string_view> planned;
    {
      const DepthGuard level(evalDepth_);
      planned = Substitution(*this, substitutionBuffers_[0]).runPlanned(*plan);
    }
    if (planned) return *planned;
  }
  return evaluateView(text);
}

std::string_view ScriptEngine::evaluateView(std::string_view text) {
  static_assert(kMaxNesting < kSubstitutionLevels);
  if (parseMode_ == ParseMode::None || evalDepth_ >= kMaxNesting) return text;
  if (evalDepth_ == 0) replacements_ = 0;
  const DepthGuard level(evalDepth_);
  return Substitution(*this, substitutionBuffers_[static_cast<size_t>(evalDepth_ - 1)]).run(text);
}

void substitutionNames(std::vector<std::string>& out) {
  auto add = [&out](const auto& table) {
    for (const NameEntry& e : table) out.emplace_back(e.text);
  };
  add(kQuestionNames);
  add(kScoreNames);
  add(kDollarNames);
  add(kSessionNames);
  add(kMailNames);
  for (auto n : kVarSimple) out.emplace_back(n);
  for (auto n : kVarCalls) out.emplace_back(n);
  for (auto family : {kSessionFamily, kFormFamily}) {
    for (auto m : kStoreSimple) out.push_back(std::string(family) + std::string(m));
    for (auto m : kStoreCalls) out.push_back(std::string(family) + std::string(m));
  }
  for (auto n : kUtilCalls) out.emplace_back(n);
  for (auto n : {kScoreByCategory, kSessionByCategory, kRandom, kGetProperty}) out.emplace_back(n);
  for (const auto& c : kConstants) out.emplace_back(c.text);
}

void inputFormNames(std::vector<std::string>& out) {
  for (const InputForm& f : kInputForms) out.emplace_back(f.text);
}

}  // namespace quiz::script
