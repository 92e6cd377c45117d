#include "delivery/student_login.h"

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/text_cipher.h"

namespace quiz {

namespace lay = layout::student;

StudentEntry decodeStudent(std::string_view record) {
  StudentEntry e;
  e.name = cipher::decipher(getField(record, lay::kName));
  e.password = cipher::decipher(getField(record, lay::kPassword));
  e.progress = cipher::decipher(getField(record, lay::kProgress));
  e.state = cipher::decipher(getField(record, lay::kState));
  return e;
}

std::string refusalForState(std::string_view state) {
  if (state == kStateDeny) return "The test administrator has denied you access to this test.";
  if (state == kStateOnline) return "Student is already logged on.";
  if (state == kStateDone) return "You have already taken this test.";
  return {};
}

LoginDecision decideLogin(const std::vector<StudentEntry>& entries, std::string_view name,
                          std::string_view password) {
  LoginDecision d;
  for (size_t i = 0; i < entries.size(); ++i) {
    const StudentEntry& e = entries[i];
    if (e.name != name || e.password != password) continue;
    if (e.state == kStatePermit) {
      d.entry = i + 1;
    } else if (const std::string refusal = refusalForState(e.state); !refusal.empty()) {
      d.entry = 0;
      d.refusal = refusal;
    }
  }
  if (d.refusal.empty()) d.refusal = "Unrecognized User/Password";
  return d;
}

StudentFile StudentFile::inFolder(const std::string& testFolder) {
  return StudentFile(TestData::fileIn(testFolder, kStudentFile));
}

std::optional<std::vector<StudentEntry>> StudentFile::entries() const {
  std::vector<StudentEntry> out;
  if (!paths::exists(path_)) return out;
  // One pass over the file: a class's file may hold many thousands of entries.
  const bool read = RecordFile(path_, lay::kLength).scan([&out](size_t, std::string_view record) {
    out.push_back(decodeStudent(record));
  });
  if (!read) return std::nullopt;
  return out;
}

StudentFile::LoginResult StudentFile::login(std::string_view name, std::string_view password) const {
  const auto all = entries();
  if (!all) return {LoginStatus::FileError, {}, 0};
  const LoginDecision d = decideLogin(*all, name, password);
  if (d.entry == 0) return {LoginStatus::Refused, d.refusal, 0};
  const RecordFile file(path_, lay::kLength);
  auto record = file.read(d.entry);
  if (!record) return {LoginStatus::FileError, {}, 0};
  setField(*record, lay::kState, cipher::encipher(kStateOnline));
  setField(*record, lay::kProgress, cipher::encipher("q-1"));
  if (!file.write(d.entry, *record)) return {LoginStatus::FileError, {}, 0};
  return {LoginStatus::Admitted, {}, d.entry};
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
