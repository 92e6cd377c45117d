#pragma once
// Command texts of the launcher window: every clickable element carries one (its tag, else its
// caption). "%DEPFOLDER%\" stands for the launcher's dep folder; "|" separates commands that run
// in order; a piece in angle brackets is a command word (any case), anything else a document or
// address for the default handler.
#include <string>
#include <string_view>
#include <vector>

namespace quiz::launcher {

enum class Command {
  Open,  // a document or address
  Close,
  Options,
  Categories,
  ViewScore,
  DeleteScore,
  About,
  LaunchLearning,
  LaunchCertification,
  LaunchFlashCards,
  None,  // any other word in angle brackets
};

struct CommandPiece {
  Command command = Command::None;
  std::string target;  // Open: the document or address as written after the folder replacement
};

// The pieces of a command text in order (empty pieces are left out). DEP_FOLDER is the text
// that replaces "%DEPFOLDER%\" (the launcher folder's dep folder with its trailing separator).
std::vector<CommandPiece> parseCommandText(std::string_view text, std::string_view depFolder);

// The command word of a trimmed piece starting with "<" (compared in capitals).
Command commandWord(std::string_view piece);

// The native path (or unchanged address) that the default handler is given for an Open target:
// addresses ("scheme:..." or "www.") stay as written; paths are Windows-style data paths, made
// native and, when relative, taken inside the launcher folder.
std::string openTarget(std::string_view target, const std::string& launcherFolder);

}  // namespace quiz::launcher
