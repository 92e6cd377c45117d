// studentadm: the administrator's tool for a class taking an administered test.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "tools/studentadm/commands.h"

int main(int argc, char** argv) {
  quiz::studentadm::Terminal terminal;
  terminal.interactive = ::isatty(STDOUT_FILENO) != 0;
  // Shows local time as HH:MM:SS. localtime_r fills its own tm instead of a shared static one.
  terminal.clock = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return std::string(text);
  };
  // argv[0] is dropped because run expects the command first.
  return quiz::studentadm::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, terminal);
}
