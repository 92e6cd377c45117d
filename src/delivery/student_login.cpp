/*
 * Applies the login rule to a test folder's student file and admits a student by changing their
 * record. decideLogin works on a snapshot of all records. login re-reads the file, decides, then
 * asks students::changeRecord to apply the ONLINE state to the chosen record only while it still
 * matches the chosen predicate, and starts over when the record moved. findEntry reads the same
 * snapshot but ignores states.
 */
#include "delivery/student_login.h"

#include "common/test_data.h"

namespace quiz {

std::string refusalForState(std::string_view state) {
  if (state == kStateDeny) return "The test administrator has denied you access to this test.";
  if (state == kStateOnline) return "Student is already logged on.";
  if (state == kStateDone) return "You have already taken this test.";
  return {};
}

LoginDecision decideLogin(const std::vector<StudentEntry>& entries, std::string_view name,
                          std::string_view password) {
  LoginDecision d;
  // The scan never stops early, so a later matching record overrides an earlier one: PERMIT then
  // DONE gives entry 0 with the DONE refusal, while DONE then PERMIT gives entry 2.
  for (size_t i = 0; i < entries.size(); ++i) {
    const StudentEntry& e = entries[i];
    if (e.name != name || e.password != password) continue;
    if (e.state == kStatePermit) {
      // Record numbers are 1-based so that 0 can mean no choice.
      d.entry = i + 1;
    } else if (const std::string refusal = refusalForState(e.state); !refusal.empty()) {
      d.entry = 0;
      d.refusal = refusal;
    }
  }
  // Also reached when the only matching records carry a state that refusalForState leaves empty.
  if (d.refusal.empty()) d.refusal = "Unrecognized User/Password";
  return d;
}

StudentFile StudentFile::inFolder(const std::string& testFolder) {
  return StudentFile(TestData::fileIn(testFolder, kStudentFile));
}

std::optional<std::vector<StudentEntry>> StudentFile::entries() const {
  students::Entries all = students::readAll(path_);
  // A missing file yields no entries, so a login against it is refused as unrecognized rather than
  // failing as a file error.
  if (all.status == students::Access::Missing) return std::vector<StudentEntry>{};
  if (all.status != students::Access::Done) return std::nullopt;
  return std::move(all.entries);
}

StudentFile::LoginResult StudentFile::login(std::string_view name, std::string_view password) const {
  // The choice is made over all entries and confirmed under the chosen entry's lock; when the
  // entry changed meanwhile (another engine, the administrator) the rule runs again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Re-read on every attempt so that a record changed by another writer is decided afresh.
    const auto all = entries();
    if (!all) return {LoginStatus::FileError, {}, 0};
    const LoginDecision d = decideLogin(*all, name, password);
    if (d.entry == 0) return {LoginStatus::Refused, d.refusal, 0};
    const auto chosen = [&](const StudentEntry& e) {
      return e.name == name && e.password == password && e.state == kStatePermit;
    };
    const auto admit = [](StudentEntry& e) {
      e.state = kStateOnline;
      e.progress = "q-1";
      return true;
    };
    // Moved starts another attempt; any result other than Changed or Moved ends with FileError.
    switch (students::changeRecord(path_, d.entry, chosen, admit)) {
      case students::Change::Changed: return {LoginStatus::Admitted, {}, d.entry};
      case students::Change::Moved: continue;
      default: return {LoginStatus::FileError, {}, 0};
    }
  }
  // Reached only after twenty Moved results in a row.
  return {LoginStatus::FileError, {}, 0};
}

size_t StudentFile::findEntry(std::string_view name, std::string_view password) const {
  const auto all = entries();
  if (!all) return 0;
  size_t found = 0;
  for (size_t i = 0; i < all->size(); ++i)
    if ((*all)[i].name == name && (*all)[i].password == password) found = i + 1;
  return found;
}

}  // namespace quiz
