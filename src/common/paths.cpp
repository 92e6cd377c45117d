#include "common/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/cp1252.h"
#include "common/vbtext.h"

namespace fs = std::filesystem;

namespace quiz::paths {

bool isAbsolute(std::string_view dataPath) {
  return dataPath.find(":\\") != std::string_view::npos || dataPath.find(":/") != std::string_view::npos ||
         (!dataPath.empty() && (dataPath[0] == '\\' || dataPath[0] == '/'));
}

std::string toNative(std::string_view dataPath) {
  std::string p = cp1252::toUtf8(dataPath);
  for (char& c : p)
    if (c == '\\') c = kSeparator;
  // "c:/dir" -> "/dir": drive letters have no meaning here.
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z')))
    p.erase(0, 2);
  // Doubled separators (network-style paths) are one separator here.
  std::string out;
  out.reserve(p.size());
  for (char c : p)
    if (!(c == kSeparator && !out.empty() && out.back() == kSeparator)) out += c;
  return out;
}

std::string toData(std::string_view nativePath) {
  std::string p = cp1252::fromUtf8(nativePath);
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

std::string resolveExisting(std::string_view nativePath) {
  std::error_code ec;
  const std::string path(nativePath);
  if (path.empty() || fs::exists(path, ec)) return path;
  const bool absolute = path[0] == kSeparator;
  std::string current = absolute ? "/" : "";
  size_t pos = absolute ? 1 : 0;
  bool missing = false;
  while (pos <= path.size()) {
    size_t next = path.find(kSeparator, pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    const bool trailing = next < path.size();
    if (!part.empty()) {
      std::string candidate = current + part;
      if (!missing && !fs::exists(candidate, ec)) {
        const std::string dir = current.empty() ? "." : current;
        const std::string wanted = vb::lcase(cp1252::fromUtf8(part));
        std::string found;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
          const std::string name = it->path().filename().string();
          if (vb::lcase(cp1252::fromUtf8(name)) == wanted) { found = name; break; }
        }
        if (found.empty()) missing = true;
        else candidate = current + found;
      }
      current = candidate;
    }
    if (trailing) current += kSeparator;
    pos = next + 1;
  }
  return current;
}

std::string resolveIn(std::string_view folder, std::string_view dataPath) {
  std::string native = toNative(dataPath);
  if (!isAbsolute(dataPath)) {
    while (!native.empty() && native[0] == kSeparator) native.erase(0, 1);
    native = withTrailingSeparator(folder) + native;
  }
  return resolveExisting(native);
}

std::string withTrailingSeparator(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && f.back() == kSeparator) f.pop_back();
  if (f.empty() || f.back() != kSeparator) f += kSeparator;
  return f;
}

bool exists(const std::string& nativePath) {
  std::error_code ec;
  return fs::exists(nativePath, ec);
}

bool isDirectory(const std::string& nativePath) {
  std::error_code ec;
  return fs::is_directory(nativePath, ec);
}

bool removeFile(const std::string& nativePath) {
  std::error_code ec;
  fs::remove(nativePath, ec);
  return !ec;
}

namespace {

bool writeAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t w = ::write(fd, data + done, size - done);
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Runs fill on a new temporary file beside target, then flushes it and renames it over target.
template <typename Fill>
bool replaceAtomically(const std::string& target, Fill fill) {
  const fs::path t(target);
  const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    temp = (dir / ("." + t.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                   std::to_string(attempt)))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) ::unlink(temp.c_str());  // left by a killed run
  }
  if (fd < 0) return false;
  bool ok = fill(fd);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool writeFileAtomic(const std::string& target, std::string_view data) {
  return replaceAtomically(target, [&](int fd) { return writeAll(fd, data.data(), data.size()); });
}

bool readFile(const std::string& nativePath, std::string& out) {
  if (isDirectory(nativePath)) return false;
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return false;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out = std::move(data);
  return true;
}

bool copyFileAtomic(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY);
  if (in < 0) return false;
  const bool ok = replaceAtomically(target, [&](int fd) {
    std::vector<char> buffer(1 << 20);
    while (true) {
      const ssize_t r = ::read(in, buffer.data(), buffer.size());
      if (r < 0) return false;
      if (r == 0) return true;
      if (!writeAll(fd, buffer.data(), static_cast<size_t>(r))) return false;
    }
  });
  ::close(in);
  return ok;
}

std::string currentDirectory() {
  std::error_code ec;
  const auto p = fs::current_path(ec);
  return ec ? std::string(".") : p.string();
}

}  // namespace quiz::paths
