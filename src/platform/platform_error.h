#pragma once

#include <stdexcept>
#include <string>

namespace hooves::platform {

// A misuse of the text-mode platform (a window that does not fit, a cursor outside its
// window, ...). It ends the program: the front end restores the terminal first, then reports it.
class platform_error : public std::runtime_error {
 public:
  explicit platform_error(const std::string& what) : std::runtime_error(what) {}
};

// The keyboard has nothing more to give: the terminal was closed, or a script ran out.
class input_closed : public std::runtime_error {
 public:
  explicit input_closed(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace hooves::platform
