/*
 * Keeps one process-wide state of atomics that proceed updates on each reported file operation.
 * setFaultPlan installs a plan and zeroes the counts, and clearFaults disables failures while the
 * counts go on. With failAt 3 and andLater false, the first two counted operations pass, the third
 * fails and the fourth passes again. With andLater true, the third and every later one fail.
 */
#include "common/io_faults.h"

#include <array>
#include <atomic>

namespace quiz::io {

namespace {

struct State {
  std::array<std::atomic<long long>, kOpKinds> counts{};
  std::atomic<long long> counted{0};
  std::atomic<unsigned> kinds{0};
  std::atomic<long long> failAt{0};
  std::atomic<bool> andLater{false};
  std::atomic<int> error{EIO};
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void setFaultPlan(const FaultPlan& plan) {
  State& s = state();
  // With kinds zero, proceed counts nothing toward the plan while the other fields change; kinds
  // is set last.
  s.kinds = 0;  // nothing is counted toward the plan while it changes
  for (auto& c : s.counts) c = 0;
  s.counted = 0;
  s.failAt = plan.failAt;
  s.andLater = plan.andLater;
  s.error = plan.error;
  s.kinds = plan.kinds;
}

void clearFaults() {
  State& s = state();
  s.kinds = 0;
  s.failAt = 0;
}

long long count(Op op) { return state().counts[static_cast<size_t>(op)].load(); }

long long counted() { return state().counted.load(); }

bool proceed(Op op) {
  State& s = state();
  // The per-kind count grows even when no plan is set.
  s.counts[static_cast<size_t>(op)].fetch_add(1, std::memory_order_relaxed);
  if ((s.kinds.load(std::memory_order_relaxed) & bit(op)) == 0) return true;
  const long long n = s.counted.fetch_add(1) + 1;
  const long long at = s.failAt.load();
  if (at <= 0 || n < at || (n > at && !s.andLater.load())) return true;
  errno = s.error.load();
  return false;
}

}  // namespace quiz::io
