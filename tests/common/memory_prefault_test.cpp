/*
 * Tests three memory helpers. prefaultWritable must make resident only the whole pages inside the
 * range it is given, without changing what memory holds. reserveMapped must enlarge a string's
 * capacity and keep its text. reserveHeap must keep the top of the heap, so that a later 2 MiB
 * malloc is served from the heap instead of its own mapping. Mapping creates fresh anonymous pages
 * and reports which of them are resident through mincore.
 */
#include "common/memory_prefault.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature, while GCC defines __SANITIZE_ADDRESS__, so
// both are checked.
#define QUIZ_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUIZ_SANITIZED_ALLOCATOR 1
#endif

namespace {

#if defined(QUIZ_SANITIZED_ALLOCATOR)
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

struct Mapping {
  explicit Mapping(std::size_t pages)
      : size(pages * kPage),
        bytes(static_cast<unsigned char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
  ~Mapping() { munmap(bytes, size); }
  // mincore sets bit 0 of each page's byte when that page is resident.
  std::vector<bool> resident() const {
    std::vector<unsigned char> flags(size / kPage);
    mincore(bytes, size, flags.data());
    std::vector<bool> result;
    for (unsigned char f : flags) result.push_back(f & 1);
    return result;
  }
  std::size_t size;
  unsigned char* bytes;
};

TEST(MemoryPrefault, MapsTheWholePagesInsideTheRangeAndNoOthers) {
  Mapping fresh(8);
  ASSERT_NE(fresh.bytes, MAP_FAILED);
  // Page 7 is probed with MADV_POPULATE_WRITE; a kernel that refuses the call skips the test. The
  // probe also makes page 7 resident, which is why the last expected entry is true.
  if (madvise(fresh.bytes + 7 * kPage, kPage, MADV_POPULATE_WRITE) != 0) GTEST_SKIP() << "the kernel maps no range in advance";
  // From the middle of page 1 to the middle of page 5: pages 2 to 4 are whole.
  quiz::memory::prefaultWritable(fresh.bytes + kPage + 10, 4 * kPage);
  // The range starts 10 bytes into page 1 and ends at 5 * kPage + 10, inside page 5. Only pages 2
  // to 4 lie wholly inside it, so pages 1 and 5 must stay unmapped.
  const std::vector<bool> expected{false, false, true, true, true, false, false, true};
  EXPECT_EQ(fresh.resident(), expected);
}

TEST(MemoryPrefault, LeavesWhatTheMemoryHoldsAsItWas) {
  Mapping written(6);
  ASSERT_NE(written.bytes, MAP_FAILED);
  // Every 97th byte gets a nonzero marker and every other byte stays 0, so any write by the
  // prefault would show up in the check below.
  for (std::size_t i = 0; i < written.size; i += 97) written.bytes[i] = static_cast<unsigned char>(i / 97 + 1);
  struct Range {
    std::size_t offset, length;
  };
  // The ranges cover an empty one, one inside a page, one crossing a page boundary, one of several
  // pages, and the whole mapping.
  for (const Range r : {Range{0, 0}, Range{5, 3}, Range{kPage - 1, 2}, Range{3, 4 * kPage}, Range{0, 6 * kPage}})
    quiz::memory::prefaultWritable(written.bytes + r.offset, r.length);
  for (std::size_t i = 0; i < written.size; ++i)
    ASSERT_EQ(written.bytes[i], i % 97 == 0 ? static_cast<unsigned char>(i / 97 + 1) : 0) << "byte " << i;

  std::string text = "the report so far";
  quiz::memory::reserveMapped(text, 1 << 20);
  EXPECT_EQ(text, "the report so far");
  EXPECT_GE(text.capacity(), std::size_t{1} << 20);
}

TEST(MemoryPrefault, AReservedHeapStaysForTheBlocksThatFollow) {
  if (kSanitizedAllocator) GTEST_SKIP() << "the sanitizer's allocator replaces the one tuned here";
  quiz::memory::reserveHeap(1 << 20);
  // keepcost is the releasable space at the top of the heap; at least 1 MiB of it must remain.
  EXPECT_GE(mallinfo2().keepcost, std::size_t{1} << 20);  // the top of the heap was kept
  // A block of 2 MiB now comes from the heap, not from a mapping of its own.
  const std::size_t mapped = mallinfo2().hblks;
  void* block = std::malloc(2 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(mallinfo2().hblks, mapped);
  std::free(block);
}

}  // namespace
