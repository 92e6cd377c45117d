#pragma once
// What a launch does to the files before a program starts: the play folder rebuilt from the
// installed test, the copy's header rewritten from the student's choices (learning mode) or for
// the cards tagged for flash cards, the certification run's old logs removed, and the command
// that starts the program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::launcher {

inline constexpr const char* kPlayFolder = "play";

// The answer display choice of the options panel.
enum class AnswerDisplay { Always, WhenWrong, Never };

// The options panel's settings (their defaults are the panel's initial state).
struct LearningOptions {
  bool shuffle = true;
  bool enableBack = true;
  bool cheat = true;
  bool showScore = true;
  AnswerDisplay answers = AnswerDisplay::WhenWrong;
  bool missedOnly = false;
};

// The categories panel's choice.
struct CategoryChoice {
  std::vector<std::string> use;  // "Use These Categories", in list order
  std::string perCategory = "ALL";
};

// The assembly rules script of a learning launch, and the category part of its summary.
struct LearningRules {
  std::string script;
  std::string categorySummary;
};
LearningRules learningRules(const CategoryChoice& categories, bool missedOnly);

// The settings part of the summary for the options.
std::string settingsSummary(const LearningOptions& options);
// The details text that the score history shows for a learning run.
std::string learningDetails(const LearningRules& rules, const LearningOptions& options);
inline constexpr const char* kCertificationDetails = "Standard Test (Default Authored Features)";

// Empties the play folder and makes it again. Nothing outside it is touched: links inside it are
// removed as links (their targets stay), a play folder that is itself a link is replaced by a
// real folder, read-only files and folders are made writable first. false when the folder could
// not be made empty and new.
bool clearPlayFolder(const std::string& playFolder, std::string* error = nullptr);

// Copies the plain files of the source folder (no hidden files, no sub-folders, no links) into
// the target folder, leaving out the names of EXCEPT (compared in small letters). false when the
// source cannot be listed or a file cannot be copied.
bool copyTestFiles(const std::string& sourceFolder, const std::string& targetFolder,
                   const std::vector<std::string>& except, std::string* error = nullptr);
// The result files of an earlier run that a learning copy leaves out.
std::vector<std::string> learningCopyExceptions();

// Rewrites the folder's test header for a learning run: the rules script, rules mode on, no time
// limit, then the options. false when the header cannot be read or written (or the script does
// not fit its field).
bool writeLearningHeader(const std::string& folder, const std::string& rulesScript, const LearningOptions& options,
                         std::string* error = nullptr);
// Rewrites the folder's test header for the cards tagged for flash cards.
bool writeFlashCardHeader(const std::string& folder, std::string* error = nullptr);
// The rules script that keeps only the questions tagged for flash cards.
std::string flashCardRules();

// Before a certification run: the test folder's student.log, .log and session_score.htm removed,
// so that the run's own log is the only one found afterwards.
void removeCertificationLogs(const std::string& testFolder);

// What the test's script says about flash cards (its stored form compared with the two directive
// lines, exact case).
enum class FlashCardUse { All, Disabled, TaggedOnly };
FlashCardUse flashCardUse(std::string_view storedScript);
// The test folder's script file read as stored ("" when missing or unreadable).
std::string readStoredScript(const std::string& testFolder);
// The two directive lines, as a script author writes them.
inline constexpr std::string_view kFlashCardsOff = "flashcards.mode off";
inline constexpr std::string_view kFlashCardsTagged = "flashcards.mode tagged";
inline constexpr std::string_view kFlashCardTag = "<FLASHCARD COMPATIBLE>";

// A program to start: the program, its arguments (never through a shell) and the folder it works
// in; display is the command line as the messages show it.
struct LaunchCommand {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingFolder;
  std::string display() const;
};

enum class Program { Examrun, Flash };
// The program's file: PROGRAM in the launcher folder (examrun) or its dep folder (flash); when it
// is not there, the one installed beside the launcher's own binary (OWN_FOLDER); when neither
// exists, the first (so that the start fails with the platform's reason).
std::string programPath(Program program, const std::string& launcherFolder, const std::string& ownFolder);

// The command of a run on FOLDER, with the missed-only source folder when not empty.
LaunchCommand launchCommand(Program program, const std::string& launcherFolder, const std::string& ownFolder,
                            const std::string& folder, const std::string& sourceFolder = {});

}  // namespace quiz::launcher
