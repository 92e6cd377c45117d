#include "session/session_log.h"

#include <algorithm>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "session/session_log_layout.h"

namespace quiz {

std::string logFileName(const std::string& studentName) {
  std::string name = studentName;
  for (char& c : name)
    if (c == '\\' || c == '/') c = '_';
  return name + ".log";
}

std::string logFilePath(const std::string& testFolder, const std::string& studentName) {
  return paths::resolveExisting(paths::withTrailingSeparator(testFolder) +
                                cp1252::toUtf8(logFileName(studentName)));
}

bool writeSessionLog(const std::string& path, const std::vector<AnswerRecord>& answers, size_t count) {
  std::string data;
  if (paths::isDirectory(path)) return false;
  // The records a log can hold are kept; what lies beyond them, or a file that is no regular file
  // (a device, a pipe), holds nothing of a log, and the new log takes its place.
  if (paths::isRegularFile(path) && !paths::readFileStart(path, data, layout::answer::kMaxLogBytes)) return false;
  const size_t length = count * layout::answer::kLength;
  if (data.size() < length) data.resize(length, '\0');
  const AnswerRecord empty;
  for (size_t n = 0; n < count; ++n)
    data.replace(n * layout::answer::kLength, layout::answer::kLength,
                 encodeAnswerRecord(n < answers.size() ? answers[n] : empty));
  return paths::writeFileAtomic(path, data);
}

std::vector<AnswerRecord> readSessionLog(const std::string& path) {
  std::string data;
  std::vector<AnswerRecord> records;
  if (!paths::readFileStart(path, data, layout::answer::kMaxLogBytes)) return records;
  const size_t count = recordCountForLength(data.size(), layout::answer::kLength);
  for (size_t n = 0; n < count; ++n)
    records.push_back(decodeAnswerRecord(
        std::string_view(data).substr(std::min(data.size(), n * layout::answer::kLength), layout::answer::kLength)));
  return records;
}

}  // namespace quiz
