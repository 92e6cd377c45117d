// EvaluateText: one scan over the text; at each position the character decides which family of
// names can stand there, so the cost does not grow with the number of known names.
#include <array>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/paths.h"
#include "common/vbtext.h"
#include "results/flat_tag_document.h"
#include "script/engine_internal.h"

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

}  // namespace

class Substitution {
 public:
  // buffer: the working text, owned by the engine per nesting level so that its capacity is kept
  // from one substitution to the next.
  Substitution(ScriptEngine& engine, std::string& buffer) : e_(engine), h_(engine.host_), w_(buffer) {}

  // The substituted text, valid until the next substitution at this nesting level.
  std::string_view run(std::string_view text) {
    if (e_.variables_.hasDeclarations()) w_ = e_.variables_.replaceDeclaredNames(text);
    else w_.assign(text);
    w_ += "\r\n";
    if (auto answer = inputForm()) {
      w_ = std::move(*answer);
      return w_;
    }
    for (size_t q = 0; q < w_.size() && !stop_; ++q) {
      q = nextStart(q);
      if (q >= w_.size()) break;
      const Hit hit = tryNames(q);
      if (hit.callForm) {
        q += hit.length;
        if (q < w_.size() && w_[q] == '%') tryNumbered(q);
        if (q >= w_.size()) break;
      } else if (w_[q] == '%') {
        tryNumbered(q);
      }
    }
    if (w_.size() < 2) return {};
    return std::string_view(w_).substr(0, w_.size() - 2);
  }

 private:
  struct Hit {
    bool callForm = false;
    size_t length = 0;  // of the inserted value
  };

  bool at(size_t q, std::string_view lowerName) const {
    if (q + lowerName.size() > w_.size()) return false;
    const auto& lower = lowerTable();
    for (size_t i = 0; i < lowerName.size(); ++i)
      if (lower[static_cast<unsigned char>(w_[q + i])] != lowerName[i]) return false;
    return true;
  }

  // The first position from q on where a name or a numbered variable can begin (size when none).
  size_t nextStart(size_t q) const {
    const char* data = w_.data();
    const size_t size = w_.size();
    for (; q < size; ++q)
      if (kStartCharacters[static_cast<unsigned char>(data[q])] && canBegin(data, size, q)) break;
    return q;
  }

  // For a start character: whether the next character is the second of a name that begins with
  // it (every name beginning with a letter or "[" is longer than one character).
  static bool canBegin(const char* data, size_t size, size_t q) {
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
  static const std::array<char, 256>& lowerTable() { return kLowerCase; }

  // Replaces count characters at q by value (which is never a part of the working text).
  void splice(size_t q, size_t count, std::string_view value) {
    const size_t tail = w_.size() - q - count;
    if (value.size() > count) {
      w_.resize(w_.size() + value.size() - count);
      std::memmove(w_.data() + q + value.size(), w_.data() + q + count, tail);
    } else if (value.size() < count) {
      std::memmove(w_.data() + q + value.size(), w_.data() + q + count, tail);
      w_.resize(w_.size() - (count - value.size()));
    }
    if (!value.empty()) std::memcpy(w_.data() + q, value.data(), value.size());
  }

  // The budget is shared by the nested substitutions of one outermost call.
  bool counted() {
    if (++e_.replacements_ > kMaxReplacements || w_.size() > kMaxTextLength) stop_ = true;
    return !stop_;
  }

  Hit simple(size_t q, size_t nameLength, const std::string& value) {
    if (!counted()) return {};
    splice(q, nameLength, value);
    return {};
  }

  Hit call(size_t q, size_t endExclusive, const std::string& value) {
    if (!counted()) return {};
    splice(q, endExclusive - q, value);
    return {true, value.size()};
  }

  // The argument of a call form whose name (with "(") is nameLength long; false without ")".
  bool argument(size_t q, size_t nameLength, std::string_view opening, bool substitute, std::string& arg,
                size_t& close) const {
    close = w_.find(')', q + nameLength);
    if (close == std::string::npos) return false;
    arg = removeIgnoreCase(w_.substr(q + nameLength, close - q - nameLength), opening);
    if (substitute) arg = e_.evaluateText(arg);
    return true;
  }

  std::optional<std::string> inputForm() {
    const char first = w_[0];
    if (first != '%' && first != '$' && !at(0, "input.")) return std::nullopt;
    for (const auto& f : kInputForms) {
      if (!at(0, f.text)) continue;
      const size_t skip = f.text.size() + (f.skipOne ? 1 : 0);
      const std::string prompt = e_.evaluateText(skip < w_.size() ? std::string_view(w_).substr(skip) : std::string_view());
      PromptValues& values = h_.promptValues();
      if (f.kind.empty()) return askYesNo(h_.prompts(), values, prompt, "");
      std::string answer = runInputOperation(h_.prompts(), values, std::string(f.kind), prompt, "");
      values.inputResult.clear();
      return answer;
    }
    return std::nullopt;
  }

  void tryNumbered(size_t q) {
    int minimum = 1;
    const int limit = e_.variables_.limit();
    while (!stop_ && q + 3 < w_.size() && w_[q] == '%' && (w_[q + 1] == 'V' || w_[q + 1] == 'S')) {
      size_t d = q + 2;
      int i = 0;
      while (d < w_.size() && d < q + 5 && w_[d] >= '0' && w_[d] <= '9') i = i * 10 + (w_[d++] - '0');
      if (d == q + 2 || w_[q + 2] == '0' || d >= w_.size() || w_[d] != '%' || i < minimum || i > limit) return;
      if (e_.parseMode_ == ParseMode::Recursive) {
        const std::string value = e_.evaluateText(w_[q + 1] == 'V' ? numberTextFast(e_.variables_.number(i)) : e_.variables_.text(i));
        if (!counted()) return;
        splice(q, d + 1 - q, value);
      } else if (w_[q + 1] == 'V') {
        char digits[kNumberTextSize];
        const std::string_view value = numberTextInto(e_.variables_.number(i), digits);
        if (!counted()) return;
        splice(q, d + 1 - q, value);
      } else {
        if (!counted()) return;
        splice(q, d + 1 - q, e_.variables_.text(i));
      }
      minimum = i + 1;
    }
  }

  Hit tryNames(size_t q) {
    switch (w_[q]) {
      case '$': return dollar(q);
      case '%': return fromTable(q, kMailNames, 3);
      case 'e':
      case 'E':
        if (at(q, "email.")) return fromTable(q, kMailNames + 3, 3);
        if (w_[q] == 'E' && w_.compare(q, 9, "Error 448") == 0) return simple(q, 9, "");
        return {};
      case 's':
      case 'S':
        if (!at(q, "session.")) return {};
        if (at(q, "session.scorebycategory(")) return categoryPoints(q, 24, "session.scorebycategory(");
        return fromTable(q, kSessionNames, std::size(kSessionNames));
      case 'r':
      case 'R': return at(q, "random(") ? random(q) : Hit{};
      case 'g':
      case 'G': return at(q, "getproperty") ? property(q) : Hit{};
      case '[':
        if (at(q, "[br]")) return simple(q, 4, "\r\n");
        if (at(q, "[tab]")) return simple(q, 5, "\t");
        if (at(q, "[spc]")) return simple(q, 5, " ");
        return {};
      default: return {};
    }
  }

  Hit fromTable(size_t q, const NameEntry* table, size_t count) {
    // Every name has at least two characters; the second rejects most entries at once.
    const char second = q + 1 < w_.size() ? lowerTable()[static_cast<unsigned char>(w_[q + 1])] : '\0';
    for (size_t k = 0; k < count; ++k)
      if (table[k].text[1] == second && at(q, table[k].text)) return simple(q, table[k].text.size(), value(table[k]));
    return {};
  }

  Hit dollar(size_t q) {
    // The families in their order; each begins with its own second character.
    switch (q + 1 < w_.size() ? lowerTable()[static_cast<unsigned char>(w_[q + 1])] : '\0') {
      case 'q':
        if (at(q, "$q.")) {
          facts_ = h_.question(e_.questionIndex_);  // the question index may have changed since
          return fromTable(q, kQuestionNames, std::size(kQuestionNames));
        }
        break;
      case '_':
        if (at(q, "$_var")) return dataSource(q);
        if (at(q, "$_session")) return store(q, "$_session", e_.sessionStore_);
        if (at(q, "$_form")) return store(q, "$_form", e_.formStore_);
        if (at(q, "$_util")) return util(q);
        break;
      case 's':
        if (at(q, "$score.getbycategory(")) return categoryPoints(q, 21, "$score.getbycategory(");
        if (at(q, "$score.")) return fromTable(q, kScoreNames, std::size(kScoreNames));
        break;
      default: break;
    }
    return fromTable(q, kDollarNames, std::size(kDollarNames));
  }

  Hit categoryPoints(size_t q, size_t nameLength, std::string_view opening) {
    std::string arg;
    size_t close = 0;
    if (!argument(q, nameLength, opening, false, arg, close)) return {};
    return call(q, close + 1, h_.categoryPoints(arg));
  }

  Hit dataSource(size_t q) {
    const DataSource& source = e_.dataSource_;
    if (at(q, "$_var.getdatasource")) return simple(q, 19, source.path);
    if (at(q, "$_var.getrecordnumber")) return simple(q, 21, std::to_string(source.recordNumber));
    static constexpr std::string_view kCalls[] = {"$_var(", "$_var.getvalue(", "$_var.match(", "$_var.getrecordcount("};
    for (size_t k = 0; k < std::size(kCalls); ++k) {
      if (!at(q, kCalls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(q, kCalls[k].size(), kCalls[k], k != 2, arg, close)) return {};
      std::string document;
      if (source.path.empty() || !h_.readFile(source.path, document)) document.clear();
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
      return call(q, close + 1, result);
    }
    return {};
  }

  Hit store(size_t q, std::string_view family, const KeyedStore& s) {
    const std::string f(family);
    if (at(q, f + ".serialize")) return simple(q, f.size() + 10, s.serialize());
    if (at(q, f + ".getcount")) return simple(q, f.size() + 9, std::to_string(s.count()));
    const std::string calls[] = {f + "(", f + ".getvalue(", f + ".isset(", f + ".getvarname("};
    for (size_t k = 0; k < std::size(calls); ++k) {
      if (!at(q, calls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(q, calls[k].size(), calls[k], true, arg, close)) return {};
      std::string result;
      if (k < 2) result = e_.evaluateText(s.value(arg));
      else if (k == 2) result = s.isSet(arg) ? "TRUE" : "FALSE";
      else result = s.nameAt(static_cast<long long>(vb::roundHalfEven(vb::val(arg))));
      return call(q, close + 1, result);
    }
    return {};
  }

  Hit util(size_t q) {
    static constexpr std::string_view kCalls[] = {"$_util.getmonth(", "$_util.getday(", "$_util.getyear(",
                                                  "$_util.gethour(", "$_util.getminute(", "$_util.getsecond("};
    for (size_t k = 0; k < std::size(kCalls); ++k) {
      if (!at(q, kCalls[k])) continue;
      std::string arg;
      size_t close = 0;
      if (!argument(q, kCalls[k].size(), kCalls[k], true, arg, close)) return {};
      const auto parts = h_.parseDateTime(vb::trim(arg));
      if (!parts) return {};
      const int values[] = {parts->month, parts->day, parts->year, parts->hour, parts->minute, parts->second};
      return call(q, close + 1, std::to_string(values[k]));
    }
    return {};
  }

  Hit random(size_t q) {
    const size_t close = w_.find(')', q + 7);
    if (close == std::string::npos) return {};
    const std::string n = vb::trim(e_.evaluateText(w_.substr(q + 7, close - q - 7)));
    const double value = 1 + vb::intPart(vb::val(n) * h_.random().next());
    return call(q, std::min(close + 2, w_.size()), numberTextFast(value) + " ");
  }

  Hit property(size_t q) {
    const size_t close = w_.find(')', q + 11);
    if (close == std::string::npos) return {};
    return call(q, close + 1, h_.readProperty(w_.substr(q, close + 1 - q)) + " ");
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
      case Name::ScreenWidth: return std::to_string(h_.platform().screenSize().widthTwips / 15);
      case Name::ScreenHeight: return std::to_string(h_.platform().screenSize().heightTwips / 15);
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
  std::string& w_;
  std::optional<QuestionFacts> facts_;
  bool stop_ = false;
};

std::string ScriptEngine::evaluateText(std::string_view text) { return std::string(evaluateView(text)); }

std::string_view ScriptEngine::evaluateView(std::string_view text) {
  static_assert(kMaxNesting < kSubstitutionLevels);
  if (parseMode_ == ParseMode::None || evalDepth_ >= kMaxNesting) return text;
  if (evalDepth_ == 0) replacements_ = 0;
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(evalDepth_);
  return Substitution(*this, substitutionBuffers_[static_cast<size_t>(evalDepth_ - 1)]).run(text);
}

}  // namespace quiz::script
