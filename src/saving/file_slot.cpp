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

slot_fault write_file(const std::filesystem::path& file, std::string_view bytes) {
  save_trouble trouble = save_trouble::none;
  const auto replaced = replace_file(file, bytes, &trouble);
  if (replaced) return {};
  return {trouble, replaced.error()};
}

bool same_file(const struct stat& a, const std::filesystem::path& b) {
  struct stat other {};
  return ::stat(b.c_str(), &other) == 0 && a.st_dev == other.st_dev && a.st_ino == other.st_ino;
}

}  // namespace

file_slot::file_slot(std::filesystem::path folder, int lock, slot_fault trouble)
    : folder_(std::move(folder)),
      file_(folder_ / save_file_name),
      previous_(folder_ / previous_save_name),
      lock_(lock),
      trouble_(std::move(trouble)) {}

file_slot::file_slot(file_slot&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      previous_(std::move(other.previous_)),
      lock_(other.lock_),
      trouble_(std::move(other.trouble_)) {
  other.lock_ = -1;
}

file_slot::~file_slot() {
  if (lock_ >= 0) ::close(lock_);
}

file_slot::opening file_slot::open(const std::filesystem::path& folder) {
  opening opened;
  save_trouble trouble = save_trouble::none;
  if (const auto made = make_folders(folder, &trouble); !made) {
    opened.slot.emplace(file_slot(folder, -1, {trouble, made.error()}));
    return opened;
  }
  const std::filesystem::path lock_path = folder / lock_file_name;
  const int lock = ::open(lock_path.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0600);
  if (lock < 0) {
    opened.slot.emplace(
        file_slot(folder, -1, fault_of(errno, "cannot open " + lock_path.string())));
    return opened;
  }
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(lock);
    if (error == EWOULDBLOCK) {
      opened.refusal =
          "another game is playing on the save in " + folder.string() + "; end that game first";
    } else {
      opened.slot.emplace(
          file_slot(folder, -1, fault_of(error, "cannot lock " + lock_path.string())));
    }
    return opened;
  }
  opened.slot.emplace(file_slot(folder, lock, {}));
  remove_stale_temporaries(folder, opened.slot->file_, opened.slot->previous_);
  return opened;
}

std::optional<std::string> file_slot::read(slot_fault& fault) {
  struct stat there {};
  if (::lstat(file_.c_str(), &there) != 0 && errno == ENOENT) return std::nullopt;
  auto bytes = read_file(file_, largest_save);
  if (!bytes) {
    fault = {save_trouble::failed, bytes.error()};
    return std::nullopt;
  }
  return std::move(*bytes);
}

slot_fault file_slot::write(std::string_view bytes) {
  return write_file(file_, bytes);
}

slot_fault file_slot::put_aside() {
  slot_fault fault;
  const auto bytes = read(fault);
  if (fault || !bytes) return fault;
  return write_file(previous_, *bytes);
}

void file_slot::remove() {
  ::unlink(file_.c_str());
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
  return same_file(target, file_) || same_file(target, previous_) ||
         same_file(target, folder_ / lock_file_name);
}

}  // namespace hooves::saving
