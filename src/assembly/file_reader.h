#pragma once
// Positional reads of one file, singly or in batches of many small pieces. Where the kernel offers
// a submission ring, a batch costs one system call instead of one per piece; elsewhere (or when
// the ring is refused, as some sandboxes do) each piece is one positional read.
#include <memory>
#include <span>
#include <string>

namespace quiz::assembly {

// `width` bytes of the file at `offset`, read into `into`.
struct ReadPiece {
  unsigned long long offset = 0;
  char* into = nullptr;
  size_t width = 0;
};

class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool isOpen() const;
  // Reads up to n bytes at offset; the number read (short only at the end of the file), or -1.
  long long readAt(unsigned long long offset, char* into, size_t n);
  // Fills every piece; what lies past the end of the file reads as zero bytes. false on an error.
  bool readPieces(std::span<const ReadPiece> pieces);

 private:
  struct Handle;
  struct Ring;
  std::unique_ptr<Handle> handle_;
  std::unique_ptr<Ring> ring_;  // made at the first batch
};

}  // namespace quiz::assembly
