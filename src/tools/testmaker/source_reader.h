#pragma once
// Reading the YAML source of a test. Every problem is reported with the source's name, line and
// column ("general.yaml:12:5: unknown key 'weigth' in question GK-003 (did you mean 'weight'?)"),
// and reading goes on after it so that one run shows them all.
#include <string>
#include <string_view>
#include <vector>

#include "tools/testmaker/test_source.h"

namespace quiz::testmaker {

struct SourceLoad {
  TestSource source;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// yamlText: the source (UTF-8). displayName: how messages name it. baseFolder: the native folder
// the script file and the assets are taken from. today: the date given to a new header.
SourceLoad readSource(std::string_view yamlText, const std::string& displayName, const std::string& baseFolder,
                      const std::string& today);

// The source file at a native path; its folder is the base folder.
SourceLoad readSourceFile(const std::string& path, const std::string& today);

}  // namespace quiz::testmaker
