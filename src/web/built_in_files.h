#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace hooves::web {

// The one file a game in the browser reads, its bytes built into the program.
class built_in_files final : public platform::file_reader {
 public:
  built_in_files(std::string_view name, std::string_view bytes) : name_(name), bytes_(bytes) {}
  // The text as the disk reader would give it from the same bytes.
  platform::text_file read_text_file(std::string_view name) override;

 private:
  std::string_view name_;
  std::string_view bytes_;
};

}  // namespace hooves::web
