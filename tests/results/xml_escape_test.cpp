/*
 * Checks xmlEscape against a table of inputs and expected outputs, with one numbered test per
 * case.
 */
#include "results/xml_escape.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz::results {
namespace {

struct EscapeCase {
  std::string in, out;
};

class XmlEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(XmlEscape, Escapes) { EXPECT_EQ(xmlEscape(GetParam().in), GetParam().out); }

// <, > and & are always escaped and a CR LF pair becomes one &#xA;, while a lone CR or LF, quotes
// and ~ stay; | and { become numeric references only in a string that also holds a byte above 127.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEscape,
    ::testing::Values(EscapeCase{"a < b & c", "a &lt; b &amp; c"}, EscapeCase{"x>y", "x&gt;y"},
                      EscapeCase{"x|y", "x|y"}, EscapeCase{"x|y \xE9", "x&#124;y &#233;"},
                      EscapeCase{"one\r\ntwo", "one&#xA;two"}, EscapeCase{"lone\rcr\n", "lone\rcr\n"},
                      EscapeCase{"'quotes\" stay", "'quotes\" stay"}, EscapeCase{"{~}", "{~}"},
                      EscapeCase{"{\xFF", "&#123;&#255;"}, EscapeCase{"", ""}),
    quiz::testing::numberedBy([](const EscapeCase& c) { return c.in; }));

}  // namespace
}  // namespace quiz::results
