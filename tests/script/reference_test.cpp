// The author's reference, docs/quizscript.md, against the engine: every fenced example in it is a
// script case that runs here with the output written beside it, and every name the engine's
// tables know is described in it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/vbtext.h"
#include "script/script_case.h"
#include "script/vocabulary.h"

namespace quiz::script {
namespace {

std::string reference() {
  std::ifstream in(QUIZ_REFERENCE_DOC, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Example {
  int line = 0;  // of the opening fence
  std::string info;
  std::string text;
};

std::vector<Example> examples(const std::string& doc) {
  std::vector<Example> out;
  std::istringstream in(doc);
  std::string line;
  int number = 0;
  Example* open = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      if (open) {
        open = nullptr;
      } else {
        out.push_back({number, vb::trim(line.substr(3)), {}});
        open = &out.back();
      }
      continue;
    }
    if (open) open->text += line + "\n";
  }
  if (open) ADD_FAILURE() << "the example at line " << open->line << " has no closing fence";
  return out;
}

TEST(Reference, EveryExampleRunsAsWritten) {
  const std::string doc = reference();
  ASSERT_FALSE(doc.empty()) << QUIZ_REFERENCE_DOC;
  const auto all = examples(doc);
  EXPECT_FALSE(all.empty());
  for (const Example& e : all) {
    SCOPED_TRACE("docs/quizscript.md:" + std::to_string(e.line));
    // Only runnable examples belong in the reference; each says what it does.
    EXPECT_EQ(e.info, "qs");
    EXPECT_NE(e.text.find("// expect"), std::string::npos) << "the example shows no outcome";
    const auto r = testing::runScriptCase(e.text);
    EXPECT_EQ(r.got, r.expected) << e.text;
    for (const auto& [name, texts] : r.files) EXPECT_EQ(texts.second, texts.first) << name;
  }
}

TEST(Reference, DescribesEveryNameTheEngineKnows) {
  const std::string doc = reference();
  const std::string lowered = vb::lcase(doc);
  std::string missing;
  for (const VocabularyGroup& g : scriptVocabulary()) {
    EXPECT_FALSE(g.names.empty()) << g.group;
    for (const std::string& written : g.names) {
      const std::string name = vb::trim(written);
      // "Error 448" is recognised in this case only.
      const bool found = name == "Error 448" ? doc.find(name) != std::string::npos
                                             : lowered.find(vb::lcase(name)) != std::string::npos;
      if (!found) missing += "\n  " + g.group + ": " + name;
    }
  }
  EXPECT_TRUE(missing.empty()) << "docs/quizscript.md does not describe:" << missing;
}

}  // namespace
}  // namespace quiz::script
