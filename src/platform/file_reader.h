#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hooves::platform {

// Why a text file gave no text.
enum class file_refusal { missing, too_large, not_regular, unreadable };

// A text file's text, or why there is none.
struct text_file {
  std::optional<std::string> text;
  file_refusal refusal = file_refusal::missing;
};

// Whole text files as code page 437 text with "\n" line ends; empty when unreadable.
class file_reader {
 public:
  virtual ~file_reader() = default;
  virtual std::optional<std::string> read_text_file(std::string_view name) = 0;
  // The same with the reason when there is no text; a reader that cannot tell calls the file
  // missing.
  virtual text_file read_text_file_or_refusal(std::string_view name) {
    return {read_text_file(name), file_refusal::missing};
  }
};

}  // namespace hooves::platform
