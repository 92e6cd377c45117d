#pragma once
// The open windows of the program as the script's property statements reach them: a window by its
// own name among the program's windows, a control by its name inside it (names compared without
// regard to case; a control array is one name with an "index" property on each element).
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "script/property_statements.h"

class QObject;
class QWidget;

namespace quiz::ui {

// The open window of that name: a shown one before a hidden one; nullptr when none is open.
QWidget* findOpenWindow(const QString& objectName);

// The control of a window: element index of an array (-1: not indexed), or the error a script gets.
std::variant<QObject*, script::PropertyError> findControl(QWidget& window, const std::string& name, int index);

class QtPropertyWindows : public script::PropertyWindows {
 public:
  // Makes a window that the program keeps for its whole run but has not made yet, given its object
  // name (null when no such window is kept): a statement that names it makes it, hidden, and then
  // reaches it, and the window keeps what the statement did for its later showings.
  using WindowMaker = std::function<QWidget*(const QString& objectName)>;
  void setWindowMaker(WindowMaker maker) { maker_ = std::move(maker); }

  std::optional<script::PropertyError> set(const script::PropertyTarget& target, const std::string& value) override;
  std::optional<script::PropertyError> get(const script::PropertyTarget& target, std::string& value) override;
  std::optional<script::PropertyError> call(const script::PropertyTarget& target,
                                            const std::vector<std::string>& arguments) override;

 private:
  std::variant<QObject*, script::PropertyError> resolve(const script::PropertyTarget& target) const;

  WindowMaker maker_;
};

}  // namespace quiz::ui
