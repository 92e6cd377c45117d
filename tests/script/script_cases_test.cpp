// Runs every tests/script/cases/*.qs script against the engine with a recording host and compares
// the transcript with the script's "// expect:" lines. Directives (comment lines of the script):
//   // expect: kind | field | field     one transcript line (fields joined by " | ")
//   // run: header                      run a block of the runtime script (default: onstart)
//   // window: key event                run a window block
//   // question-block: header [nav]     run a block of the question script (nav: allows navigation)
//   // question-line: text              a line of the current question's script
//   // input: text                      the answer to the next input prompt
//   // answer: yes|no                   the answer to the next yes/no prompt
//   // file: name: text                 a file of the test folder before the run (\n = CR LF, \h = #,
//                                       so that an include in a file does not act on this script)
//   // expect-file: name: text          the file's text after the run
//   // preset                           run the "Set" pass after loading
//   // host: key value                  sitting values: score, total, passing, student, count, progress A C
//   // flags                           append the block flags to the transcript at the end
//   // seed: n                          seed of the random generator
//   // steps: n                         statement limit per block
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/paths.h"
#include "common/random.h"
#include "common/vbtext.h"
#include "script/script_engine.h"
#include "script/recording_host.h"

namespace quiz::script {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> caseFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(QUIZ_SCRIPT_CASES_DIR))
    if (entry.path().extension() == ".qs") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char n = text[i + 1];
      if (n == 'n') { out += "\r\n"; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
      if (n == 'h') { out += '#'; ++i; continue; }
    }
    out += text[i];
  }
  return out;
}

std::string joinFields(const std::string& line) { return vb::replaceAll(line, "\t", " | "); }

struct Case {
  std::vector<std::string> expect;
  std::vector<std::pair<std::string, std::string>> actions;  // (kind, argument)
  std::vector<std::string> questionLines;
  std::vector<std::pair<std::string, std::string>> files, expectFiles;
  std::vector<std::pair<std::string, std::string>> hostValues;
  std::deque<std::string> inputs;
  std::deque<bool> answers;
  bool preset = false;
  bool flags = false;
  uint64_t steps = 0;
  long long seed = -1;
};

Case parse(const std::string& script) {
  Case c;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = vb::trim(line);
    if (t.rfind("// ", 0) != 0) continue;
    const std::string body = t.substr(3);
    const size_t colon = body.find(": ");
    const std::string key = colon == std::string::npos ? body : body.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : body.substr(colon + 2);
    auto split2 = [](std::string v) {
      if (!v.empty() && v.back() == ':') v += ' ';  // "name:" with an empty text (trimmed line)
      const size_t at = v.find(": ");
      return std::make_pair(v.substr(0, at), at == std::string::npos ? std::string() : unescape(v.substr(at + 2)));
    };
    if (key == "expect") c.expect.push_back(value);
    else if (key == "run" || key == "window" || key == "question-block") c.actions.emplace_back(key, value);
    else if (key == "question-line") c.questionLines.push_back(value);
    else if (key == "input") c.inputs.push_back(unescape(value));
    else if (key == "answer") c.answers.push_back(value == "yes");
    else if (key == "file") c.files.push_back(split2(value));
    else if (key == "expect-file") c.expectFiles.push_back(split2(value));
    else if (key == "preset") c.preset = true;
    else if (key == "flags") c.flags = true;
    else if (key == "host") {
      const size_t blank = value.find(' ');
      c.hostValues.emplace_back(value.substr(0, blank), blank == std::string::npos ? "" : value.substr(blank + 1));
    } else if (key == "steps") c.steps = std::stoull(value);
    else if (key == "seed") c.seed = std::stoll(value);
  }
  if (c.actions.empty()) c.actions.emplace_back("run", "onstart");
  return c;
}

void applyHostValue(testing::RecordingHost& host, const std::string& key, const std::string& value) {
  if (key == "score") host.scoreValue = std::stod(value);
  else if (key == "total") host.texts[SessionText::TotalPoints] = value;
  else if (key == "passing") host.texts[SessionText::PassingScore] = value;
  else if (key == "student") host.texts[SessionText::StudentName] = value;
  else if (key == "title") host.texts[SessionText::TestTitle] = value;
  else if (key == "count") host.questions = std::stoi(value);
  else if (key == "progress") {
    std::istringstream s(value);
    s >> host.answerProgress.answered >> host.answerProgress.correct;
  } else if (key == "property") {
    const size_t eq = value.find('=');
    host.properties[value.substr(0, eq)] = value.substr(eq + 1);
  } else if (key == "page") {
    const size_t eq = value.find('=');
    host.pages[value.substr(0, eq)] = unescape(value.substr(eq + 1));
  } else if (key == "echo") host.echoAfterStatement = true;
  else ADD_FAILURE() << "unknown host value " << key;
}

class ScriptCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptCases, TranscriptMatches) {
  const std::string script = readAll(std::string(QUIZ_SCRIPT_CASES_DIR) + "/" + GetParam());
  const Case c = parse(script);
  testing::TempFolder folder;
  for (const auto& [name, text] : c.files) {
    fs::create_directories(fs::path(folder.file(name)).parent_path());
    ASSERT_TRUE(paths::writeFileAtomic(folder.file(name), text));
  }
  testing::RecordingHost host;
  host.promptsImpl.inputAnswers = c.inputs;
  host.promptsImpl.yesNoAnswers = c.answers;
  for (const auto& [k, v] : c.hostValues) applyHostValue(host, k, v);
  for (const auto& l : c.questionLines) host.questionScript += l + "\r\n";
  if (c.seed >= 0) Random::instance().seed(static_cast<uint64_t>(c.seed));

  ScriptEngine engine(host);
  engine.setTestFolder(folder.str());
  engine.setStepLimit(c.steps);
  for (const auto& p : engine.loadScriptText(script))
    host.transcript.push_back("load\t" + std::to_string(p.line) + "\t" + testing::escapeField(p.message));
  if (c.preset) engine.presetVariables();
  for (const auto& [kind, arg] : c.actions) {
    if (kind == "run") {
      engine.runBlock(arg);
    } else if (kind == "window") {
      const size_t blank = arg.find(' ');
      engine.runWindowBlock(arg.substr(0, blank), arg.substr(blank + 1));
    } else {
      const size_t blank = arg.find(' ');
      const auto r = engine.runQuestionBlock(arg.substr(0, blank), blank != std::string::npos);
      if (r.defaultResponseOff) host.transcript.push_back("defaultresponse\toff");
    }
  }
  if (c.flags) {
    const BlockFlags& f = engine.flags();
    auto b = [](bool v) { return v ? "1" : "0"; };
    host.transcript.push_back(std::string("flags\thelp=") + b(f.helpSuppressed) + "\texplanation=" +
                              b(f.explanationSuppressed) + "\tresponse=" + b(f.defaultResponseSuppressed) +
                              "\tfeedback=" + b(f.feedbackSuppressed) + "\tanswers=" + b(f.showAnswersSuppressed) +
                              "\tnavigated=" + b(f.navigated) + "\t3d=" + b(f.style3d) + "\tbackground=" +
                              b(f.backgroundOff) + "\tcaption=" + f.explanationCaption + "\tbutton=" +
                              f.exhibitButtonCaption + "\treport=" + f.reportText + "\tcorrect=" +
                              f.correctCaption + "\tincorrect=" + f.incorrectCaption + "\tinstructions=" +
                              f.instructionsCaption);
  }
  std::vector<std::string> got;
  for (const auto& l : host.transcript) got.push_back(joinFields(l));
  EXPECT_EQ(got, c.expect);
  for (const auto& [name, text] : c.expectFiles) {
    std::string content;
    EXPECT_TRUE(paths::readFile(paths::resolveIn(folder.str(), name), content, paths::kMaxTextFileBytes)) << name;
    EXPECT_EQ(content, text) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCases, ::testing::ValuesIn(caseFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.size() - 3);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace quiz::script
