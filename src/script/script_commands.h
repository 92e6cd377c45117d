#pragma once
// The QuizScript commands that act on files, sounds, other programs and the clock: the file.
// family, save and vsave, play and command.playsound, shell and command.runfile, command and
// command.clicommand, runwait and command.runandwait, pause and command.delay. They need no window,
// so they live in the core; the program's script host hands these statements over first.
//
// File failures show the message prompt titled "File Error" with the failure, a blank line and
// the path concerned; the statement then ends and the block goes on. Programs are started through
// Platform::startProgram, which splits the command line itself: nothing reaches a shell.
#include <chrono>
#include <functional>
#include <string>

#include "script/script_host.h"

namespace quiz::script {

class ScriptEngine;

// The clock the waiting commands run against: a monotonic time and a short sleep between two
// turns of the window events. Tests hand in a clock they advance themselves.
struct CommandClock {
  std::function<std::chrono::milliseconds()> now;
  std::function<void(std::chrono::milliseconds)> sleep;
};
CommandClock systemCommandClock();

// Runs the statement when it is one of the commands above; false for every other statement
// (the caller carries those out). The engine gives the test folder, substitution and the host.
bool runCoreCommand(ScriptEngine& engine, CommandKind kind, std::string& statement,
                    const CommandClock& clock = systemCommandClock());

}  // namespace quiz::script
