/*
 * Runs the prompts shared by windows and scripts, writing their results into PromptValues.
 * runInputOperation shows the dialog through Prompts and checks each answer with checkInput. After
 * each refusal it shows an information box with showInformation, which also records the last
 * message, and asks again. It stops only on an accepted answer or a closed dialog.
 */
#include "common/input_operation.h"

#include "common/vbtext.h"

namespace quiz {

namespace {
constexpr const char* kInvalidEntry = "Invalid Entry";
constexpr const char* kInvalidSelection = "Invalid Selection";
constexpr const char* kNothingEntered = "Nothing was entered. Please try again.";
constexpr const char* kNothingSelected = "Nothing was selected. Please try again.";
constexpr const char* kNothingMoved = "Nothing was moved. Please try again.";
constexpr const char* kNotNumeric = "Please enter a numeric value.";

bool isListLike(std::string_view kind) {
  return kind == "List" || kind == "HotSpot" || kind == "DragAndDrop" || kind == "Order";
}
}  // namespace

bool isInputKind(std::string_view kind) {
  return kind.empty() || kind == "String" || kind == "Integer" || kind == "Doc" || isListLike(kind);
}

std::optional<InputRefusal> checkInput(std::string_view kind, std::string_view answer) {
  if (!isInputKind(kind)) return std::nullopt;
  if (kind.empty() || kind == "String" || kind == "Doc") {
    if (answer.empty()) return InputRefusal{kNothingEntered, kInvalidEntry};
    return std::nullopt;
  }
  if (kind == "Integer") {
    if (answer.empty()) return InputRefusal{kNothingEntered, kInvalidEntry};
    // An answer whose vb::val is 0 is accepted only when it is exactly "0"; any other answer is
    // refused as not numeric.
    if (answer == "0" || vb::val(answer) != 0) return std::nullopt;
    return InputRefusal{kNotNumeric, kInvalidEntry};
  }
  // The list-like kinds refuse only an empty answer.
  if (!answer.empty()) return std::nullopt;
  if (kind == "DragAndDrop") return InputRefusal{kNothingMoved, kInvalidSelection};
  return InputRefusal{kNothingSelected, kInvalidSelection};
}

std::string listRequestText(std::string_view kind, std::string_view message) {
  std::string text(message);
  // Only a trailing CR LF is removed; a lone LF or CR stays.
  if (isListLike(kind) && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
    text.resize(text.size() - 2);
  return text;
}

void showInformation(Prompts& prompts, PromptValues& values, const std::string& message, const std::string& title) {
  values.lastMessage = message;
  prompts.information(message, title);
}

std::string askYesNo(Prompts& prompts, PromptValues& values, const std::string& message, const std::string& title) {
  values.yesNoAnswer = prompts.yesNo(message, title) ? "YES" : "NO";
  std::string answer = values.yesNoAnswer;
  // The reset leaves "NO" for whatever reads the shared answer next.
  values.yesNoAnswer = "NO";
  return answer;
}

const std::string& runInputOperation(Prompts& prompts, PromptValues& values, const std::string& kind,
                                     const std::string& message, const std::string& title,
                                     const std::string& previous) {
  // An unknown kind returns the earlier result unchanged.
  if (!isInputKind(kind)) return values.inputResult;
  const std::string request = listRequestText(kind, message);
  while (true) {
    // An empty kind is shown as the "String" dialog.
    std::optional<std::string> shown = prompts.inputDialog(kind.empty() ? "String" : kind, request, title, previous);
    // Closed without an answer, or nothing could be shown: asking again would never end.
    if (!shown) {
      values.inputResult.clear();
      return values.inputResult;
    }
    std::string answer = std::move(*shown);
    if (kind == "Order") {
      // The ordering dialog hands its order text over through the yes/no carrier.
      values.yesNoAnswer = answer;
      answer = values.yesNoAnswer;
      // The carrier is left empty here, not "NO".
      values.yesNoAnswer.clear();
    }
    values.inputResult = answer;
    const auto refusal = checkInput(kind, values.inputResult);
    if (!refusal) return values.inputResult;
    // The refusal is recorded as the last message before the loop asks again.
    showInformation(prompts, values, refusal->message, refusal->title);
  }
}

}  // namespace quiz
