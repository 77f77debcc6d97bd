#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace hooves::platform {

// The largest text file the game will read; the help text is a few kilobytes.
inline constexpr std::size_t largest_text_file = 1 << 20;

// Reads a file whole as code page 437 text: valid UTF-8 is mapped to the code page, anything
// else is taken byte for byte; CRLF becomes "\n". Regular files only, and only up to
// largest_text_file bytes: a FIFO, a device or a directory is refused without blocking.
text_file read_text_file_at(const std::filesystem::path& path);

// Turns the raw bytes of a text file into the game's text.
std::string decode_text_file(std::string_view bytes);

// Looks a bare file name up in each folder in turn. The first file there is the one: when it
// is refused, the folders after it are not tried, so that the refusal is seen.
class disk_file_reader final : public file_reader {
 public:
  explicit disk_file_reader(std::vector<std::filesystem::path> folders)
      : folders_(std::move(folders)) {}
  text_file read_text_file(std::string_view name) override;

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace hooves::platform
