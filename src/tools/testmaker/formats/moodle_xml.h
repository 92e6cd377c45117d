#pragma once
// Moodle XML: a <quiz> of <question type="..."> elements (category, multichoice, truefalse,
// shortanswer, matching are carried; the others are reported).
#include <string>
#include <string_view>

#include "tools/testmaker/formats/bank.h"

namespace quiz::testmaker::formats {

Bank readMoodleXml(std::string_view text);
std::string writeMoodleXml(const Bank& bank, std::vector<Note>& notes);

}  // namespace quiz::testmaker::formats
