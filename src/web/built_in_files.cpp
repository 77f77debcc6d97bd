/*
 * Serves one file from bytes in memory; a name that differs gives not_found.
 */
#include "web/built_in_files.h"

#include "platform/disk_file_reader.h"

namespace hooves::web {

platform::text_file built_in_files::read_text_file(std::string_view name) {
  if (name != name_) return platform::not_found();
  return platform::decode_text_file(bytes_);
}

}  // namespace hooves::web
