#pragma once
// The shared prompt operations every window and the script use: the information box, the yes/no
// prompt and the validated input operation with its retry rules. The dialogs themselves are behind
// the Prompts interface; these functions keep the shared values and decide when to ask again.
#include <optional>
#include <string>
#include <string_view>

#include "common/host.h"

namespace quiz {

// The values the dialogs leave behind for the script (input result, yes/no answer, last message).
struct PromptValues {
  std::string inputResult;
  std::string yesNoAnswer = "NO";
  std::string lastMessage;
};

// Why an answer of an input kind is refused: the information box to show before asking again.
struct InputRefusal {
  std::string message;
  std::string title;
  bool operator==(const InputRefusal&) const = default;
};

// Whether the input operation knows a request kind ("", "String", "Integer", "List", "HotSpot",
// "DragAndDrop", "Doc", "Order"; compared exactly). Other kinds show nothing.
bool isInputKind(std::string_view kind);

// The refusal for an answer of a kind, or nullopt when the answer is accepted.
std::optional<InputRefusal> checkInput(std::string_view kind, std::string_view answer);

// The message of a list-like request ("List", "HotSpot", "DragAndDrop", "Order") with a trailing
// CR LF removed.
std::string listRequestText(std::string_view kind, std::string_view message);

// The information box: shows it and remembers the message as the last message.
void showInformation(Prompts& prompts, PromptValues& values, const std::string& message, const std::string& title);

// The yes/no prompt: "YES" or "NO". The shared yes/no answer is read and reset to "NO".
std::string askYesNo(Prompts& prompts, PromptValues& values, const std::string& message, const std::string& title);

// The input operation: shows the dialog of the kind until its answer is acceptable (each refusal
// in an information box in between) and stores it as the input result. When the student closes
// the dialog without answering, or it cannot be shown, the operation ends at once with an empty
// input result. An unknown kind shows nothing and leaves the input result as it was. `previous` is the earlier answer the image
// entries show again. Returns the input result.
const std::string& runInputOperation(Prompts& prompts, PromptValues& values, const std::string& kind,
                                     const std::string& message, const std::string& title,
                                     const std::string& previous = {});

}  // namespace quiz
