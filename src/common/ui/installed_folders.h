#pragma once
// Where a program finds the files installed with it and where it keeps the user's own files.
// The shared data folder is share/<project>/ beside the binary's bin/ folder, found from the
// binary's own place, so an install under any prefix or staging root works. The user's data
// folder is the system's per-user data location (QStandardPaths; $XDG_DATA_HOME/<project>/ on
// Linux): everything a program writes outside a test or package folder goes there, never beside
// an installed binary.
#include <string>

namespace quiz::ui {

// The installed shared data folder (ending with a separator), or "" when this binary does not
// run from an install (a build tree).
std::string sharedDataFolder();

// The user's data folder (ending with a separator), made when missing; "" when it cannot be made.
std::string userDataFolder();

// The desktop entry a program's windows belong to (its name without ".desktop"): the project's id
// (a reversed domain name) for examrun, which has an entry of its own; the launcher's entry
// (the id and ".launcher") for the launcher and the programs it starts.
std::string desktopEntryName(const std::string& programName);

// The program's icon in every drawn size, for its windows.
void setProgramIcon();

}  // namespace quiz::ui
