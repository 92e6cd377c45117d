#pragma once
// Administered delivery: the login rule over the student file shared with the administrator's tool
// (common/student_records.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/student_records.h"

namespace quiz {

// The name a cancelled login leaves behind.
inline constexpr const char* kCancelledLogin = "/CANCEL/";

// The outcome of the login rule over the file's records: the chosen entry (1-based record number,
// 0 for none) and the refusal text when none was chosen.
struct LoginDecision {
  size_t entry = 0;
  std::string refusal;
};

// Every record whose name and password equal the typed ones exactly: PERMIT chooses it; DENY,
// DONE and ONLINE clear the choice and remember their refusal; other states change nothing.
// Without a choice and without a refusal the text is "Unrecognized User/Password".
LoginDecision decideLogin(const std::vector<StudentEntry>& entries, std::string_view name,
                          std::string_view password);

// The refusal text of a state; "" for a state that admits or means nothing.
std::string refusalForState(std::string_view state);

// The student file of a test folder.
class StudentFile {
 public:
  explicit StudentFile(std::string path) : path_(std::move(path)) {}
  static StudentFile inFolder(const std::string& testFolder);

  // Every entry in file order; a missing file has none; nullopt when the file exists but cannot
  // be read.
  std::optional<std::vector<StudentEntry>> entries() const;

  enum class LoginStatus { Admitted, Refused, FileError };
  struct LoginResult {
    LoginStatus status = LoginStatus::Refused;
    std::string refusal;  // for Refused
    size_t entry = 0;     // for Admitted
  };
  // The login: on admission the entry's state becomes ONLINE and its progress "q-1", under the
  // entry's lock and only while it still is the chosen PERMIT entry (a second engine logging in
  // the same student at the same moment is refused as already logged on). FileError also when
  // the file stays busy.
  LoginResult login(std::string_view name, std::string_view password) const;

  // The last entry matching name and password; 0 when none (or the file cannot be read).
  size_t findEntry(std::string_view name, std::string_view password) const;

 private:
  std::string path_;
};

}  // namespace quiz
