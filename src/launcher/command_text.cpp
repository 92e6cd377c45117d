/*
 * Turns a launcher command text into ordered pieces and resolves an Open piece's target.
 * parseCommandText replaces the dep-folder token, splits on "|", trims each piece, and classifies
 * it either as a command word through commandWord or as an Open target. openTarget then tells an
 * address from a path.
 */
#include "launcher/command_text.h"

#include "common/paths.h"
#include "common/vbtext.h"

namespace quiz::launcher {

Command commandWord(std::string_view piece) {
  static constexpr struct {
    std::string_view word;
    Command command;
  } kWords[] = {
      {"<CLOSE>", Command::Close},
      {"<OPTIONS>", Command::Options},
      {"<CATEGORIES>", Command::Categories},
      {"<VIEW SCORE>", Command::ViewScore},
      {"<DELETE SCORE>", Command::DeleteScore},
      {"<ABOUT>", Command::About},
      {"<LAUNCH LEARNING MODE>", Command::LaunchLearning},
      {"<LAUNCH CERTIFICATION MODE>", Command::LaunchCertification},
      {"<LAUNCH FLASHCARD MODE>", Command::LaunchFlashCards},
  };
  // The comparison is exact after upper-casing: "<close>" matches, but "< CLOSE >" (inner spaces)
  // gives None.
  const std::string upper = vb::ucase(piece);
  for (const auto& w : kWords)
    if (upper == w.word) return w.command;
  return Command::None;
}

std::vector<CommandPiece> parseCommandText(std::string_view text, std::string_view depFolder) {
  // The token includes its backslash, so "%DEPFOLDER%" without a following "\" stays as written.
  const std::string expanded = vb::replaceAll(text, "%DEPFOLDER%\\", depFolder);
  std::vector<CommandPiece> pieces;
  for (const std::string& raw : vb::split(expanded, "|")) {
    const std::string piece = vb::trim(raw);
    if (piece.empty()) continue;
    // Any piece starting with "<" counts as a command word, even an unknown one, which then
    // becomes None.
    if (piece.front() == '<')
      pieces.push_back({commandWord(piece), {}});
    else
      pieces.push_back({Command::Open, piece});
  }
  return pieces;
}

std::string openTarget(std::string_view target, const std::string& launcherFolder) {
  // A scheme of two letters or more ("http:", "mailto:"); one letter is a drive ("c:\...").
  const size_t colon = target.find(':');
  bool address = vb::startsWithIgnoreCase(target, "www.");
  // The first character must be a letter, and later ones may be letters, digits, "+", "-" or ".";
  // for example "mailto:" passes, "c:\x" (colon at 1) does not, and "a_b:" fails on the
  // underscore.
  if (colon != std::string_view::npos && colon >= 2) {
    address = true;
    for (size_t i = 0; i < colon; ++i) {
      const char c = target[i];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                        c == '-' || c == '.'))))
        address = false;
    }
  }
  if (address) return vb::startsWithIgnoreCase(target, "www.") ? "http://" + std::string(target) : std::string(target);
  return paths::resolveIn(launcherFolder, target);
}

}  // namespace quiz::launcher
