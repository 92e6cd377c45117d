/*
 * Calls each module's lister in the order of parts, each one filling a fresh group. The two
 * "command" rows therefore stay separate groups, and the result keeps the order of parts.
 */
#include "script/vocabulary.h"

namespace quiz::script {

std::vector<VocabularyGroup> scriptVocabulary() {
  using Lister = void (*)(std::vector<std::string>&);
  const std::pair<const char*, Lister> parts[] = {
      {"statement", statementKeywords},       {"click target", clickTargetNames},
      {"command", coreCommandKeywords},       {"command", windowCommandKeywords},
      {"built-in name", substitutionNames},   {"input form", inputFormNames},
      {"string function", stringFunctionNames}, {"block", blockNames},
      {"appearance key", appearanceKeyNames}, {"property window", propertyWindowNames},
  };
  std::vector<VocabularyGroup> groups;
  for (const auto& [group, list] : parts) {
    VocabularyGroup g{group, {}};
    list(g.names);
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace quiz::script
