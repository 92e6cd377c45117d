#pragma once
// A seam in the file layer, like a device that fails on purpose. The file helpers (paths, record
// files, the assembly's bank files) report each open, read, write, sync, rename and removal here
// before making it; a test can count them and make the n-th one of chosen kinds fail, once (an
// I/O error) or from then on (a full disk). Without a plan nothing fails and a report costs one
// atomic increment. Safe to call from any thread.
#include <cerrno>

namespace quiz::io {

enum class Op { Open, Read, Write, Sync, Rename, Remove };
inline constexpr int kOpKinds = 6;

constexpr unsigned bit(Op op) { return 1u << static_cast<unsigned>(op); }
// What changes a file: writes, syncs and renames.
inline constexpr unsigned kChanges = bit(Op::Write) | bit(Op::Sync) | bit(Op::Rename);

struct FaultPlan {
  unsigned kinds = 0;      // the operations counted toward failAt (bits of Op)
  long long failAt = 0;    // the failAt-th of them (from 1) fails; 0: none does
  bool andLater = false;   // every one after it fails too
  int error = EIO;         // the errno a failed operation leaves
};

// Installs a plan and starts every count afresh.
void setFaultPlan(const FaultPlan& plan);
// Nothing fails any more; the counts go on.
void clearFaults();
// Operations of a kind reported since the last setFaultPlan.
long long count(Op op);
// Operations of the plan's kinds reported since the last setFaultPlan.
long long counted();

// Reported by the file layer just before it makes an operation: false when the operation must
// fail, errno then holding the plan's error.
bool proceed(Op op);

// A plan for the life of a scope.
class ScopedFaults {
 public:
  explicit ScopedFaults(const FaultPlan& plan) { setFaultPlan(plan); }
  ~ScopedFaults() { clearFaults(); }
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;
};

}  // namespace quiz::io
