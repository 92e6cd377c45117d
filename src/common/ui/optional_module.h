#pragma once
// Parts of the programs that pull in large libraries (sound: Qt's multimedia and the sound
// server's client; e-mail: Qt's network and TLS) are built as modules and loaded the first time
// they are needed, so that starting a program does not pay for what a sitting may never use.
#include <string>

namespace quiz::ui {

// The address of the C function `entry` in the module `name` (the file lib<name>.so), loaded once
// and kept for the program's life. The module is looked for in the installed module folder (found
// from the binary's own place, as the shared data folder is), in the binary's own folder, and,
// for a binary run from inside the build tree (the tests), in the build's program folder.
// nullptr when it cannot be found or loaded; `error` then says why.
void* moduleEntry(const std::string& name, const char* entry, std::string* error = nullptr);

}  // namespace quiz::ui
