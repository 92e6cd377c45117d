#pragma once
// CSV: one question a row under a header row naming the columns (see docs/formats.md): text,
// and any of id, category, kind, A to H, correct, answers, explanation, weight.
#include <string_view>

#include "tools/testmaker/formats/bank.h"

namespace quiz::testmaker::formats {

Bank readCsv(std::string_view text);

}  // namespace quiz::testmaker::formats
