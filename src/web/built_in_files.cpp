#include "web/built_in_files.h"

#include "platform/disk_file_reader.h"

namespace hooves::web {

std::optional<std::string> built_in_files::read_text_file(std::string_view name) {
  if (name != name_) return std::nullopt;
  return platform::decode_text_file(bytes_);
}

}  // namespace hooves::web
