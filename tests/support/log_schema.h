#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace hooves::testing {

// What is wrong with a results log by the log's JSON Schema in docs/, checked line by line
// under node; empty when the log has lines and every one is valid. Needs the test program to
// be built with HOOVES_SOURCE_DIR.
inline std::string log_schema_faults(const std::filesystem::path& log) {
  const std::filesystem::path source = HOOVES_SOURCE_DIR;
  const std::string command = "node '" + (source / "tests/support/validate_log.js").string() +
                              "' '" + (source / "docs/results-log.schema.json").string() + "' '" +
                              log.string() + "' 2>&1";
  FILE* checker = ::popen(command.c_str(), "r");
  if (!checker) return "cannot run node";
  std::string said;
  std::array<char, 4096> chunk{};
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), checker))
    said.append(chunk.data(), got);
  const int status = ::pclose(checker);
  if (status == 0) return "";
  return said.empty() ? "the schema check failed without a word" : said;
}

}  // namespace hooves::testing
