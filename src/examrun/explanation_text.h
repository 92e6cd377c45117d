#pragma once
// The plain explanation of a question, its file and blank indirections resolved.
#include <string>

#include "common/test_data.h"

namespace quiz {

// An enciphered explanation, or "" (after trimming) for the current question's own explanation:
// deciphered, then "\\file:" read from the test folder and "\\blank:" made empty.
std::string resolveExplanation(TestData& testData, const std::string& enciphered);

}  // namespace quiz
