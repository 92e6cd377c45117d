#pragma once
// Whole-file access to a question file for the assembly: one buffered pass over every record,
// reads of chosen records by position, and one buffered write of a record list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::assembly {

enum class ScanResult { Done, Missing, Unreadable };

// Calls each(index, record) for every record of the file in order (index from 0). The record
// count follows the record-file rule (length / record length, a half to even); a short last
// record is zero-filled as an unwritten field reads. A missing file has no records.
ScanResult scanRecords(const std::string& path, size_t recordLength,
                       const std::function<void(uint32_t index, std::string_view record)>& each);

// The records at the given 0-based indices, in the order asked (the file is read in ascending
// position). false when the file cannot be read.
bool readRecords(const std::string& path, size_t recordLength, const std::vector<uint32_t>& indices,
                 std::vector<std::string>& out);

// Copies a file as it is (a work file: no flush to the disk). false (and no target) on failure.
bool copyWholeFile(const std::string& source, const std::string& target);

// Writes the records one after another as the whole new file. false (and no file) on failure.
bool writeRecords(const std::string& path, const std::vector<std::string>& records);

}  // namespace quiz::assembly
