#include "platform/disk_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

std::string decode_text_file(std::string_view bytes) {
  std::string text = utf8_to_cp437(bytes).value_or(std::string(bytes));
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined.push_back(text[i]);
  }
  return joined;
}

text_file read_text_file_at(const std::filesystem::path& path) {
  const auto refused = [](file_refusal why) { return text_file{std::nullopt, why}; };
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return refused(missing ? file_refusal::missing : file_refusal::unreadable);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return refused(file_refusal::unreadable);
  if (!S_ISREG(info.st_mode)) return refused(file_refusal::not_regular);
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > largest_text_file) {
    return refused(file_refusal::too_large);
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused(file_refusal::unreadable);
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (bytes.size() > largest_text_file) return refused(file_refusal::too_large);
  }
  return {decode_text_file(bytes), file_refusal::missing};
}

std::optional<std::string> disk_file_reader::read_text_file(std::string_view name) {
  return read_text_file_or_refusal(name).text;
}

text_file disk_file_reader::read_text_file_or_refusal(std::string_view name) {
  for (const auto& folder : folders_) {
    text_file file = read_text_file_at(folder / std::filesystem::path(name));
    if (file.text || file.refusal != file_refusal::missing) return file;
  }
  return {std::nullopt, file_refusal::missing};
}

}  // namespace hooves::platform
