#include "web/built_in_files.h"

#include "screen/disk_file_reader.h"

namespace hooves::web {

std::optional<std::string> built_in_files::read_text_file(std::string_view name) {
  if (name != name_) return std::nullopt;
  return screen::decode_text_file(bytes_);
}

}  // namespace hooves::web
