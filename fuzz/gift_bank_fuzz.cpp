// Any bytes as a question bank in this format (see bank_fuzz_host.h for what is checked).
#include "bank_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return quiz::testmaker::formats::fuzzBank(quiz::testmaker::formats::Format::Gift, data, size);
}
