/*
 * Encodes and decodes student records and carries out the locked accesses the header describes.
 * The four text fields are walked through the parallel tables kTextFields and kMembers, so
 * decoding, the fit check, encoding and changing treat them alike. readAll reads every record
 * under a shared whole-file lock, and changeRecord re-checks one record under its own exclusive
 * lock. changeLastMatch joins the two and tries again when the entry moves. rewrite replaces the
 * content under an exclusive whole-file lock. The lock wait is one process-wide value guarded by a
 * mutex.
 */
#include "common/student_records.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/text_cipher.h"

namespace quiz {

namespace lay = layout::student;

namespace {

// Element i here is the field of member i in kMembers, so both arrays must keep the same order and
// length.
constexpr Field kTextFields[] = {lay::kName, lay::kPassword, lay::kProgress, lay::kState};

std::string StudentEntry::*const kMembers[] = {&StudentEntry::name, &StudentEntry::password,
                                               &StudentEntry::progress, &StudentEntry::state};

// The check is on the plain text, before enciphering, against the plain capacity of the field's
// width.
bool fits(const std::string& text, Field f) { return text.size() <= plainCapacity(f.width); }

}  // namespace

StudentEntry decodeStudent(std::string_view record) {
  StudentEntry e;
  for (size_t i = 0; i < std::size(kTextFields); ++i) e.*kMembers[i] = cipher::decipher(getField(record, kTextFields[i]));
  return e;
}

bool fitsStudentRecord(const StudentEntry& entry) {
  for (size_t i = 0; i < std::size(kTextFields); ++i)
    if (!fits(entry.*kMembers[i], kTextFields[i])) return false;
  return true;
}

std::optional<std::string> encodeStudent(const StudentEntry& entry) {
  if (!fitsStudentRecord(entry)) return std::nullopt;
  // The record starts all blank, so every reserved byte stays blank apart from the int16 set to 0
  // below.
  std::string record(lay::kLength, ' ');
  setInt16(record, lay::kReserved1, 0);
  for (size_t i = 0; i < std::size(kTextFields); ++i)
    setField(record, kTextFields[i], cipher::encipher(entry.*kMembers[i]));
  return record;
}

bool isStudentState(std::string_view state) {
  return state == kStatePermit || state == kStateDeny || state == kStateOnline || state == kStateDone;
}

namespace students {

namespace {

std::mutex waitMutex;
LockWait currentWait;

constexpr size_t kLength = lay::kLength;
// A change looks for its entry again this many times when entries keep moving under it.
constexpr int kFindTries = 20;

// The file's records as they are read while the caller holds a lock: the count rounds a
// trailing part of a record as the other record readers do, and that part reads zero-filled.
std::optional<std::vector<std::string>> readRecords(const SharedFile& file, size_t* strayBytes) {
  const auto size = file.size();
  if (!size) return std::nullopt;
  const size_t count = recordCountForLength(*size, kLength);
  if (strayBytes) *strayBytes = static_cast<size_t>(*size % kLength);
  std::vector<std::string> records;
  records.reserve(count);
  // This gives about 1 MiB per read: 1048576 / 222 = 4723 records.
  constexpr size_t kChunkRecords = (size_t{1} << 20) / kLength;
  std::string buffer;
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(kChunkRecords, count - done);
    buffer.assign(n * kLength, '\0');
    if (!file.readAt(static_cast<std::uint64_t>(done) * kLength, buffer)) return std::nullopt;
    // readAt cuts buffer to the bytes present, and this restores the zero-filled tail. For
    // example, a 333-byte file counts 1.5, rounded to even 2 records, and record 2 is 111 bytes
    // plus 111 zeros.
    buffer.resize(n * kLength, '\0');
    for (size_t i = 0; i < n; ++i) records.push_back(buffer.substr(i * kLength, kLength));
    done += n;
  }
  return records;
}

Change fromLock(SharedFile::Lock lock) { return lock == SharedFile::Lock::Busy ? Change::Busy : Change::Failed; }

}  // namespace

LockWait lockWait() {
  const std::lock_guard guard(waitMutex);
  return currentWait;
}

void setLockWait(const LockWait& wait) {
  const std::lock_guard guard(waitMutex);
  currentWait = wait;
}

Entries readAll(const std::string& path) {
  Entries out;
  if (!paths::exists(path)) {
    out.status = Access::Missing;
    return out;
  }
  auto file = SharedFile::open(path, false);
  if (!file) {
    out.status = errno == ENOENT ? Access::Missing : Access::Failed;
    return out;
  }
  // No unlock follows: the shared lock lasts until file is closed when the function returns, so
  // all reading happens under it.
  if (const auto lock = file->lock(0, 0, false, lockWait()); lock != SharedFile::Lock::Held) {
    out.status = lock == SharedFile::Lock::Busy ? Access::Busy : Access::Failed;
    return out;
  }
  const auto records = readRecords(*file, &out.strayBytes);
  // On a read failure status keeps its default, Failed.
  if (!records) return out;
  out.entries.reserve(records->size());
  for (const std::string& r : *records) out.entries.push_back(decodeStudent(r));
  out.status = Access::Done;
  return out;
}

Change changeRecord(const std::string& path, size_t n, const std::function<bool(const StudentEntry&)>& still,
                    const std::function<bool(StudentEntry&)>& change) {
  // Records are numbered from 1, so 0 names no record.
  if (n < 1) return Change::Moved;
  auto file = SharedFile::open(path, false);
  if (!file) return errno == ENOENT ? Change::Moved : Change::Failed;
  // Record n starts at (n - 1) * 222, so record 3 starts at byte 444. Only those 222 bytes are
  // locked, and other entries stay changeable meanwhile.
  const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * kLength;
  if (const auto lock = file->lock(offset, kLength, true, lockWait()); lock != SharedFile::Lock::Held)
    return fromLock(lock);
  std::string record(kLength, '\0');
  if (!file->readAt(offset, record)) return Change::Failed;
  // When the file ends inside the record, the zero fill below supplies the rest.
  if (record.empty()) return Change::Moved;  // the file no longer reaches record n
  record.resize(kLength, '\0');
  const StudentEntry before = decodeStudent(record);
  // still is tested under the lock, so an entry that moved since the caller read the file is not
  // overwritten.
  if (!still(before)) return Change::Moved;
  StudentEntry after = before;
  if (!change(after)) return Change::Unchanged;
  // Only the edited fields are enciphered anew: the others keep their bytes.
  for (size_t i = 0; i < std::size(kTextFields); ++i) {
    if (after.*kMembers[i] == before.*kMembers[i]) continue;
    // The check comes before any write, so a text that does not fit leaves the file unchanged.
    if (!fits(after.*kMembers[i], kTextFields[i])) return Change::Failed;
    setField(record, kTextFields[i], cipher::encipher(after.*kMembers[i]));
  }
  return file->writeAt(offset, record) ? Change::Changed : Change::Failed;
}

Change changeLastMatch(const std::string& path, std::string_view name, std::string_view password,
                       const std::function<bool(StudentEntry&)>& change, size_t* entryOut) {
  const auto same = [&](const StudentEntry& e) { return e.name == name && e.password == password; };
  // Each attempt reads the file afresh. If the entry keeps moving through all kFindTries attempts,
  // the result is Busy.
  for (int attempt = 0; attempt < kFindTries; ++attempt) {
    const Entries all = readAll(path);
    if (all.status == Access::Missing) return Change::NoEntry;
    if (all.status == Access::Busy) return Change::Busy;
    if (all.status != Access::Done) return Change::Failed;
    size_t found = 0;
    for (size_t i = 0; i < all.entries.size(); ++i)
      if (same(all.entries[i])) found = i + 1;
    if (found == 0) return Change::NoEntry;
    const Change c = changeRecord(path, found, same, change);
    if (c == Change::Moved) continue;
    if (entryOut) *entryOut = found;
    return c;
  }
  return Change::Busy;
}

Change rewrite(const std::string& path, bool create, const std::function<bool(std::vector<std::string>&)>& edit) {
  if (!create && !paths::exists(path)) return Change::NoEntry;
  auto file = SharedFile::open(path, create);
  if (!file) return errno == ENOENT ? Change::NoEntry : Change::Failed;
  if (const auto lock = file->lock(0, 0, true, lockWait()); lock != SharedFile::Lock::Held) return fromLock(lock);
  auto records = readRecords(*file, nullptr);
  if (!records) return Change::Failed;
  if (!edit(*records)) return Change::Unchanged;
  std::string data;
  data.reserve(records->size() * kLength);
  for (std::string& r : *records) {
    // Records that edit added or shortened are padded with zeros to 222 bytes, and longer ones are
    // cut.
    r.resize(kLength, '\0');
    data += r;
  }
  // One write of the whole new content, then the file is cut to it.
  if (!file->writeAt(0, data) || !file->truncate(data.size())) return Change::Failed;
  return Change::Changed;
}

}  // namespace students

}  // namespace quiz
