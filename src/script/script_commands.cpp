/*
 * Carries out a script's core command statements: sounds, started programs and documents, waits,
 * and copying, appending, saving, creating, clearing and deleting files. runCoreCommand builds a
 * Commands for one statement, whose run dispatches on the CommandKind and, for the dotted
 * families, on the keyword the lower-cased statement starts with; false means nothing was handled.
 * Paths and texts go through the engine's substitution and test folder, files through the host,
 * and failures show as information prompts.
 */
#include "script/script_commands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/vbtext.h"
#include "script/command_text.h"
#include "script/script_engine.h"
#include "script/script_loader.h"
#include "script/vocabulary.h"

namespace quiz::script {

namespace {

using command_text::asWritten;
using command_text::hasDriveRoot;
using command_text::kLineBreak;
using command_text::restAfter;
using command_text::starts;

enum class Dot { PlaySound, RunFile, CliCommand, RunAndWait, Delay };
// Each keyword ends with its blank; the rest of the statement is taken after as many characters as
// the keyword has.
constexpr command_text::Keyword<Dot> kDotCommands[] = {
    {"command.playsound ", Dot::PlaySound},   {"command.runfile ", Dot::RunFile}, {"command.clicommand ", Dot::CliCommand},
    {"command.runandwait ", Dot::RunAndWait}, {"command.delay ", Dot::Delay},
};

enum class FileOp { Copy, Append, MakeDir, Clear, Make, Delete };
constexpr command_text::Keyword<FileOp> kFileCommands[] = {
    {"file.copyfile ", FileOp::Copy},   {"file.appendfile ", FileOp::Append}, {"file.makedir ", FileOp::MakeDir},
    {"file.clearfile ", FileOp::Clear}, {"file.makefile ", FileOp::Make},     {"file.deletefile ", FileOp::Delete},
};

// Holds references to the engine, its host and the clock; built for one statement, it keeps
// nothing between calls.
class Commands {
 public:
  Commands(ScriptEngine& engine, const CommandClock& clock)
      : engine_(engine), host_(engine.host()), clock_(clock) {}

  bool run(CommandKind kind, const std::string& text);

 private:
  // --- paths ---------------------------------------------------------------------------------
  std::string inTestFolder(std::string_view dataPath) const {
    return command_text::inTestFolder(engine_.testFolder(), dataPath);
  }
  std::string relative(std::string_view dataPath) const {
    return command_text::relativeToTestFolder(engine_.testFolder(), dataPath);
  }

  std::string evaluate(std::string_view text) { return engine_.evaluateText(text); }

  // --- files ---------------------------------------------------------------------------------
  void fileError(const std::string& message, const std::string& nativePath) {
    // The path is converted from UTF-8 to code page 1252 and shown two line breaks below the
    // message.
    host_.prompts().information(message + kLineBreak + kLineBreak + cp1252::fromUtf8(nativePath), kFileErrorTitle);
  }
  // Opening a file for output: created empty when absent, kept when present.
  bool createFile(const std::string& native) {
    // An empty path or a folder fails; an existing file is left as it is, content included.
    if (native.empty() || paths::isDirectory(native)) return false;
    if (host_.exists(native)) return true;
    return host_.writeFile(native, "");
  }
  bool readLines(const std::string& native, std::string& text) {
    if (native.empty() || paths::isDirectory(native)) return false;
    std::string content;
    // Reads at most paths::kMaxTextFileBytes; line breaks are normalized before the text is
    // substituted or copied.
    if (!host_.readFile(native, content, paths::kMaxTextFileBytes)) return false;
    text = normalizeLineBreaks(content);
    return true;
  }
  bool writeText(const std::string& native, const std::string& text) {
    // createFile rejects an empty path or a folder before the write; a line break follows the
    // text.
    return createFile(native) && host_.writeFile(native, text + kLineBreak);
  }

  void fileCommand(const std::string& text);
  void copyFile(const std::string& rest);
  void appendFile(const std::string& rest);
  void makeDir(const std::string& rest);
  void save(const std::string& rest, bool fromText);

  // --- programs and waiting --------------------------------------------------------------------
  void startLine(const std::string& unsubstituted, bool wait);
  void waitSeconds(double seconds);
  std::string folderOfCommand(const std::string& line) const;

  ScriptEngine& engine_;
  ScriptHost& host_;
  const CommandClock& clock_;
};

bool Commands::run(CommandKind kind, const std::string& text) {
  const std::string low = vb::lcase(text);
  switch (kind) {
    case CommandKind::File: fileCommand(text); return true;
    case CommandKind::Save: save(restAfter(text, 5), false); return true;
    case CommandKind::VSave: save(restAfter(text, 6), true); return true;
    case CommandKind::Play: {
      const std::string rest = restAfter(text, 5);
      const std::string native = inTestFolder(rest);
      // The file name is not substituted here; a blank, missing or folder name plays nothing and
      // shows no error.
      if (!vb::trim(rest).empty() && paths::exists(native) && !paths::isDirectory(native)) host_.platform().playSound(native);
      return true;
    }
    case CommandKind::Shell: {
      const std::string rest = evaluate(restAfter(text, 6));
      // Unlike the sound line above, this rest is substituted before use.
      if (!vb::trim(rest).empty()) host_.platform().openDocument(inTestFolder(rest));
      return true;
    }
    case CommandKind::CommandLine: startLine(restAfter(text, 8), false); return true;
    case CommandKind::RunWait: startLine(restAfter(text, 8), true); return true;
    // Clamped to 1..60 seconds: "0" waits 1 second, "90" waits 60; the Delay form below has no
    // clamp.
    case CommandKind::Pause: waitSeconds(std::clamp(vb::val(restAfter(text, 6)), 1.0, 60.0)); return true;
    case CommandKind::CommandDot: {
      const auto* k = command_text::findKeyword(low, kDotCommands);
      // A dotted statement with no known keyword stays unhandled, so run returns false.
      if (!k) return false;
      const std::string rest = restAfter(text, k->text.size());
      switch (k->what) {
        case Dot::PlaySound: {
          const std::string evaluated = evaluate(rest);
          const std::string native = relative(evaluated);
          if (!vb::trim(evaluated).empty() && paths::exists(native) && !paths::isDirectory(native))
            host_.platform().playSound(native);
          break;
        }
        case Dot::RunFile: {
          const std::string evaluated = evaluate(rest);
          if (!vb::trim(evaluated).empty())
            host_.platform().openDocument(hasDriveRoot(text) ? asWritten(evaluated) : inTestFolder(evaluated));
          break;
        }
        case Dot::CliCommand: startLine(rest, false); break;
        case Dot::RunAndWait: startLine(rest, true); break;
        case Dot::Delay: waitSeconds(vb::val(evaluate(rest))); break;
      }
      return true;
    }
    default: return false;
  }
}

// ---- the file. family --------------------------------------------------------------------------

void Commands::fileCommand(const std::string& text) {
  const auto* k = command_text::findKeyword(vb::lcase(text), kFileCommands);
  if (!k) return;
  const std::string rest = restAfter(text, k->text.size());
  switch (k->what) {
    case FileOp::Copy: return copyFile(rest);
    case FileOp::Append: return appendFile(rest);
    case FileOp::MakeDir: return makeDir(rest);
    case FileOp::Clear:
    case FileOp::Make:
    case FileOp::Delete: break;
  }
  // Make, Clear and Delete share one path: the file is created first if absent, so deleting a
  // missing file succeeds; Clear removes and recreates it, which empties it, since createFile
  // keeps an existing file's content.
  const bool clear = k->what == FileOp::Clear, remove = k->what == FileOp::Delete;
  const std::string native = relative(evaluate(vb::trim(rest)));
  bool ok = createFile(native);
  if (ok && (clear || remove)) ok = paths::removeFile(native);
  if (ok && clear) ok = createFile(native);
  // The message says create for Make and Clear, delete for Delete.
  if (!ok) fileError(remove ? "Unable to delete file: " : "Unable to create file: ", native);
}

void Commands::copyFile(const std::string& rest) {
  const std::vector<std::string> parts = vb::split(vb::trim(rest), ",");
  // Fewer than two comma-separated parts is reported with an empty path.
  if (parts.size() < 2) return fileError("Unable to save file: ", "");
  const std::string dst = relative(evaluate(vb::trim(parts[1])));
  const std::string src = relative(evaluate(vb::trim(parts[0])));
  // Example: "a.txt, b.txt" copies a.txt to b.txt substituted; a third part "NOPARSE" in any
  // letter case copies it unchanged.
  const bool raw = parts.size() > 2 && vb::lcase(vb::trim(parts[2])) == "noparse";
  std::string text;
  if (!readLines(src, text) || !writeText(dst, raw ? text : evaluate(text))) fileError("Unable to save file: ", dst);
}

void Commands::appendFile(const std::string& rest) {
  const std::vector<std::string> parts = vb::split(vb::trim(rest), ",");
  const std::string path = relative(evaluate(vb::trim(parts.empty() ? std::string() : parts[0])));
  if (parts.size() < 2) return fileError("Unable to Append to file: ", path);
  // Only the exact lower-case word marks raw text here.
  const bool raw = parts.size() > 2 && vb::trim(parts[2]) == "noparse";
  const std::string line = raw ? vb::trim(parts[1]) : evaluate(vb::trim(parts[1]));
  std::string existing;
  // createFile comes first so a new file reads as empty; the whole content is written back with
  // the new line at its end.
  const bool ok = createFile(path) && host_.readFile(path, existing, paths::kMaxTextFileBytes) &&
                  host_.writeFile(path, existing + line + kLineBreak);
  if (!ok) fileError("Unable to Append to file: ", path);
}

void Commands::makeDir(const std::string& rest) {
  const std::string dataPath = evaluate(vb::trim(rest));
  // Taken as written, not inside the test folder; create_directory gives false for a folder
  // already there, hence the second test.
  const std::string native = asWritten(dataPath);
  std::error_code ec;
  // A folder that is there already is what the statement asks for.
  const bool ok = !vb::trim(dataPath).empty() &&
                  (std::filesystem::create_directory(native, ec) || paths::isDirectory(native));
  if (!ok) fileError("Unable to create folder: ", native);
}

void Commands::save(const std::string& rest, bool fromText) {
  const std::vector<std::string> parts = vb::split(vb::trim(rest), ",");
  if (parts.size() < 2) return fileError("Unable to save file: ", "");
  const std::string first = evaluate(vb::trim(parts[0]));
  const std::string dstData = evaluate(vb::trim(parts[1]));
  // A destination with ":\" after its first character is taken as written, e.g. "C:\out.txt";
  // "out.txt" goes into the test folder.
  const std::string dst = dstData.size() >= 3 && dstData.compare(1, 2, ":\\") == 0 ? asWritten(dstData) : inTestFolder(dstData);
  std::string text = first;
  // For VSave the substituted first part is the text itself; for Save it names a test-folder file
  // whose content is read and substituted.
  if (!fromText) {
    if (!readLines(inTestFolder(first), text)) return fileError("Unable to save file: ", dst);
    text = evaluate(text);
  }
  if (!writeText(dst, text)) fileError("Unable to save file: ", dst);
}

// ---- programs ------------------------------------------------------------------------------------

// The folder of a command line's program: its path up to the last backslash; the test folder when
// it has none. A relative folder is taken inside the test folder.
std::string Commands::folderOfCommand(const std::string& line) const {
  const std::string trimmed = vb::trim(line);
  std::string program;
  // A quoted program runs to the closing quote and may hold blanks; an unquoted one ends at the
  // first blank. Example: "C:\Tools\run.exe" -a gives "C:\Tools\"; notepad x.txt has no backslash
  // and gives the test folder.
  if (!trimmed.empty() && trimmed[0] == '"') {
    const size_t close = trimmed.find('"', 1);
    program = trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    program = trimmed.substr(0, trimmed.find(' '));
  }
  const size_t slash = program.rfind('\\');
  if (slash == std::string::npos) return engine_.testFolder();
  return relative(program.substr(0, slash + 1));
}

// The working folder of a started program, given back to what it was afterwards.
class WorkingFolder {
 public:
  // The current path is process-wide; it is changed only when it could be read and the folder
  // exists, and the destructor restores it only in that case.
  explicit WorkingFolder(const std::string& folder) {
    std::error_code ec;
    previous_ = std::filesystem::current_path(ec);
    if (!ec && !folder.empty() && paths::isDirectory(folder)) {
      std::filesystem::current_path(folder, ec);
      changed_ = !ec;
    }
  }
  ~WorkingFolder() {
    std::error_code ec;
    if (changed_) std::filesystem::current_path(previous_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
  bool changed_ = false;
};

void Commands::startLine(const std::string& unsubstituted, bool wait) {
  // runwait takes its folder from the line as written, command from the substituted line.
  const std::string line = evaluate(unsubstituted);
  std::string folder = folderOfCommand(wait ? unsubstituted : line);
  if (!paths::isDirectory(folder)) folder = engine_.testFolder();  // a folder that is not there
  bool started = false;
  if (!vb::trim(line).empty()) {
    WorkingFolder in(folder);
    // The WorkingFolder lives only for this block, so the previous folder is back as soon as
    // startProgram returns, waiting or not.
    started = host_.platform().startProgram(vb::trim(line), wait);
  }
  // Only a waiting start reports failure; a blank line counts as not started, so a blank waiting
  // line shows the prompt too.
  if (!started && wait)
    host_.prompts().information(std::string("Error starting program ") + line + kLineBreak +
                                    "The program could not be found or could not be started.",
                                "");
}

// ---- waiting -------------------------------------------------------------------------------------

void Commands::waitSeconds(double seconds) {
  // The clock's now and sleep are handed on, so the wait runs on whichever clock runCoreCommand
  // was given.
  command_text::waitWhileEventsFlow(host_.platform(), seconds, clock_.now, clock_.sleep);
}

}  // namespace

CommandClock systemCommandClock() {
  // Milliseconds since the steady clock's epoch: monotonic, so only differences between readings
  // mean anything.
  return {[] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
          },
          [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }};
}

bool runCoreCommand(ScriptEngine& engine, CommandKind kind, std::string& statement, const CommandClock& clock) {
  // A fresh Commands per statement; the result tells whether the kind was one handled here.
  return Commands(engine, clock).run(kind, statement);
}

void coreCommandKeywords(std::vector<std::string>& out) {
  for (const auto& k : kDotCommands) out.emplace_back(k.text);
  for (const auto& k : kFileCommands) out.emplace_back(k.text);
}

}  // namespace quiz::script
