#pragma once

#include <string>
#include <string_view>

#include "records/result.h"

namespace hooves::platform {

// Why a text file gave no text.
enum class file_refusal { missing, too_large, not_regular, unreadable };

// The refusal, and in words.
struct file_trouble {
  file_refusal refusal = file_refusal::missing;
  std::string error;
};

// A text file's text, or why there is none.
using text_file = result<std::string, file_trouble>;

// A file no reader has.
inline file_trouble not_found() {
  return {file_refusal::missing, "not found"};
}

// Whole text files as code page 437 text with "\n" line ends.
class file_reader {
 public:
  virtual ~file_reader() = default;
  virtual text_file read_text_file(std::string_view name) = 0;
};

}  // namespace hooves::platform
