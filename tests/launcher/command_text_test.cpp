// Command texts of the launcher's elements: pieces, command words in any case, the dep folder.
#include <gtest/gtest.h>

#include "launcher/command_text.h"
#include "support/fakes.h"

namespace quiz::launcher {
namespace {

// A command text and the command and target pieces it is expected to split into, in order.
struct CommandCase {
  const char* text;
  std::vector<std::pair<Command, std::string>> pieces;
};

class CommandTextTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandTextTest, Pieces) {
  std::vector<std::pair<Command, std::string>> got;
  // The dep folder given ends with a backslash. %DEPFOLDER%\manual.pdf still comes out as
  // \pkg\dep\manual.pdf, with no doubled separator.
  for (const CommandPiece& p : parseCommandText(GetParam().text, "\\pkg\\dep\\")) got.emplace_back(p.command, p.target);
  EXPECT_EQ(got, GetParam().pieces);
}

// Pieces are split on "|", with spaces trimmed and empty pieces dropped. Bracketed command words
// match in any case, an unknown bracketed word gives None and any other text is a target to open.
// A "|" splits even inside an address, and an empty text gives no pieces.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandTextTest,
    ::testing::Values(
        CommandCase{"%DEPFOLDER%\\manual.pdf|<CLOSE>", {{Command::Open, "\\pkg\\dep\\manual.pdf"}, {Command::Close, ""}}},
        CommandCase{"<launch learning mode>", {{Command::LaunchLearning, ""}}},
        CommandCase{" <Options> | <categories> ", {{Command::Options, ""}, {Command::Categories, ""}}},
        CommandCase{"<VIEW SCORE>|<DELETE SCORE>|<ABOUT>",
                    {{Command::ViewScore, ""}, {Command::DeleteScore, ""}, {Command::About, ""}}},
        CommandCase{"<LAUNCH CERTIFICATION MODE>|<LAUNCH FLASHCARD MODE>",
                    {{Command::LaunchCertification, ""}, {Command::LaunchFlashCards, ""}}},
        CommandCase{"<SOMETHING ELSE>||", {{Command::None, ""}}},
        CommandCase{"http://example.org/?a=1|b", {{Command::Open, "http://example.org/?a=1"}, {Command::Open, "b"}}},
        CommandCase{"", {}}));

TEST(OpenTarget, AddressesStayPathsBecomeNative) {
  testing::TempFolder dir;
  EXPECT_EQ(openTarget("http://example.org/x", dir.str()), "http://example.org/x");
  EXPECT_EQ(openTarget("mailto:help@example.org", dir.str()), "mailto:help@example.org");
  EXPECT_EQ(openTarget("www.example.org", dir.str()), "http://www.example.org");
  EXPECT_EQ(openTarget("dep\\guide.pdf", dir.str()), dir.str() + "dep/guide.pdf");
  EXPECT_EQ(openTarget("c:\\docs\\a.pdf", dir.str()), "/docs/a.pdf");
}

}  // namespace
}  // namespace quiz::launcher
