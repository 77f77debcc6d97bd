#include "platform/memory_file_reader.h"

namespace hooves::platform {

std::optional<std::string> memory_file_reader::read_text_file(std::string_view name) {
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

}  // namespace hooves::platform
