#pragma once
// The session result log: the sitting's answer records, one 146-byte record per question in
// sitting order, in "<student name>.log" of the test folder.
#include <string>
#include <vector>

#include "session/answer_record.h"

namespace quiz {

inline constexpr const char* kLogRetryMessage = "Log Database synchronize failed. Click OK to try again. ";
inline constexpr const char* kLogRetryTitle = "Database Syncronization Message";

// The log's file name for a student name: the name and ".log" (".log" for an empty name). The
// name is a Windows-1252 text; a path separator in it is replaced by "_" so that the log always
// stays in the test folder.
std::string logFileName(const std::string& studentName);
// The log file of a test folder (an existing file is found without regard to case).
std::string logFilePath(const std::string& testFolder, const std::string& studentName);

// Writes records 1..count: answer n for n up to answers.size(), empty records beyond. Records the
// file already holds after count stay as they are, up to the most a log holds (kMaxRecords). The
// file is replaced whole (written to a temporary file and renamed), so a failed write leaves the
// old log. false on failure.
bool writeSessionLog(const std::string& path, const std::vector<AnswerRecord>& answers, size_t count);

// Every record of a log file (a trailing partial record reads zero-filled), up to the most a log
// holds; empty when the file cannot be read.
std::vector<AnswerRecord> readSessionLog(const std::string& path);

}  // namespace quiz
