// Any bytes as a class list for studentadm and as a student file's records: every student the
// list yields can be stored and reads back the same, and any records make a table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/student_records.h"
#include "tools/studentadm/class_admin.h"
#include "tools/studentadm/class_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const quiz::studentadm::ClassList list = quiz::studentadm::parseClassList(input);
  for (const quiz::studentadm::NewStudent& s : list.students) {
    const quiz::StudentEntry entry{s.name, s.password, "", quiz::kStatePermit};
    const auto record = quiz::encodeStudent(entry);
    if (!record || !(quiz::decodeStudent(*record) == entry)) __builtin_trap();
  }
  quiz::studentadm::ClassView view;
  view.status = quiz::students::Access::Done;
  for (size_t at = 0; at < input.size(); at += 222) {
    view.entries.push_back(quiz::decodeStudent(std::string_view(input).substr(at, 222)));
    if (view.entries.back().name.empty() || !quiz::isStudentState(view.entries.back().state))
      view.damaged.push_back(view.entries.size());
  }
  (void)quiz::studentadm::classTable(view);
  return 0;
}
