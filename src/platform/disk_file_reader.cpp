/*
 * Finds a text file in the folders, reads it whole through POSIX calls and decodes it for the
 * game. The file is opened first and the checks are made on the open descriptor, so the file
 * checked is the file read. Each failure becomes a file_trouble, and only a missing file sends the
 * search on to the next folder.
 */
#include "platform/disk_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"

namespace hooves::platform {

namespace {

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

// The call that failed, by its errno.
file_trouble unreadable() {
  // Must run before another call can change errno; the descriptor is closed only after this result
  // is built.
  return {file_refusal::unreadable, std::strerror(errno)};
}

file_trouble too_large() {
  return {file_refusal::too_large, "larger than " + std::to_string(largest_text_file) + " bytes"};
}

}  // namespace

std::string decode_text_file(std::string_view bytes) {
  std::string text = utf8_to_cp437(bytes).value_or(std::string(bytes));
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the \r of a pair goes: "a\r\nb" becomes "a\nb", while a lone \r stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined.push_back(text[i]);
  }
  return joined;
}

text_file read_text_file_at(const std::filesystem::path& path) {
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // ENOTDIR means that a part of the path is no folder; it counts as missing, so the next folder
  // is still tried.
  if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? not_found() : unreadable();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return unreadable();
  if (!S_ISREG(info.st_mode)) return file_trouble{file_refusal::not_regular, "not a regular file"};
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > largest_text_file) {
    return too_large();
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    // A signal interrupted the read before any byte came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unreadable();
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (bytes.size() > largest_text_file) return too_large();
  }
  return decode_text_file(bytes);
}

text_file disk_file_reader::read_text_file(std::string_view name) {
  for (const auto& folder : folders_) {
    text_file file = read_text_file_at(folder / std::filesystem::path(name));
    if (file || file.why().refusal != file_refusal::missing) return file;
  }
  return not_found();
}

}  // namespace hooves::platform
