#include "saving/file_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "saving/save_files.h"
#include "saving/saved_game_json.h"

namespace hooves::saving {

namespace {

// Tries for the lock before giving up on a lock file that keeps being replaced.
constexpr int lock_attempts = 16;

slot_fault fault_of(int error, const std::string& what) {
  return {trouble_of(error), what + ": " + std::strerror(error)};
}

// Names that replace_file gives its temporary files: the prefix and six more characters.
bool is_temporary_of(const std::string& name, const std::filesystem::path& file) {
  const std::string prefix = temporary_prefix(file);
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// The temporary files of saves cut short by a kill; only the lock's holder may remove them.
void remove_stale_temporaries(const std::filesystem::path& folder,
                              const std::filesystem::path& file,
                              const std::filesystem::path& previous) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (is_temporary_of(name, file) || is_temporary_of(name, previous)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

bool same_file(const struct stat& a, const std::filesystem::path& b) {
  struct stat other {};
  return ::stat(b.c_str(), &other) == 0 && a.st_dev == other.st_dev && a.st_ino == other.st_ino;
}

// True while the open file is the one at the path, not one removed or replaced since.
bool is_at(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat there {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

// The same file, unchanged: an inode number alone may be another file's once the first is gone.
bool same_save(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::optional<struct stat> regular_file_at(const std::filesystem::path& path) {
  struct stat there {};
  if (::lstat(path.c_str(), &there) != 0 || !S_ISREG(there.st_mode)) return std::nullopt;
  return there;
}

// A holder removes the lock file while it still holds it, so a lock taken on a file that is no
// longer at the path is no lock: the file at the path is opened and tried again. The lock's
// descriptor, or -1 when another game holds it.
slot_result<int> take_lock(const std::filesystem::path& lock_file) {
  for (int attempt = 0; attempt < lock_attempts; ++attempt) {
    const int fd = ::open(lock_file.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd < 0) return fault_of(errno, "cannot open " + lock_file.string());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return -1;
      return fault_of(error, "cannot lock " + lock_file.string());
    }
    if (is_at(fd, lock_file)) return fd;
    ::close(fd);
  }
  return slot_fault{save_trouble::failed,
                    "cannot lock " + lock_file.string() + ": it is replaced each time it is taken"};
}

}  // namespace

file_slot::file_slot(std::filesystem::path folder, int lock, std::optional<slot_fault> trouble)
    : folder_(std::move(folder)),
      file_(folder_ / save_file_name),
      previous_(folder_ / previous_save_name),
      lock_file_(folder_ / lock_file_name),
      lock_(lock),
      trouble_(std::move(trouble)) {}

file_slot::file_slot(file_slot&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      previous_(std::move(other.previous_)),
      lock_file_(std::move(other.lock_file_)),
      lock_(other.lock_),
      trouble_(std::move(other.trouble_)),
      known_(other.known_) {
  other.lock_ = -1;
}

file_slot::~file_slot() {
  if (lock_ < 0) return;
  // Removed while still held: a game that opened it meanwhile finds it gone once it has the lock,
  // and takes the next one. One that another game put in its place is left alone.
  if (is_at(lock_, lock_file_)) ::unlink(lock_file_.c_str());
  ::close(lock_);
}

file_slot::opening file_slot::open(const std::filesystem::path& folder) {
  opening opened;
  if (const auto made = make_folders(folder); !made) {
    opened.slot.emplace(file_slot(folder, -1, made.why()));
    return opened;
  }
  const slot_result<int> taken = take_lock(folder / lock_file_name);
  if (!taken) {
    opened.slot.emplace(file_slot(folder, -1, taken.why()));
  } else if (*taken < 0) {
    opened.refusal =
        "another game is playing on the save in " + folder.string() + "; end that game first";
  } else {
    opened.slot.emplace(file_slot(folder, *taken, std::nullopt));
    remove_stale_temporaries(folder, opened.slot->file_, opened.slot->previous_);
    opened.slot->known_ = regular_file_at(opened.slot->file_);
  }
  return opened;
}

slot_result<done> file_slot::keep_lock() {
  if (lock_ >= 0 && is_at(lock_, lock_file_)) return done{};
  if (auto made = make_folders(folder_); !made) return made;
  const slot_result<int> taken = take_lock(lock_file_);
  if (!taken) return taken.why();
  if (*taken < 0) {
    return slot_fault{save_trouble::taken,
                      "another game is playing on the save in " + folder_.string()};
  }
  if (lock_ >= 0) ::close(lock_);
  lock_ = *taken;
  remove_stale_temporaries(folder_, file_, previous_);
  // A save other than the one this slot last had there is another game's, or from before the
  // folder was replaced: kept as the earlier game, never written over.
  const auto there = regular_file_at(file_);
  const bool known = there && known_ && same_save(*there, *known_);
  return known ? done{} : move_aside();
}

slot_result<std::optional<std::string>> file_slot::read() {
  struct stat there {};
  // No folder, or a file in its place: no save either way.
  if (::lstat(file_.c_str(), &there) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return std::optional<std::string>();
  auto bytes = read_file(file_, largest_save);
  if (!bytes) return slot_fault{save_trouble::failed, bytes.error()};
  return std::optional(std::move(*bytes));
}

slot_result<done> file_slot::write(std::string_view bytes) {
  if (auto held = keep_lock(); !held) return held;
  auto written = replace_file(file_, bytes);
  if (written) known_ = regular_file_at(file_);
  return written;
}

slot_result<done> file_slot::put_aside() {
  if (auto held = keep_lock(); !held) return held;
  return move_aside();
}

slot_result<done> file_slot::move_aside() {
  struct stat there {};
  if (::lstat(file_.c_str(), &there) != 0) {
    if (errno == ENOENT) return done{};
    return fault_of(errno, "cannot set aside " + file_.string());
  }
  // Only a regular file is a save to keep; what else stands there is refused as reading it is.
  if (!S_ISREG(there.st_mode)) {
    return slot_fault{save_trouble::failed,
                      "cannot set aside " + file_.string() + ": it is " +
                          (S_ISLNK(there.st_mode) ? "a symbolic link" : "not a regular file")};
  }
  if (auto moved = move_file(file_, previous_); !moved) return moved;
  known_.reset();
  return done{};
}

void file_slot::remove() {
  if (!keep_lock()) return;
  ::unlink(file_.c_str());
  known_.reset();
}

bool file_slot::holds(const std::filesystem::path& path) const {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(folder_, error);
  const std::filesystem::path named = std::filesystem::weakly_canonical(path, error);
  if (named.parent_path() == folder) {
    const std::string name = named.filename().string();
    if (name == save_file_name || name == previous_save_name || name == lock_file_name ||
        is_temporary_of(name, file_) || is_temporary_of(name, previous_)) {
      return true;
    }
  }
  // Another name for the same file, through a hard or a symbolic link.
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;
  return same_file(target, file_) || same_file(target, previous_) || same_file(target, lock_file_);
}

}  // namespace hooves::saving
