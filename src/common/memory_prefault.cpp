#include "common/memory_prefault.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quiz::memory {

void prefaultWritable(void* begin, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  // Kernels before 5.14 refuse the advice; the memory then faults as it always did.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)begin;
  (void)bytes;
#endif
}

void reserveMapped(std::string& text, std::size_t bytes) {
  text.reserve(bytes);
  prefaultWritable(text.data() + text.size(), text.capacity() - text.size());
}

void reserveHeap(std::size_t bytes) {
#if defined(__GLIBC__)
  constexpr int kMapThreshold = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
  if (bytes == 0 || bytes >= static_cast<std::size_t>(kMapThreshold)) return;
  // Freed at the top of the heap below the trim threshold, the block stays mapped for what follows.
  void* block = std::malloc(bytes);
  if (!block) return;
  prefaultWritable(block, bytes);
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace quiz::memory
