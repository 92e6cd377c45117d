/*
 * Prepares a test's files before examrun or flash starts, and builds the command that starts it. A
 * learning launch clears the play folder, copies the installed test's plain files into it without
 * earlier result files, and rewrites the copy's header with a rules script and the options. A
 * tagged flash-card launch does the same with the flash-card rules. Each header change is one
 * read-edit-write of record 1 through rewriteHeader. Folder clearing never follows links.
 * programPath and launchCommand then pick the program file and its arguments.
 */
#include "launcher/launch_preparation.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "common/vbtext.h"
#include "script/script_file.h"

namespace fs = std::filesystem;

namespace quiz::launcher {

namespace {

// Scripts are written with CR LF line ends; each learning rule ends with an empty line.
constexpr const char* kCrLf = "\r\n";

// A null ERROR means the caller wants no message; only the last message set is kept.
void setError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// Header flags are stored as the text "1" or "0".
std::string flag(bool on) { return on ? "1" : "0"; }

// Reads the folder's header, lets EDIT change it and writes it back.
template <typename Edit>
bool rewriteHeader(const std::string& folder, Edit&& edit, std::string* error) {
  const RecordFile file(TestData::fileIn(folder, kHeaderFile), layout::header::kLength);
  const auto count = file.count(false);
  // An unknown count and a count of zero both fail before any read.
  if (!count || *count == 0) {
    setError(error, "the test header " + file.path() + " is missing or empty");
    return false;
  }
  const auto record = file.read(1);
  if (!record) {
    setError(error, "the test header " + file.path() + " cannot be read");
    return false;
  }
  TestHeader header = decodeHeader(*record);
  edit(header);
  std::string why;
  // The encoder can refuse the edited header (a script too long for its field, for one); its
  // reason becomes the error.
  const auto bytes = encodeHeader(header, &why);
  if (!bytes) {
    setError(error, why);
    return false;
  }
  if (!file.write(1, *bytes)) {
    setError(error, "the test header " + file.path() + " cannot be written");
    return false;
  }
  return true;
}

// Makes a folder (not a link) writable and searchable by its owner, so its entries can go.
void makeOwnerWritable(const fs::path& folder) {
  // lstat does not follow a link, so a link is never chmod-ed; the other mode bits are kept and
  // owner rwx is added. A failure is ignored here, and the removal below reports it.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
}

// Removes everything inside FOLDER without following any link.
bool emptyFolder(const fs::path& folder, std::string* error) {
  makeOwnerWritable(folder);
  std::error_code ec;
  std::vector<fs::path> entries;
  // All names are listed before any removal, so removing does not disturb the iteration; a listing
  // error removes nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    setError(error, "cannot list " + folder.string() + ": " + ec.message());
    return false;
  }
  bool ok = true;
  for (const fs::path& entry : entries) {
    // symlink_status reports a link to a folder as a link, so only real folders are descended
    // into.
    const fs::file_status status = fs::symlink_status(entry, ec);
    if (!ec && status.type() == fs::file_type::directory) {
      // A failed sub-folder does not stop the loop; its own removal then fails too and sets the
      // error.
      if (!emptyFolder(entry, error)) ok = false;
    }
    // A link (to a file or a folder) is removed as a link; its target stays where it is.
    if (!fs::remove(entry, ec) || ec) {
      setError(error, "cannot remove " + entry.string() + ": " + ec.message());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

// For example, categories {"A", "B"} with perCategory " 10 " give two rules, "Match Category "A""
// and "Match Category "B"", each with "Use 10", and the summary "-A -B ". Missed-only makes a
// single tag rule and ignores the categories; no categories give an empty script.
LearningRules learningRules(const CategoryChoice& categories, bool missedOnly) {
  LearningRules rules;
  const std::string use = vb::trim(categories.perCategory);
  if (missedOnly) {
    rules.script = std::string("Rule") + kCrLf + "Match ScriptTag \"<MISSED ONLY>\"" + kCrLf + "Use " + use + kCrLf + kCrLf;
    rules.categorySummary = "- (Missed Questions) ";
    return rules;
  }
  for (const std::string& category : categories.use) {
    rules.script += std::string("Rule") + kCrLf + "Match Category \"" + category + "\"" + kCrLf + "Use " + use + kCrLf + kCrLf;
    rules.categorySummary += "-" + category + " ";
  }
  return rules;
}

// Only the options that are on add text; answers and missedOnly never appear.
std::string settingsSummary(const LearningOptions& o) {
  std::string s;
  if (o.cheat) s += "-Show Answers On ";
  if (o.enableBack) s += "-Back Button On ";
  if (o.showScore) s += "-Cumulative Scoring On ";
  if (o.shuffle) s += "-Question Shuffling On ";
  return s;
}

std::string learningDetails(const LearningRules& rules, const LearningOptions& options) {
  return "Used these categories: " + rules.categorySummary + "<br>" + "Used these settings: " + settingsSummary(options);
}

// The name is looked at itself (not through a link); the folder is then made again and must exist
// as a real folder that is empty.
bool clearPlayFolder(const std::string& playFolder, std::string* error) {
  std::error_code ec;
  fs::path play(playFolder);
  // With "play/" the filename is empty; the parent path "play" names the entry itself, so
  // symlink_status sees a link instead of resolving through the trailing separator.
  if (play.filename().empty()) play = play.parent_path();  // a trailing separator
  const fs::file_status status = fs::symlink_status(play, ec);
  // A missing name has type not_found and does not exist, so neither branch runs and creation
  // follows.
  if (status.type() == fs::file_type::symlink || (fs::exists(status) && status.type() != fs::file_type::directory)) {
    // Something that is not a folder of its own (a link to a folder elsewhere, a file): only
    // the name itself goes.
    fs::remove(play, ec);
  } else if (status.type() == fs::file_type::directory) {
    if (!emptyFolder(play, error)) return false;
    // The emptied folder is removed as well, so the one made below is new, with
    // create_directories' default permissions.
    fs::remove(play, ec);
  }
  ec.clear();
  fs::create_directories(play, ec);
  // Checked with symlink_status, so a link in its place counts as failure.
  if (ec || !fs::is_directory(fs::symlink_status(play, ec))) {
    setError(error, "cannot make the folder " + play.string());
    return false;
  }
  // True only when the folder is empty and the check itself raised no error.
  return fs::is_empty(play, ec) && !ec;
}

std::vector<std::string> learningCopyExceptions() { return {"student.log", "session_score.htm", ".log"}; }

bool copyTestFiles(const std::string& sourceFolder, const std::string& targetFolder,
                   const std::vector<std::string>& except, std::string* error) {
  std::error_code ec;
  std::vector<fs::path> files;
  // A listing error anywhere returns false before any file is copied.
  for (fs::directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden
    // symlink_status makes a link to a file count as not regular, so it is skipped.
    if (fs::symlink_status(it->path()).type() != fs::file_type::regular) continue;
    bool excepted = false;
    // Whole names compared in small letters: "Student.LOG" is left out by "student.log".
    for (const std::string& e : except) excepted = excepted || vb::lcase(name) == vb::lcase(e);
    if (!excepted) files.push_back(it->path());
  }
  if (ec) {
    setError(error, "cannot list the test folder " + sourceFolder + ": " + ec.message());
    return false;
  }
  // The first failed copy stops the loop; files copied before it stay in the target.
  for (const fs::path& file : files) {
    const std::string target = paths::withTrailingSeparator(targetFolder) + file.filename().string();
    // The play copy is rebuilt at every launch, so it is not flushed to the disk file by file.
    if (!paths::copyFileFresh(file.string(), target)) {
      setError(error, "cannot copy " + file.string() + " to " + target);
      return false;
    }
  }
  return true;
}

bool writeLearningHeader(const std::string& folder, const std::string& rulesScript, const LearningOptions& o,
                         std::string* error) {
  return rewriteHeader(
      folder,
      [&](TestHeader& h) {
        h.rulesMode = "1";
        h.rulesScript = rulesScript;
        h.timeLimit = "0";
        h.showAnswers = flag(o.cheat);
        h.allowBack = flag(o.enableBack);
        // Marking follows the back-button option; both come from enableBack.
        h.allowMarking = flag(o.enableBack);
        h.showScore = flag(o.showScore);
        h.shuffleQuestions = flag(o.shuffle);
        // Always turns on the correct and incorrect messages and feedback; WhenWrong only the
        // incorrect pair; Never neither.
        const bool always = o.answers == AnswerDisplay::Always;
        const bool wrong = o.answers != AnswerDisplay::Never;
        h.correctMessage = flag(always);
        h.correctFeedbackOption = flag(always);
        h.incorrectMessage = flag(wrong);
        h.incorrectFeedbackOption = flag(wrong);
      },
      error);
}

// One rule that keeps the questions tagged kFlashCardTag; unlike the learning rules, it ends with
// no empty line.
std::string flashCardRules() {
  return std::string("Rule") + kCrLf + "Match ScriptTag \"" + std::string(kFlashCardTag) + "\"" + kCrLf + "use all" + kCrLf;
}

bool writeFlashCardHeader(const std::string& folder, std::string* error) {
  return rewriteHeader(
      folder,
      [](TestHeader& h) {
        h.rulesMode = "1";
        h.rulesScript = flashCardRules();
      },
      error);
}

// Only the folder's own entries, names compared in small letters; removal errors are ignored.
void removeCertificationLogs(const std::string& testFolder) {
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(testFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = vb::lcase(it->path().filename().string());
    if (name == "student.log" || name == ".log" || name == "session_score.htm") doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) fs::remove(p, ec);
}

// The directive lines are encoded and searched for in the stored text, so the script is never
// decoded. "off" is tested first, so a script with both lines is Disabled; a script with neither,
// or an empty one, is All.
FlashCardUse flashCardUse(std::string_view storedScript) {
  if (storedScript.find(script::encodeScriptFile(kFlashCardsOff)) != std::string_view::npos)
    return FlashCardUse::Disabled;
  if (storedScript.find(script::encodeScriptFile(kFlashCardsTagged)) != std::string_view::npos)
    return FlashCardUse::TaggedOnly;
  return FlashCardUse::All;
}

std::string readStoredScript(const std::string& testFolder) {
  std::string text;
  const std::string path = TestData::fileIn(testFolder, std::string(script::kScriptFileName));
  // Reading is capped at kMaxTextFileBytes; any failure gives "", which flashCardUse treats as
  // All.
  if (!paths::readFile(path, text, paths::kMaxTextFileBytes)) return {};
  return text;
}

// Arguments are joined with single spaces and no quoting; the text is only shown in messages.
std::string LaunchCommand::display() const {
  std::string s = program;
  for (const std::string& a : arguments) s += " " + a;
  return s;
}

std::string programPath(Program program, const std::string& launcherFolder, const std::string& ownFolder) {
  // examrun is looked for in the launcher folder itself, flash under its "dep" folder.
  const std::string name = program == Program::Examrun ? "examrun" : "flash";
  const std::string inPackage = program == Program::Examrun
                                    ? paths::withTrailingSeparator(launcherFolder) + name
                                    : paths::withTrailingSeparator(launcherFolder) + "dep" + paths::kSeparator + name;
  // Only an existing entry that is not a folder is accepted.
  if (paths::exists(inPackage) && !paths::isDirectory(inPackage)) return inPackage;
  const std::string beside = paths::withTrailingSeparator(ownFolder) + name;
  // An empty OWN_FOLDER is skipped, since it would give a bare relative name.
  if (!ownFolder.empty() && paths::exists(beside) && !paths::isDirectory(beside)) return beside;
  return inPackage;
}

LaunchCommand launchCommand(Program program, const std::string& launcherFolder, const std::string& ownFolder,
                            const std::string& folder, const std::string& sourceFolder) {
  LaunchCommand c;
  c.program = programPath(program, launcherFolder, ownFolder);
  // The run folder is both the first argument and the working folder, each with a trailing
  // separator.
  c.arguments.push_back(paths::withTrailingSeparator(folder));
  if (!sourceFolder.empty()) {
    c.arguments.push_back("/source");
    c.arguments.push_back(paths::withTrailingSeparator(sourceFolder));
  }
  c.workingFolder = paths::withTrailingSeparator(folder);
  return c;
}

}  // namespace quiz::launcher
