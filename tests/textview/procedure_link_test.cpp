// "VB:" links: procedure name and arguments.
#include <gtest/gtest.h>

#include "textview/procedure_link.h"
#include "support/param_names.h"

namespace quiz::textview {
namespace {

struct LinkCase {
  std::string link;
  bool isCall;
  std::string name;
  // isCall says whether a call is expected. Name and arguments are compared only when it is.
  std::vector<std::string> arguments;
};

class ProcedureLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ProcedureLinkTest, Parses) {
  const auto call = parseProcedureLink(GetParam().link);
  ASSERT_EQ(call.has_value(), GetParam().isCall) << GetParam().link;
  if (!call) return;
  EXPECT_EQ(call->name, GetParam().name);
  EXPECT_EQ(call->arguments, GetParam().arguments);
}

// The prefix matches in any case. The name ends at '(' or a blank, with blanks after the prefix
// skipped. Quoted arguments keep their commas and are trimmed, empty arguments are dropped, an
// unclosed quote runs to the end, and only the first eight arguments are kept. A link with no
// name, or with another scheme, gives no call.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcedureLinkTest,
    ::testing::Values(LinkCase{"VB:doIt", true, "doIt", {}}, LinkCase{"vb:doIt()", true, "doIt", {}},
                      LinkCase{"Vb:show page", true, "show", {}},
                      LinkCase{"VB:f('a, b', 2)", true, "f", {"a, b", "2"}},
                      LinkCase{"VB:f(\"x\", ' y ' , , z)", true, "f", {"x", "y", "z"}},
                      LinkCase{"VB:f('a,b,c)", true, "f", {"a,b,c"}},
                      LinkCase{"VB:f(1,2,3,4,5,6,7,8,9,10)", true, "f", {"1", "2", "3", "4", "5", "6", "7", "8"}},
                      LinkCase{"VB: g (1)", true, "g", {"1"}}, LinkCase{"VB:", false, "", {}},
                      LinkCase{"VB:(1)", false, "", {}}, LinkCase{"http://x", false, "", {}},
                      LinkCase{"#top", false, "", {}}),
    quiz::testing::numberedBy([](const LinkCase& c) { return c.link; }));

}  // namespace
}  // namespace quiz::textview
