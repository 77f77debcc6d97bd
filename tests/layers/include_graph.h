#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hooves::testing {

// One line of the layer table: a folder of the source tree and the layers it includes directly.
struct layer {
  std::string folder;
  std::vector<std::string> uses;
};

// The table's lines, lowest layer first; '#' starts a comment line.
std::vector<layer> read_layer_table(std::string_view text);

// Everything wrong with the layering of a source tree, one message per fault: a table line that
// uses a layer not above it in the table, a source file in no layer, an #include "..." the
// table does not allow or that names no file of the tree, and folders that include each other.
std::vector<std::string> layering_faults(const std::filesystem::path& root,
                                         const std::vector<layer>& table);

}  // namespace hooves::testing
