/*
 * Looks the name up exactly as given; the text found is returned undecoded.
 */
#include "platform/memory_file_reader.h"

namespace hooves::platform {

text_file memory_file_reader::read_text_file(std::string_view name) {
  auto it = files.find(name);
  if (it == files.end()) return not_found();
  return it->second;
}

}  // namespace hooves::platform
