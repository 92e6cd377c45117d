// testmaker: builds test folders from YAML sources, dumps them back and checks them.
#include <iostream>

#include "tools/testmaker/commands.h"

int main(int argc, char** argv) {
  return quiz::testmaker::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
