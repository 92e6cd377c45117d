#include "common/folder_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/io_faults.h"
#include "common/paths.h"

namespace quiz::paths {

bool canCreateFilesIn(const std::string& nativeFolder) {
  if (!io::proceed(io::Op::Open)) return false;
  // Named as the atomic replaces name their temporary files, so a sweep removes one that a killed
  // process left.
  const std::string stem = withTrailingSeparator(nativeFolder) + ".write-check.tmp" + std::to_string(getpid()) + "-";
  int fd = -1;
  std::string probe;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    probe = stem + std::to_string(attempt);
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  ::close(fd);
  if (io::proceed(io::Op::Remove) && ::unlink(probe.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(probe.c_str());
  errno = error;
  return false;
}

}  // namespace quiz::paths
