#pragma once
// testmaker import and export: question banks of other formats to a test source and back.
#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/testmaker/formats/bank.h"

namespace quiz::testmaker::formats {

enum class Format { Gift, Aiken, MoodleXml, Csv, Unknown };
// "gift", "aiken", "moodle-xml" (also "moodlexml", "xml"), "csv", in any case.
Format formatNamed(std::string_view name);

// The bank a file's text holds in a format.
Bank readBank(Format format, std::string_view text);

// testmaker import FORMAT FILE OUT.yaml. Exit code as run's.
int importCommand(const std::string& format, const std::string& file, const std::string& outYaml, std::ostream& out,
                  std::ostream& err);
// testmaker export FORMAT FOLDER FILE (GIFT and Moodle XML).
int exportCommand(const std::string& format, const std::string& folder, const std::string& file, std::ostream& out,
                  std::ostream& err);

}  // namespace quiz::testmaker::formats
