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

std::string with_errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Done when nothing went wrong, else the failure.
result<done> done_unless(std::string error) {
  if (error.empty()) return done{};
  return failure{std::move(error)};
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
      return with_errno("cannot make the folder " + built.string());
    }
  }
  return "";
}

std::string sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return with_errno("cannot open the folder " + folder.string());
  const bool synced = ::fsync(fd) == 0;
  std::string fault = synced ? "" : with_errno("cannot sync the folder " + folder.string());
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

result<std::filesystem::path> save_folder() {
  if (auto state = absolute_variable("XDG_STATE_HOME")) return *state / "hooves";
  if (auto home = absolute_variable("HOME")) return *home / ".local" / "state" / "hooves";
  return failure{"neither XDG_STATE_HOME nor HOME names a folder"};
}

result<done> replace_file(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.parent_path();
  if (std::string fault = make_folders(folder); !fault.empty()) return failure{std::move(fault)};
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  // mkstemp makes the file with mode 0600.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return failure{with_errno("cannot make a temporary file in " + folder.string())};
  temporary = name.data();
  std::string fault;
  if (!write_all(fd, bytes)) {
    fault = with_errno("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    fault = with_errno("cannot sync " + temporary);
  }
  if (::close(fd) != 0 && fault.empty()) fault = with_errno("cannot close " + temporary);
  if (fault.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
    fault = with_errno("cannot rename " + temporary + " to " + file.string());
  }
  if (!fault.empty()) {
    ::unlink(temporary.c_str());
    return failure{std::move(fault)};
  }
  return done_unless(sync_folder(folder));
}

result<std::string> read_file(const std::filesystem::path& file, std::size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure{std::strerror(errno)};
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure why{std::strerror(errno)};
      ::close(fd);
      return why;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // One byte past the limit is enough to tell the file is too large.
    if (bytes.size() > limit) break;
  }
  ::close(fd);
  return bytes;
}

result<done> move_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return failure{with_errno("cannot rename " + from.string() + " to " + to.string())};
  }
  return done_unless(sync_folder(to.parent_path()));
}

}  // namespace hooves::saving
