#pragma once
// The script's numbered variables (%V1%.. numbers, %S1%.. texts), the names declared with `dim`
// and the numbered-variable limit that assignments and substitution respect.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::script {

inline constexpr int kPlainVariables = 9;    // %V1%..%V9%, %S1%..%S9%
inline constexpr int kDeclaredSlots = 90;    // per table; name k stands for variable k + 9
inline constexpr int kMaxVariables = kPlainVariables + kDeclaredSlots;

class Variables {
 public:
  // Numbered variables 1..99; other numbers read as 0 / "" and are not written.
  double number(int i) const { return valid(i) ? numbers_[i] : 0; }
  void setNumber(int i, double value) {
    if (valid(i)) numbers_[i] = value;
  }
  const std::string& text(int i) const { return valid(i) ? texts_[i] : empty_; }
  void setText(int i, std::string value) {
    if (!valid(i)) return;
    noteForm(i, value);
    texts_[i] = std::move(value);
  }
  // The same, copying into the variable's own storage (value must not be a view of it).
  void assignText(int i, std::string_view value) {
    if (!valid(i)) return;
    noteForm(i, value);
    texts_[i].assign(value);
  }
  // Whether a text could be one of the file forms that assignments resolve (by its first character).
  static bool startsLikeFileForm(std::string_view value) {
    return !value.empty() && std::string_view("fF\\[\"").find(value[0]) != std::string_view::npos;
  }
  // Whether text i could be one of those file forms.
  bool mayBeFileForm(int i) const { return valid(i) && fileForm_[i]; }
  bool anyFileForm() const { return fileForms_ > 0; }

  // The highest number that assignments and substitution consider (held to 0..99).
  int limit() const { return limit_; }
  void setLimit(int limit);

  // `dim`: a name beginning with "$" takes the next string slot, with "#" the next numeric slot;
  // other names are ignored. Returns false when the name's table is full (the name is dropped).
  // Either way declarations are on from now and the limit becomes 9 + the slots in use.
  bool declare(std::string_view name);
  bool hasDeclarations() const { return declared_; }
  const std::vector<std::string>& stringNames() const { return stringNames_; }
  const std::vector<std::string>& numericNames() const { return numericNames_; }

  // Every declared name in the text (exact case, wherever it stands) replaced by its numbered
  // variable; at a position the slots are tried in order, the string name of a slot before its
  // numeric name, so an earlier name that begins a later one hides it.
  std::string replaceDeclaredNames(std::string_view text) const;

  // Changes whenever a declaration or the limit changes, so cached readings of a line can tell
  // when they are stale.
  uint32_t generation() const { return generation_; }

 private:
  static bool valid(int i) { return i >= 1 && i <= kMaxVariables; }
  void noteForm(int i, std::string_view value) {
    const bool form = startsLikeFileForm(value);
    fileForms_ += static_cast<int>(form) - static_cast<int>(fileForm_[i]);
    fileForm_[i] = form;
  }
  std::array<double, kMaxVariables + 1> numbers_{};
  std::array<std::string, kMaxVariables + 1> texts_{};
  std::array<bool, kMaxVariables + 1> fileForm_{};
  int fileForms_ = 0;
  std::vector<std::string> stringNames_, numericNames_;
  int limit_ = kPlainVariables;
  bool declared_ = false;
  uint32_t generation_ = 0;
  static inline const std::string empty_;
};

}  // namespace quiz::script
