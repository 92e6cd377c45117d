#pragma once
// Aiken: a question text, options "A) ..." or "A. ...", and a line "ANSWER: B".
#include <string_view>

#include "tools/testmaker/formats/bank.h"

namespace quiz::testmaker::formats {

Bank readAiken(std::string_view text);

}  // namespace quiz::testmaker::formats
