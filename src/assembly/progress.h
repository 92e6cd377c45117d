#pragma once
// How the assembly reports its progress: the preparation window shows the message in its message
// line and the bar values in its progress bar (minimum 1).
#include <string>

namespace quiz::assembly {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // A new message for the message line ("Formatting Questions ...", "Making Test:  40% done", ...).
  virtual void message(const std::string& text) = 0;
  // The bar's value and maximum. The maximum can be below the minimum of 1 when a step has
  // nothing to do (an empty pool); a window holds such values to its range.
  virtual void bar(int value, int maximum) = 0;
};

// For callers that show nothing (tools, benchmarks).
class NoProgress : public ProgressSink {
 public:
  void message(const std::string&) override {}
  void bar(int, int) override {}
};

}  // namespace quiz::assembly
