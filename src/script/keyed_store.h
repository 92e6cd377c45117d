#pragma once
// The script's keyed stores: the session store ($_session) and the form store ($_form), both up
// to 1001 entries of name and value kept packed from position 0; and the data source ($_var), a
// flat tag document on disk with a current record number.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quiz::script {

class KeyedStore {
 public:
  static constexpr size_t kCapacity = 1001;

  // The value stored under the name (trimmed, compared exactly); "" when absent.
  std::string value(std::string_view name) const;
  bool isSet(std::string_view name) const;
  // Sets the entry of that name or adds one at the end; nothing happens when the store is full
  // or the name is empty after trimming.
  void setValue(std::string_view name, std::string value);
  // The last entry moves into the freed position.
  void remove(std::string_view name);
  void clear() { entries_.clear(); }

  size_t count() const { return entries_.size(); }
  // Name of the entry at position n (from 0); "" outside.
  std::string nameAt(long long n) const;
  // "<name>value</name>" CR LF for every entry in store order.
  std::string serialize() const;
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct DataSource {
  std::string path;        // native path of the flat tag document
  int recordNumber = 0;    // 0 until set; reads and writes treat 0 as 1
  int effectiveRecord() const { return recordNumber == 0 ? 1 : recordNumber; }
};

}  // namespace quiz::script
