/*
 * Puts a game's files on disk in a way that outlasts a crash, and reads them back within a size
 * limit. A replacement runs from making missing folders, through a temporary file written and
 * synced, to a rename over the real name and a sync of the folder; moving a file ends in the same
 * folder sync. Failures come back as a text built from errno, paired for the writers with the kind
 * of trouble that errno stands for.
 */
#include "saving/save_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace hooves::saving {

namespace {

// Reads errno as it stands, so it has to run before any other call that may set errno, a close
// included.
std::string with_errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Unset, empty and relative values all count as no value, so the caller falls through to its next
// choice.
std::optional<std::filesystem::path> absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // A relative path in these variables is to be ignored.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// A rename changes the folder, not the file, so syncing the file alone would not make the new name
// last. Empty on success, else what failed.
std::string sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return with_errno("cannot open the folder " + folder.string());
  const bool synced = ::fsync(fd) == 0;
  // The text is built before the descriptor is closed, while errno is still the one fsync set.
  std::string fault = synced ? "" : with_errno("cannot sync the folder " + folder.string());
  ::close(fd);
  return fault;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only a part: of 10000 bytes with 4096 taken, the next round offers the
    // remaining 5904.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The temporary file written, synced and renamed over the file; empty on success, else what
// failed, with the errno of the call that failed.
std::string write_and_rename(const std::filesystem::path& file, std::string_view bytes,
                             int& error) {
  const std::filesystem::path folder = file.parent_path();
  // In the same folder as the file, since a rename cannot cross file systems.
  std::string temporary = (folder / (temporary_prefix(file) + "XXXXXX")).string();
  // mkostemp writes the name it chose over the X's, so it needs a writable buffer ending in a
  // null; the name is read back from it below.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  // mkstemp makes the file with mode 0600.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return with_errno("cannot make a temporary file in " + folder.string());
  }
  temporary = name.data();
  std::string fault;
  if (!write_all(fd, bytes)) {
    fault = with_errno("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    fault = with_errno("cannot sync " + temporary);
  }
  // Kept before close can change errno. After a good write the value means nothing, and the caller
  // looks at it only when there is a fault.
  error = errno;
  // Some file systems report a failed write only at close. An earlier fault stands, being the
  // first cause.
  if (::close(fd) != 0 && fault.empty()) {
    error = errno;
    fault = with_errno("cannot close " + temporary);
  }
  // Only a file fully written and synced may take the name; renamed sooner, a crash could leave
  // the name on incomplete bytes.
  if (fault.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = errno;
    fault = with_errno("cannot rename " + temporary + " to " + file.string());
  }
  if (!fault.empty()) {
    ::unlink(temporary.c_str());
    return fault;
  }
  // The new bytes already stand under the file's name here, so a fault from this sync does not
  // mean the old file is still there.
  fault = sync_folder(folder);
  error = errno;
  return fault;
}

}  // namespace

// Needs the errno of the failed call itself. The troubles blocked and taken have no errno here.
save_trouble trouble_of(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return save_trouble::disk_full;
    // A limit on the size of any one file, as a quota or a container sets.
    case EFBIG:
      return save_trouble::too_large;
    case EACCES:
    case EPERM:
      return save_trouble::no_permission;
    case EROFS:
      return save_trouble::read_only;
    case ENOENT:
    case ENOTDIR:
      return save_trouble::no_folder;
    default:
      return save_trouble::failed;
  }
}

result<std::filesystem::path> save_folder() {
  if (auto state = absolute_variable("XDG_STATE_HOME")) return *state / "hooves";
  if (auto home = absolute_variable("HOME")) return *home / ".local" / "state" / "hooves";
  return failure{"neither XDG_STATE_HOME nor HOME names a folder"};
}

slot_result<done> make_folders(const std::filesystem::path& folder) {
  std::filesystem::path built;
  for (const auto& part : folder) {
    // For /a/b this makes /, then /a, then /a/b. A part that exists passes as EEXIST and keeps the
    // mode it has.
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      return slot_fault{trouble_of(errno), with_errno("cannot make the folder " + built.string())};
    }
  }
  // A file where the folder should be is found here, not by the first file made in it.
  struct stat made {};
  // EEXIST is also what mkdir gives for a plain file, hence this look. stat follows links, so a
  // link to a folder will do.
  if (::stat(folder.c_str(), &made) != 0 || !S_ISDIR(made.st_mode)) {
    return slot_fault{save_trouble::no_folder,
                      "cannot make the folder " + folder.string() + ": a file is in its place"};
  }
  return done{};
}

std::string temporary_prefix(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".";
}

slot_result<done> replace_file(const std::filesystem::path& file, std::string_view bytes) {
  if (auto made = make_folders(file.parent_path()); !made) return made;
  int error = 0;
  std::string fault = write_and_rename(file, bytes, error);
  if (fault.empty()) return done{};
  return slot_fault{trouble_of(error), std::move(fault)};
}

slot_result<done> move_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return slot_fault{trouble_of(errno),
                      with_errno("cannot rename " + from.string() + " to " + to.string())};
  }
  if (std::string fault = sync_folder(to.parent_path()); !fault.empty()) {
    return slot_fault{trouble_of(errno), std::move(fault)};
  }
  return done{};
}

// With a limit of 1048576 bytes, a file of that size gives EFBIG and a smaller one ENOSPC. It goes
// by the file's present size, so it must be asked before the partial line is cut off.
int short_write_error(int fd) {
  rlimit limit{};
  struct stat file {};
  const bool at_limit = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                        ::fstat(fd, &file) == 0 &&
                        static_cast<rlim_t>(file.st_size) >= limit.rlim_cur;
  return at_limit ? EFBIG : ENOSPC;
}

result<std::string> read_file(const std::filesystem::path& file, std::size_t limit) {
  // Opened without waiting (a FIFO would wait for a writer) and without following a link.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return failure{errno == ELOOP ? "it is a symbolic link" : std::strerror(errno)};
  // In the words the loader has for bytes too many to be a save.
  const failure too_large{"the file is far too large to be a saved game"};
  struct stat kind {};
  // Asked of the open descriptor rather than the name, so that what is checked is what is read.
  if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
    ::close(fd);
    return failure{"it is not a regular file"};
  }
  if (static_cast<std::uintmax_t>(kind.st_size) > limit) {
    ::close(fd);
    return too_large;
  }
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
    // The file may grow while it is read.
    if (bytes.size() > limit) {
      ::close(fd);
      return too_large;
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace hooves::saving
