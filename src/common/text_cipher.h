#pragma once
// The per-field character shift that protects every stored text, in its plain form (test files,
// student file, remembered test) and its keyed form (the script's encrypt and decrypt).
#include <string>
#include <string_view>

namespace quiz::cipher {

// "" for a text that is empty after trimming; a text starting with a zero byte is kept as it is.
std::string encipher(std::string_view text);

// The plain text of a field (blank or zero padding allowed); never fails.
std::string decipher(std::string_view field);

std::string encipherWithKey(std::string_view text, std::string_view key);

// The plain text, or "[Invalid decrypt key provided]" when the key does not match.
std::string decipherWithKey(std::string_view field, std::string_view key);

inline constexpr const char* kInvalidKeyText = "[Invalid decrypt key provided]";

}  // namespace quiz::cipher
