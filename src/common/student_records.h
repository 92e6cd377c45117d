#pragma once
// The student file of administered delivery (student.dat): one 222-byte record per student entry,
// its texts enciphered. The test engines (login, progress, final report) and the administrator's
// tool change it at the same time, so every access follows one rule:
//   - reading the entries holds a shared lock on the whole file;
//   - changing an entry holds an exclusive lock on its record and checks, under the lock, that
//     the record still is the entry meant (entries move up when one before them is removed);
//   - adding or removing entries holds an exclusive lock on the whole file.
// A lock that cannot be had within the wait makes the access Busy; the caller asks to try again.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/shared_file.h"

namespace quiz {

inline constexpr const char* kStudentFile = "student.dat";

inline constexpr const char* kStatePermit = "PERMIT";
inline constexpr const char* kStateDeny = "DENY";
inline constexpr const char* kStateOnline = "ONLINE";
inline constexpr const char* kStateDone = "DONE";

// Shown when the student file cannot be read or written (or is busy for too long).
inline constexpr const char* kStudentSyncMessage =
    "Client was unable to synchronize with the Server. Click OK to try again. If this problem persists, "
    "contact your test administrator.";
inline constexpr const char* kStudentSyncTitle = "Database Syncronization Message";

struct StudentEntry {
  std::string name, password, progress, state;
  bool operator==(const StudentEntry&) const = default;
};

StudentEntry decodeStudent(std::string_view record);
// A new record of the entry: its texts enciphered, the reserved bytes blank. nullopt when a text
// does not fit its field.
std::optional<std::string> encodeStudent(const StudentEntry& entry);
// Whether each text fits its field once enciphered.
bool fitsStudentRecord(const StudentEntry& entry);
bool isStudentState(std::string_view state);

namespace students {

// The wait of every lock on a student file.
LockWait lockWait();
// Tests shorten it; a program keeps the default.
void setLockWait(const LockWait& wait);

enum class Access { Done, Missing, Busy, Failed };

struct Entries {
  Access status = Access::Failed;
  std::vector<StudentEntry> entries;
  // Bytes past the last whole record (a file cut short or of another format); they read as a
  // last, zero-filled record when they are at least half a record.
  size_t strayBytes = 0;
};
// Every entry in file order.
Entries readAll(const std::string& path);

enum class Change { Changed, Unchanged, Moved, NoEntry, Busy, Failed };

// Record n under its exclusive lock: when still(entry) holds, change(entry) may edit it and
// returns whether it did (then the record is written, only the edited fields enciphered anew).
// Moved when still does not hold (or record n is gone).
Change changeRecord(const std::string& path, size_t n, const std::function<bool(const StudentEntry&)>& still,
                    const std::function<bool(StudentEntry&)>& change);

// The last entry whose name and password equal these, changed as changeRecord does; found again
// when it moved meanwhile. entryOut receives its record number.
Change changeLastMatch(const std::string& path, std::string_view name, std::string_view password,
                       const std::function<bool(StudentEntry&)>& change, size_t* entryOut = nullptr);

// Under the exclusive lock of the whole file (created when missing and create is set): the raw
// records, which edit may add to, drop from or reorder; when edit returns true they are written
// back and the file cut to them. NoEntry when the file does not exist and create is not set.
Change rewrite(const std::string& path, bool create, const std::function<bool(std::vector<std::string>&)>& edit);

}  // namespace students

}  // namespace quiz
