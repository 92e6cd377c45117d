// The transcript's lines: each field escaped (CR LF, lone CR or LF as \n, TAB as \t, backslash
// doubled) and in UTF-8, however long the field; a report of megabytes goes out in pieces and
// must come out as one line, exactly as a short field would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/cp1252.h"
#include "common/transcript.h"

namespace quiz::replay {
namespace {

std::string lineOf(std::string_view event, std::initializer_list<std::string_view> fields) {
  std::ostringstream out;
  Transcript(&out).write(event, fields);
  return out.str();
}

TEST(Transcript, EscapesEachFieldInUtf8) {
  EXPECT_EQ(lineOf("message", {"a\r\nb\rc\nd", "tab\there", "back\\slash", "caf\xE9 \x80"}),
            "message\ta\\nb\\nc\\nd\ttab\\there\tback\\\\slash\tcaf\xC3\xA9 \xE2\x82\xAC\n");
  EXPECT_EQ(lineOf("end", {}), "end\n");
  EXPECT_EQ(lineOf("empty", {"", ""}), "empty\t\t\n");
}

TEST(Transcript, LongFieldsComeOutWhole) {
  // Runs longer than a piece, escapes and accented letters at and around every piece boundary,
  // and a CR LF split by a boundary.
  std::string report;
  for (int line = 0; report.size() < 300 * 1024; ++line) {
    report += "Question " + std::to_string(line) + ")\tR\xE9ponse\\";
    report.append(static_cast<size_t>(line % 97) * 37, 'x');
    report += line % 3 ? "\r\n" : "\n";
  }
  report.append(70 * 1024, 'y');
  report += "\r";
  for (const std::string& field : {report, report.substr(1), report.substr(65535)}) {
    const std::string expected = "report\t" + cp1252::toUtf8(escapeField(field)) + "\tafter\n";
    EXPECT_EQ(lineOf("report", {field, "after"}), expected);
  }
}

}  // namespace
}  // namespace quiz::replay
