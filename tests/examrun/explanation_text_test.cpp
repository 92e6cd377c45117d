// The explanation resolver: deciphered, its file and blank indirections resolved.
#include <gtest/gtest.h>

#include <fstream>

#include "common/text_cipher.h"
#include "examrun/explanation_text.h"
#include "support/fakes.h"

namespace quiz {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

// Each stored explanation is enciphered first, so resolveExplanation must decipher before acting
// on it. A "\\file:" line reads that file from the test folder and ends every line with CRLF, the
// last one included. A "\\BLANK:" line gives empty text.
TEST(Explanation, ResolvesCipherFilesAndBlanks) {
  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data(prompts, platform);
  data.setFolders(folder.str(), "");
  std::ofstream(folder.file("why.txt"), std::ios::binary) << "one\ntwo";
  EXPECT_EQ(resolveExplanation(data, cipher::encipher("Because.")), "Because.");
  EXPECT_EQ(resolveExplanation(data, cipher::encipher("\\\\file: why.txt")), "one\r\ntwo\r\n");
  EXPECT_EQ(resolveExplanation(data, cipher::encipher("\\\\BLANK:")), "");
  data.current().explanation = "Own explanation";
  // A blank explanation falls back to the current question's own one.
  EXPECT_EQ(resolveExplanation(data, "  "), "Own explanation");
}

}  // namespace
}  // namespace quiz
