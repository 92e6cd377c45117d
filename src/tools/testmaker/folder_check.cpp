/*
 * Checks a test folder ahead of a sitting and collects problems, each tied to a file of the folder
 * and a record or line number and marked as an error or a warning. Checker::run first confirms the
 * folder, then reads the Test.dat header and the qzqd.dat bank into the members header_ and bank_.
 * The header value, rule and script checks run only when a header was read, because they read
 * header_ and, for the rules, bank_. Problems pile up in problems_ in the order the checks run,
 * and the question-script and runtime-script checkers add theirs to the same list. Problem::format
 * and hasErrors then turn that list into report lines and an exit decision.
 */
#include "tools/testmaker/folder_check.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

#include "common/cipher_constants.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/vbtext.h"
#include "script/script_file.h"
#include "tools/testmaker/asset_files.h"
#include "tools/testmaker/script_problems.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/test_folder.h"

namespace quiz::testmaker {

// The line number is appended only when it is above 0, so a header problem reads "Test.dat: error:
// ..." and record 3 of the bank reads "qzqd.dat:3: warning: ...".
std::string Problem::format(const std::string& folderPrefix) const {
  std::string out = folderPrefix + file;
  if (line > 0) out += ":" + std::to_string(line);
  out += severity == Severity::Error ? ": error: " : ": warning: ";
  return out + message;
}

// Returns true at the first Error. Warnings alone never count, and an empty list gives false.
bool hasErrors(const std::vector<Problem>& problems) {
  for (const Problem& p : problems)
    if (p.severity == Problem::Severity::Error) return true;
  return false;
}

namespace {

using Severity = Problem::Severity;
// Option letters indexed by option place 0 to 7, used to name options in messages.
const char* const kLetters = "ABCDEFGH";

// Meant for one use: run fills problems_ and returns it. header_ and bank_ carry what readHeader
// and readBank decoded on to the later checks.
class Checker {
 public:
  explicit Checker(std::string folder) : folder_(std::move(folder)) {}
  std::vector<Problem> run();

 private:
  std::string folder_;
  std::vector<Problem> problems_;
  TestHeader header_;
  std::vector<QuestionRecord> bank_;

  void add(const std::string& file, size_t line, Severity s, const std::string& message) {
    problems_.push_back({file, line, s, message});
  }
  // Resolves a name as stored in a record against the folder and tests whether it exists. Exhibits
  // and \\file: references are checked through it.
  bool inFolder(const std::string& dataName) const {
    return paths::exists(paths::resolveIn(paths::withTrailingSeparator(folder_), dataName));
  }

  void checkCipherFields(const std::string& file, size_t line, const std::string& raw,
                         const std::vector<std::pair<std::string, Field>>& fields);
  bool readHeader();
  void checkHeaderValues();
  void checkRules();
  void readBank();
  void checkQuestion(const QuestionRecord& q, size_t n, std::map<std::string, size_t>& ids);
  void checkScript();
};

std::string quote(const std::string& value) { return "'" + value + "'"; }

// Accepts only ASCII digits, at least one of them, with no sign. So "" and "-5" fail while "007"
// passes.
bool isWholeNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An enciphered field: marker (193..201), shifted text, and the last two characters repeated.
std::string cipherFieldProblem(const std::string& field) {
  // Trailing blanks and NUL padding are cut, then leading blanks, so a fixed-width field's padding
  // is ignored. A field that is all padding is not a problem.
  size_t n = field.size();
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  size_t start = 0;
  while (start < n && field[start] == ' ') ++start;
  const std::string_view text = std::string_view(field).substr(start, n - start);
  if (text.empty()) return {};
  // The marker is read as unsigned so that bytes above 127 compare as positive numbers.
  const int marker = static_cast<unsigned char>(text[0]);
  // The marker must lie strictly above kPlainMarkerBase and at most 9 above it. Anything else
  // means the field is not enciphered.
  if (marker <= cipher::kPlainMarkerBase || marker > cipher::kPlainMarkerBase + 9)
    return "does not hold an enciphered value";
  // Fewer than 4 characters cannot hold the marker, the text and the repeated pair. For example, a
  // field ending "xyxy" passes, while one ending "xyz" reads as cut short.
  if (text.size() < 4 || text.substr(text.size() - 2) != text.substr(text.size() - 4, 2))
    return "holds an enciphered value that is cut short";
  return {};
}

// Each named field is cut out of the raw record by its Field position and checked. Any problem
// becomes an error prefixed with the field's name.
void Checker::checkCipherFields(const std::string& file, size_t line, const std::string& raw,
                                const std::vector<std::pair<std::string, Field>>& fields) {
  for (const auto& [name, f] : fields) {
    const std::string problem = cipherFieldProblem(getField(raw, f));
    if (!problem.empty()) add(file, line, Severity::Error, name + " " + problem);
  }
}

bool Checker::readHeader() {
  const std::string path = fileIn(folder_, "Test.dat");
  if (!paths::exists(path)) {
    add("Test.dat", 0, Severity::Error, "missing; the engine stops with \"Test Not Found\"");
    return false;
  }
  // Only the header is read, however long the file is.
  std::string bytes;
  std::error_code ec;
  // file_size gives the real length for the over-long warning, while readFileStart reads at most
  // kLength bytes. A failure of either is reported as "cannot be read".
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !paths::readFileStart(path, bytes, layout::header::kLength)) {
    add("Test.dat", 0, Severity::Error, "cannot be read");
    return false;
  }
  if (bytes.empty()) {
    add("Test.dat", 0, Severity::Error, "is empty; it holds no test header");
    return false;
  }
  // A short header is an error, but the method still decodes the bytes there are and returns true,
  // so the header-based checks run on it.
  if (bytes.size() < layout::header::kLength) {
    add("Test.dat", 0, Severity::Error,
        "is " + std::to_string(bytes.size()) + " bytes long; a test header has " +
            std::to_string(layout::header::kLength));
  } else if (size > layout::header::kLength) {
    add("Test.dat", 0, Severity::Warning,
        "is " + std::to_string(size) + " bytes long; only the first " +
            std::to_string(layout::header::kLength) + " are the header");
  }
  header_ = decodeHeader(std::string_view(bytes).substr(0, layout::header::kLength));
  std::vector<std::pair<std::string, Field>> fields;
  // The visitor is used only to list each text field's name and position. The value reference it
  // passes is ignored.
  forEachHeaderText(header_, [&](const std::string& name, Field f, std::string&) { fields.emplace_back(name, f); });
  checkCipherFields("Test.dat", 0, header_.raw, fields);
  return true;
}

void Checker::checkHeaderValues() {
  const TestHeader& h = header_;
  if (h.appearance.title.empty()) add("Test.dat", 0, Severity::Warning, "the test has no title");
  // Empty values are allowed; only a non-empty value that is not all digits is warned about.
  for (const auto& [name, value] : {std::pair{"total_points", h.totalPoints}, std::pair{"passing_score", h.passingScore},
                                    std::pair{"time_limit", h.timeLimit}})
    if (!value.empty() && !isWholeNumber(value))
      add("Test.dat", 0, Severity::Warning, std::string(name) + " " + quote(value) + " is not a whole number");
  if (!h.questionCount.empty() && !isWholeNumber(h.questionCount) && !vb::equalsIgnoreCase(h.questionCount, "ALL"))
    add("Test.dat", 0, Severity::Warning, "question_count " + quote(h.questionCount) + " is neither a number nor ALL");
  // A value that equals a mode ignoring case but not exactly, such as "Network", is warned about.
  // Exact "NETWORK" and unrelated values pass silently.
  for (const char* mode : {"NETWORK", "ENTERPRISE"})
    if (h.deliveryMode != mode && vb::equalsIgnoreCase(h.deliveryMode, mode))
      add("Test.dat", 0, Severity::Warning,
          "delivery_mode " + quote(h.deliveryMode) + " counts as standalone; write " + mode + " in capitals");
  // The visitors take non-const references, so they walk a copy and header_ stays unchanged.
  TestHeader copy = h;
  forEachHeaderText(copy, [&](const std::string& name, Field, std::string& value) {
    // keys::isHeaderFlag picks out which text fields are flags; empty, "0" and "1" pass.
    if (keys::isHeaderFlag(name) && !value.empty() && value != "0" && value != "1")
      add("Test.dat", 0, Severity::Warning, name + " is " + quote(value) + "; a flag is 1 or 0");
  });
  forEachHeaderColour(copy, [&](const std::string& name, size_t, HeaderColour& c) {
    // The break keeps it to one warning per colour, even when several components are out of range.
    for (int v : {c.red, c.green, c.blue})
      if (v < 0 || v > 255) {
        add("Test.dat", 0, Severity::Warning, name + " has a component outside 0 to 255");
        break;
      }
  });
}

// The weight range of a preset rule (lowest, highest), or the category it names; false when the
// engine knows no such preset.
struct PresetFilter {
  // all lets every question through. byCategory compares the category exactly. Otherwise low and
  // high are inclusive weight bounds, 0 to 9 by default.
  bool all = false;
  bool byCategory = false;
  std::string category;
  int low = 0, high = 9;
};

// Presets are matched by prefix, case-sensitively, in the order written. The case-insensitive "any
// category or weight" name is tested first, so it counts as all rather than as a category named
// "any category or weight".
bool translatePreset(const std::string& name, PresetFilter& f) {
  const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  const auto range = [&](int low, int high) {
    f.low = low;
    f.high = high;
    return true;
  };
  // An empty preset name also means all questions.
  if (name.empty() || vb::equalsIgnoreCase(name, "questions from any category or weight")) {
    f.all = true;
    return true;
  }
  if (starts("Questions from")) {
    f.byCategory = true;
    // The rest of the name after "Questions from" is the category. checkRules compares it exactly
    // with each question's category.
    f.category = vb::mid(name, 16);
    return true;
  }
  if (starts("Medium Q")) return range(4, 6);
  if (starts("Hard Q")) return range(7, 9);
  if (starts("Easy/Med")) return range(1, 6);
  if (starts("Medium/H")) return range(4, 9);
  if (starts("Balance Medium1")) return range(2, 8);
  if (starts("Balance Medium2")) return range(3, 7);
  if (starts("Balanced Easy")) return range(1, 7);
  if (starts("Balanced Hard")) return range(3, 9);
  if (starts("Only weight")) {
    // The weight digit is taken from the name, so "Only weight 5" gives the range 5 to 5. A
    // non-digit there makes the preset unknown.
    const std::string digit = vb::mid(name, 13, 1);
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return false;
    return range(digit[0] - '0', digit[0] - '0');
  }
  if (starts("Easy Q")) return range(1, 3);
  return false;
}

void Checker::checkRules() {
  const TestHeader& h = header_;
  // With rules_mode "1", script rules replace the preset, so the only check is that the rules
  // script is not blank.
  if (h.rulesMode == "1") {
    if (vb::trim(h.rulesScript).empty())
      add("Test.dat", 0, Severity::Error, "rules_mode is on but rules_script is empty; the sitting would have no questions");
    return;
  }
  PresetFilter filter;
  // An unknown preset is an error, and the bank is then not counted against it.
  if (!translatePreset(h.presetRule, filter)) {
    add("Test.dat", 0, Severity::Error,
        "preset_rule " + quote(h.presetRule) + " is not a preset the engine knows; it refuses the test at start");
    return;
  }
  // An empty bank has already been reported by readBank.
  if (bank_.empty() || filter.all) return;  // the question count check covers "all"
  size_t matching = 0;
  for (const QuestionRecord& q : bank_) {
    // The weight is compared inclusively with the bounds. For example, with "Hard Q" (7 to 9),
    // weights 3, 7 and 9 give 2 matches and pass, while weights 3 and 7 give 1 and an error.
    const int weight = vb::toInt(vb::val(q.weight));
    if ((filter.byCategory && q.category == filter.category) ||
        (!filter.byCategory && weight >= filter.low && weight <= filter.high))
      ++matching;
  }
  if (matching < 2)
    add("Test.dat", 0, Severity::Error,
        "preset_rule " + quote(h.presetRule) + " selects " + std::to_string(matching) +
            " question(s); a sitting needs at least 2");
  // Only the first 9 digits go to stoul, so a very long digit string cannot overflow it. The error
  // is raised only when ask_count is not "1".
  if (h.askCount != "1" && isWholeNumber(h.questionCount) && std::stoul(h.questionCount.substr(0, 9)) == 1)
    add("Test.dat", 0, Severity::Error, "question_count 1 leaves fewer than 2 questions for a sitting");
}

void Checker::readBank() {
  if (paths::exists(fileIn(folder_, "OrigQ.dat")))
    add("OrigQ.dat", 0, Severity::Warning,
        "left by an interrupted sitting; the engine puts it back as the bank, replacing qzqd.dat");
  const RecordFile bank(fileIn(folder_, "qzqd.dat"), layout::question::kLength);
  if (!paths::exists(bank.path())) {
    add("qzqd.dat", 0, Severity::Error, "missing; the test has no questions");
    return;
  }
  std::string bytes;
  // The largest bank and a part of one more record, which still counts as a record.
  constexpr size_t kMaxBankBytes = layout::question::kMaxCount * layout::question::kLength + layout::question::kLength / 2;
  // When the read fails with errno EFBIG, the message names the question limit rather than a read
  // failure.
  if (!paths::readFile(bank.path(), bytes, kMaxBankBytes)) {
    add("qzqd.dat", 0, Severity::Error,
        errno == EFBIG ? "holds more than " + std::to_string(layout::question::kMaxCount) + " questions"
                       : std::string("cannot be read"));
    return;
  }
  // A length that is not a whole number of records is only a warning. recordCountForLength then
  // decides how a trailing part counts.
  if (bytes.size() % layout::question::kLength != 0)
    add("qzqd.dat", 0, Severity::Warning,
        "is " + std::to_string(bytes.size()) + " bytes long, not a whole number of " +
            std::to_string(layout::question::kLength) + "-byte question records");
  const size_t count = recordCountForLength(bytes.size(), layout::question::kLength);
  // Too few records is an error, but each record present is still checked.
  if (count < 2)
    add("qzqd.dat", 0, Severity::Error,
        "holds " + std::to_string(count) + " question(s); a sitting needs at least 2");
  std::map<std::string, size_t> ids;
  // Records are numbered from 1 so that the problem's line is the record number. A part record
  // gets a shorter view, and a record with no bytes at all gets an empty view.
  for (size_t n = 1; n <= count; ++n) {
    const size_t offset = (n - 1) * layout::question::kLength;
    const std::string_view record =
        offset < bytes.size() ? std::string_view(bytes).substr(offset, layout::question::kLength) : std::string_view();
    QuestionRecord q = decodeQuestion(record);
    std::vector<std::pair<std::string, Field>> fields;
    forEachQuestionText(q, [&](const std::string& name, Field f, std::string&) { fields.emplace_back(name, f); });
    checkCipherFields("qzqd.dat", n, q.raw, fields);
    checkQuestion(q, n, ids);
    bank_.push_back(std::move(q));
  }
}

// Every finding here is a warning, apart from whatever questionScriptProblems returns. ids maps
// each id to the first record that used it.
void Checker::checkQuestion(const QuestionRecord& q, size_t n, std::map<std::string, size_t>& ids) {
  const auto warn = [&](const std::string& message) { add("qzqd.dat", n, Severity::Warning, message); };
  if (q.id.empty()) {
    warn("the question has no id");
  } else if (!ids.emplace(q.id, n).second) {
    warn("id " + quote(q.id) + " is also the id of question " + std::to_string(ids[q.id]));
  }
  if (q.text.empty()) warn("the question has no text");
  if (q.weight.size() != 1 || q.weight[0] < '0' || q.weight[0] > '9')
    warn("weight " + quote(q.weight) + " is not a level 0 to 9; it counts as 0 (unscored)");
  // An empty partial_credit is allowed; otherwise it must be a single digit 0 to 6.
  if (!q.partialCredit.empty() && !(q.partialCredit.size() == 1 && q.partialCredit[0] >= '0' && q.partialCredit[0] <= '6'))
    warn("partial_credit " + quote(q.partialCredit) + " is not a level 0 to 6; it gives no partial credit");
  for (const auto& [name, value] : {std::pair{"shuffle", q.shuffle}, std::pair{"last_correct", q.lastCorrect}})
    if (!value.empty() && value != "0" && value != "1") warn(std::string(name) + " is " + quote(value) + "; a flag is 1 or 0");

  // A typed question keeps its answer key in option A, so only that slot is checked.
  if (q.kind == keys::kTyped) {
    if (q.options[0].empty()) warn("typed answer with an empty answer key (option A); no answer counts as right");
  } else {
    if (q.kind != keys::kMultiple && q.kind != keys::kSingle)
      warn("kind " + quote(q.kind) + " is taken as multiple choice");
    // All 8 slots are counted, and the correct flags are checked whether or not the option has
    // text.
    size_t options = 0, correct = 0;
    for (size_t i = 0; i < 8; ++i) {
      if (!q.options[i].empty()) ++options;
      if (q.correct[i] == "1") {
        ++correct;
        if (q.options[i].empty()) warn(std::string("option ") + kLetters[i] + " is marked correct but has no text");
      } else if (!q.correct[i].empty() && q.correct[i] != "0") {
        warn(std::string("correct flag ") + kLetters[i] + " is " + quote(q.correct[i]) + "; a flag is 1 or 0");
      }
    }
    // The checks run in order: no options, then no correct option, then a single choice with
    // several correct options. Only the first of these that applies is reported.
    if (options == 0) warn("the question has no options");
    else if (correct == 0) warn("no option is marked correct; only an answer with nothing ticked counts as right");
    else if (q.kind == keys::kSingle && correct > 1)
      warn("single choice with " + std::to_string(correct) + " correct options; it can never be answered right");
  }

  // A blank exhibit is warned about. Otherwise any value ending in "NONE" means no exhibit, and
  // every other value must name a file in the folder.
  if (vb::trim(q.exhibit).empty()) {
    warn("exhibit is empty, so a Show Exhibit button without a picture appears; NONE means no exhibit");
  } else if (vb::right(q.exhibit, 4) != "NONE" && !inFolder(q.exhibit)) {
    warn("exhibit " + quote(q.exhibit) + " is not in the folder");
  }
  for (const auto& [name, value] : {std::pair{"text", &q.text}, std::pair{"explanation", &q.explanation}}) {
    const std::string t = vb::trim(*value);
    // The comparison is lowercased against two backslashes followed by "file:", and the name is
    // taken from the rest after that 7-character prefix.
    if (vb::lcase(vb::left(t, 7)) != "\\\\file:") continue;
    std::string file = vb::trim(vb::mid(t, 8));
    // A trailing CR LF is dropped before the name is looked up.
    if (vb::right(file, 2) == "\r\n") file.resize(file.size() - 2);
    if (!inFolder(file)) warn(std::string(name) + " names the file " + quote(file) + ", which is not in the folder");
  }
  if (!q.script.empty()) {
    // A script whose last character is not a line break gets a warning, and its lines are still
    // handed to questionScriptProblems.
    if (q.script.back() != '\n' && q.script.back() != '\r')
      warn("the question script's last line has no line break after it, so it is not run");
    for (Problem& p : questionScriptProblems(n, q.script)) problems_.push_back(std::move(p));
  }
}

void Checker::checkScript() {
  const std::string name(script::kScriptFileName);
  const std::string& title = header_.appearance.title;
  const bool preview = title == script::kPreviewTitle;
  const std::string path = fileIn(folder_, name);
  // A missing script is an error, except when the title is the preview title.
  if (!paths::exists(path)) {
    if (!preview)
      add(name, 0, Severity::Error,
          "missing; the engine ends the sitting with \"There was a problem reading the runtime script.\"");
    return;
  }
  std::string bytes;
  if (!paths::readFile(path, bytes, script::kMaxScriptFileBytes)) {
    add(name, 0, Severity::Error, "cannot be read");
    return;
  }
  std::vector<script::ScriptFileProblem> decodeProblems;
  const std::string decoded = script::decodeScriptFile(bytes, &decodeProblems);
  // Undecodable bytes become warnings that give their byte offset.
  for (const auto& p : decodeProblems)
    add(name, 0, Severity::Warning, "byte " + std::to_string(p.offset) + ": " + p.message + "; it is skipped");
  // The decoded script is checked by marking it for this title and testing whether the result
  // passes. On failure, the message tells a tag for another title, cut out between the open and
  // close markers, from a missing tag.
  if (!script::passesIntegrity(script::markIntegrity(decoded, title), title)) {
    const size_t open = decoded.find(script::kIntegrityOpen);
    const size_t close = decoded.find(script::kIntegrityClose);
    if (open != std::string::npos && close != std::string::npos && close > open) {
      const size_t start = open + script::kIntegrityOpen.size();
      add(name, 0, Severity::Error,
          "the script is bound to the title " + quote(decoded.substr(start, close - start)) + ", not to " +
              quote(title) + "; the engine ends the sitting at once");
    } else {
      add(name, 0, Severity::Error,
          "the integrity tag for the title " + quote(title) + " is missing; the engine ends the sitting at once");
    }
  }
  // Line numbers count the lines of the script as written (after the tag of a bound script).
  std::string scriptText;
  // If the script cannot be unbound from the title, it is checked as decoded. Either way, line
  // numbers match the script as written.
  if (!script::unbindFromTest(decoded, title, scriptText)) scriptText = decoded;
  for (Problem& p : runtimeScriptProblems(folder_, name, scriptText)) problems_.push_back(std::move(p));
}

std::vector<Problem> Checker::run() {
  if (!paths::isDirectory(folder_)) {
    add("", 0, Severity::Error, "not a folder");
    return problems_;
  }
  // readBank runs even without a header, so bank problems are still reported. The checks that read
  // header_ are skipped.
  const bool haveHeader = readHeader();
  readBank();
  if (haveHeader) {
    checkHeaderValues();
    checkRules();
    checkScript();
  }
  return problems_;
}

}  // namespace

// A new Checker is made for each call, so no state carries over between folders.
std::vector<Problem> checkTestFolder(const std::string& folder) { return Checker(folder).run(); }

}  // namespace quiz::testmaker
