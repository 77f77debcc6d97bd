#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace hooves::platform {

// Text files kept in memory, by name.
class memory_file_reader final : public file_reader {
 public:
  text_file read_text_file(std::string_view name) override;
  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace hooves::platform
