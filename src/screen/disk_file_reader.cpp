/*
 * Reads text files from disk and returns them in code page 437. The reader tries its folders in
 * order and returns the first file that can be read; a file that is absent, refused or fails
 * midway gives nullopt, and the search moves on to the next folder. The size limit applies to the
 * raw bytes, before they are decoded.
 */
#include "screen/disk_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "screen/cp437.h"

namespace hooves::screen {

namespace {

// Owns the descriptor, so every early return closes it; a copy would close the same number twice.
class file_descriptor {
 public:
  explicit file_descriptor(int fd) : fd_(fd) {}
  ~file_descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string decode_text_file(std::string_view bytes) {
  std::string text = utf8_to_cp437(bytes).value_or(std::string(bytes));
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the \r of a \r\n pair is dropped: "a\r\nb\rc" becomes "a\nb\rc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined.push_back(text[i]);
  }
  return joined;
}

std::optional<std::string> read_text_file_at(const std::filesystem::path& path) {
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  // Asking the open descriptor, not the path, ensures that the file checked is the one read.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > largest_text_file) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    // A signal can interrupt a read before any data arrives; that is no failure, so the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (bytes.size() > largest_text_file) return std::nullopt;
  }
  return decode_text_file(bytes);
}

std::optional<std::string> disk_file_reader::read_text_file(std::string_view name) {
  for (const auto& folder : folders_) {
    if (auto text = read_text_file_at(folder / std::filesystem::path(name))) return text;
  }
  return std::nullopt;
}

}  // namespace hooves::screen
