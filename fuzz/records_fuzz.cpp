// Any bytes as a test header or a question record: decoding never fails, and a decoded text made
// of ordinary characters survives encoding again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/test_records.h"

namespace {
bool ordinary(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const quiz::TestHeader h = quiz::decodeHeader(input);
  const quiz::QuestionRecord q = quiz::decodeQuestion(input);
  if (const auto again = quiz::encodeQuestion(q); again && ordinary(q.text)) {
    if (quiz::decodeQuestion(*again).text != q.text) __builtin_trap();
  }
  if (const auto again = quiz::encodeHeader(h); again && ordinary(h.helpText)) {
    if (quiz::decodeHeader(*again).helpText != h.helpText) __builtin_trap();
  }
  return 0;
}
