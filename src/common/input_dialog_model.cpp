/*
 * Chooses the dialog and its fields for each input request kind, splits the comma-separated list
 * and ordering requests, and tracks which ordering buttons were pressed and in what order.
 */
#include "common/input_dialog_model.h"

#include "common/vbtext.h"

namespace quiz {

ListRequest splitListRequest(std::string_view message, bool itemsToo) {
  ListRequest request;
  // The split comes before the "&#044;" replacement, so an escaped comma never splits: "Pick&#044;
  // one, Red" gives prompt "Pick, one" and the item "Red".
  const std::vector<std::string> parts = vb::split(message, ",");
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string part = vb::trim(parts[i]);
    if (i == 0 || itemsToo) part = vb::replaceAll(part, "&#044;", ",");
    if (i == 0)
      request.prompt = std::move(part);
    else
      request.items.push_back(std::move(part));
  }
  return request;
}

InputFilling inputFilling(std::string_view kind, const std::string& message, const std::string& title) {
  InputFilling f;
  if (kind.empty() || kind == "String" || kind == "Integer") {
    f.dialog = "frmInput";
    f.title = title;
    f.message = message;
  } else if (kind == "Doc") {
    f.dialog = "frmInputDoc";
    f.title = message;
  } else if (kind == "List" || kind == "Order") {
    ListRequest request = splitListRequest(message, kind == "Order");
    f.dialog = kind == "List" ? "frmInputList" : "frmInputOrder";
    f.message = std::move(request.prompt);
    f.items = std::move(request.items);
    // An ordering request with twelve items keeps only the first nine.
    if (kind == "Order" && f.items.size() > kOrderButtons) f.items.resize(kOrderButtons);
  } else if (kind == "HotSpot") {
    f.dialog = "frmHotSpot";
  } else if (kind == "DragAndDrop") {
    f.dialog = "frmDragAndDrop";
  }
  // An unknown kind comes back with an empty dialog name.
  return f;
}

bool OrderEntry::press(size_t i) {
  if (i >= numbers_.size() || numbers_[i] != 0) return false;
  // Pressing buttons 3, 1, 2 gives them the numbers 1, 2, 3.
  numbers_[i] = ++counter_;
  order_ += " " + std::to_string(i + 1);
  return true;
}

void OrderEntry::reset() {
  for (int& n : numbers_) n = 0;
  order_.clear();
  counter_ = 0;
}

}  // namespace quiz
