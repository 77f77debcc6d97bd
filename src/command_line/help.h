#pragma once

#include <string>

namespace hooves::command_line {

// Exit statuses besides 0.
inline constexpr int cannot_start = 1;
inline constexpr int bad_arguments = 2;
inline constexpr int stopped_by_fault = 70;

// "usage: hooves ...", from the table of options.
std::string usage();

// What --help prints.
std::string help_text();

}  // namespace hooves::command_line
