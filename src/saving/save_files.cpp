#include "saving/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hooves::saving {

namespace {

std::string failure(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

std::optional<std::filesystem::path> absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // A relative path in these variables is to be ignored.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// Makes the folder and any missing parents, each private to the user.
std::string make_folders(const std::filesystem::path& folder) {
  std::filesystem::path built;
  for (const auto& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      return failure("cannot make the folder " + built.string());
    }
  }
  return "";
}

std::string sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("cannot open the folder " + folder.string());
  const bool synced = ::fsync(fd) == 0;
  std::string fault = synced ? "" : failure("cannot sync the folder " + folder.string());
  ::close(fd);
  return fault;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> save_folder(std::string& fault) {
  if (auto state = absolute_variable("XDG_STATE_HOME")) return *state / "hooves";
  if (auto home = absolute_variable("HOME")) return *home / ".local" / "state" / "hooves";
  fault = "neither XDG_STATE_HOME nor HOME names a folder";
  return std::nullopt;
}

std::string replace_file(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.parent_path();
  if (std::string fault = make_folders(folder); !fault.empty()) return fault;
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  // mkstemp makes the file with mode 0600.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return failure("cannot make a temporary file in " + folder.string());
  temporary = name.data();
  std::string fault;
  if (!write_all(fd, bytes)) {
    fault = failure("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    fault = failure("cannot sync " + temporary);
  }
  if (::close(fd) != 0 && fault.empty()) fault = failure("cannot close " + temporary);
  if (fault.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
    fault = failure("cannot rename " + temporary + " to " + file.string());
  }
  if (!fault.empty()) {
    ::unlink(temporary.c_str());
    return fault;
  }
  return sync_folder(folder);
}

std::optional<std::string> read_file(const std::filesystem::path& file, std::size_t limit,
                                     std::string& fault) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fault = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fault = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // One byte past the limit is enough to tell the file is too large.
    if (bytes.size() > limit) break;
  }
  ::close(fd);
  return bytes;
}

std::string move_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return failure("cannot rename " + from.string() + " to " + to.string());
  }
  return sync_folder(to.parent_path());
}

}  // namespace hooves::saving
