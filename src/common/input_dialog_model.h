#pragma once
// What the input dialogs show and keep: which dialog a request kind opens and how its fields are
// filled, the comma-separated requests of the list and ordering dialogs, and the ordering state.
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

struct ListRequest {
  std::string prompt;               // item 0, trimmed, "&#044;" turned into a comma
  std::vector<std::string> items;   // items 1.., trimmed
};

// Splits a request (its trailing CR LF already removed). Only the prompt turns "&#044;" into a
// comma, unless itemsToo is set (the ordering dialog's captions do it as well).
ListRequest splitListRequest(std::string_view message, bool itemsToo = false);

// The ordering dialog has nine buttons; later items have none and are dropped.
inline constexpr size_t kOrderButtons = 9;

// The ordering dialog's state: which buttons were pressed in which order.
class OrderEntry {
 public:
  explicit OrderEntry(size_t buttons = kOrderButtons) : numbers_(buttons, 0) {}

  // Presses button i (0-based). false when there is no such button or it was pressed already.
  bool press(size_t i);
  // Clears the order, the counter and every number.
  void reset();

  // " 3 1 2" after pressing the third, first and second button.
  const std::string& orderText() const { return order_; }
  int counter() const { return counter_; }
  // The number shown beside button i (0 when not pressed).
  int numberOf(size_t i) const { return i < numbers_.size() ? numbers_[i] : 0; }
  bool pressed(size_t i) const { return numberOf(i) != 0; }

 private:
  std::vector<int> numbers_;
  std::string order_;
  int counter_ = 0;
};

// Which dialog a request opens and what it shows.
struct InputFilling {
  std::string dialog;               // "frmInput", "frmInputList", "frmInputDoc", "frmInputOrder", ...
  std::string title;                // "" leaves the dialog's own default
  std::string message;              // the message field
  std::vector<std::string> items;   // list items, or the ordering buttons' captions (at most nine)
};
// The filling for a kind ("" counts as "String") and the request as the input operation hands it
// over (a list's trailing CR LF already removed). The list and ordering dialogs keep their own
// titles; the document dialog shows its request as the title.
InputFilling inputFilling(std::string_view kind, const std::string& message, const std::string& title);

// The ordering dialog's title when no default dialog title is set.
inline constexpr const char* kOrderDialogTitle = "Place these items in order";

// The height of the ordering dialog in twips for a number of visible buttons after the first.
inline int orderDialogHeightTwips(int visibleAfterFirst) { return 2300 + 390 * visibleAfterFirst; }

}  // namespace quiz
