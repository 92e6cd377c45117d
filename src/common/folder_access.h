#pragma once
// Whether the programs can write where they are about to: a folder of an installed package or a
// test on a read-only medium must be told before a sitting starts, not found out half way.
#include <string>

namespace quiz::paths {

// Whether new files can be made in the folder: a temporary file is made there and removed again
// (reported to the fault seam as an open and a removal). false, with errno saying why, for a
// folder on a read-only file system, one the user may not write, or one that does not exist.
bool canCreateFilesIn(const std::string& nativeFolder);

}  // namespace quiz::paths
