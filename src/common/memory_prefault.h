// Fresh memory is mapped one page per fault the first time it is written. On a virtual machine a
// fault can cost ten microseconds and more, so a program that fills megabytes at once (a window's
// drawing buffer, a long report) spends more time in faults than in its own work. Asking the kernel
// to map a whole range in one call costs a twentieth of that and changes nothing else: the pages
// would be written anyway.
#pragma once

#include <cstddef>
#include <string>

namespace quiz::memory {

// Maps the whole pages inside [begin, begin + bytes) writable, when the system can; the pages at
// the edges, which other memory may share, are left to fault as usual. Never fails: where the call
// is not known the memory simply faults page by page.
void prefaultWritable(void* begin, std::size_t bytes);

// Makes room for `bytes` characters in `text` (as reserve does) and maps the room in one call:
// for a text of megabytes that is about to be written.
void reserveMapped(std::string& text, std::size_t bytes);

// Grows the heap by `bytes`, mapped in one call, and keeps it for the allocations to come. The
// allocator then serves blocks of up to 4 MiB from the heap and returns its top to the system only
// past 8 MiB, the thresholds it would reach by itself once such blocks come and go. Meant for the
// start of a program, with about as much as the program will use anyway, so that the peak memory
// stays what it was.
void reserveHeap(std::size_t bytes);

}  // namespace quiz::memory
