#pragma once
// Every name QuizScript knows, read from the tables the engine itself dispatches from: statement
// keywords, command families, built-in names and call forms, input forms, string functions, block
// headers, appearance keys, placement and property window names. The author's reference is
// checked against this list, so a row added to a table without its description fails a test.
#include <string>
#include <vector>

namespace quiz::script {

struct VocabularyGroup {
  std::string group;
  std::vector<std::string> names;  // lower case as the tables hold them ("Error 448" keeps its case)
};
std::vector<VocabularyGroup> scriptVocabulary();

// Each module's part, from its own table.
void statementKeywords(std::vector<std::string>& out);      // the dispatch table
void clickTargetNames(std::vector<std::string>& out);       // click / command.click
void coreCommandKeywords(std::vector<std::string>& out);    // command. and file. commands of the core
void windowCommandKeywords(std::vector<std::string>& out);  // command. commands of windows, test.q. settings
void substitutionNames(std::vector<std::string>& out);      // built-in names and call forms
void inputFormNames(std::vector<std::string>& out);
void stringFunctionNames(std::vector<std::string>& out);
void blockNames(std::vector<std::string>& out);             // event, question and window blocks
void appearanceKeyNames(std::vector<std::string>& out);     // keys (common ones in their app. form), .move
void propertyWindowNames(std::vector<std::string>& out);    // setproperty / GETPROPERTY / domethod windows

}  // namespace quiz::script
