// Any bytes through the plain and keyed decipher; a printable text must come back whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_cipher.h"
#include "common/vbtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  (void)quiz::cipher::decipher(input);
  // The first third of the bytes is the key and the rest the text: 10 bytes give a 3-byte key and
  // a 7-byte text, and fewer than 3 bytes give an empty key.
  const size_t cut = size / 3;
  (void)quiz::cipher::decipherWithKey(input.substr(cut), input.substr(0, cut));

  std::string printable;
  for (char c : input)
    if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\r' || c == '\n') printable += c;
  const std::string text = quiz::vb::trim(printable);
  if (quiz::cipher::decipher(quiz::cipher::encipher(text)) != text) __builtin_trap();
  // A quarter of the cleaned text is the key, so a text under 4 characters is checked with an
  // empty key.
  const std::string key = text.substr(0, text.size() / 4);
  if (!text.empty() && quiz::cipher::decipherWithKey(quiz::cipher::encipherWithKey(text, key), key) != text)
    __builtin_trap();
  return 0;
}
