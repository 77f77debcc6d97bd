/*
 * Runs the include checker on the real source tree and on small trees written for the purpose. The
 * real tree must give no faults, while a copy of it with one upward include appended must give
 * two, which shows that the checker notices such a change. The small trees compare whole fault
 * lists, so wording and order both count. scratch_tree owns each temporary folder and deletes it
 * when it goes out of scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "include_graph.h"

namespace hooves::testing {
namespace {

namespace fs = std::filesystem;

const fs::path source_root = HOOVES_SOURCE_DIR;

std::string read_file(const fs::path& file) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<layer> source_table() {
  return read_layer_table(read_file(source_root / "layers.txt"));
}

// A source tree of its own under the temporary folder, removed again at the end of the test.
struct scratch_tree {
  fs::path root;
  // The process id keeps test processes that run side by side apart. Within one process a name can
  // be reused only after the earlier tree is gone, because the constructor clears the folder
  // first.
  explicit scratch_tree(const std::string& name)
      : root(fs::temp_directory_path() /
             ("hooves-layers-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~scratch_tree() { fs::remove_all(root); }
  // A copy would share the folder, and the first of the two to be destroyed would delete it under
  // the other.
  scratch_tree(const scratch_tree&) = delete;
  scratch_tree& operator=(const scratch_tree&) = delete;

  void write(const std::string& name, const std::string& text) const {
    fs::create_directories((root / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the checker reads it.
    std::ofstream(root / name) << text;
  }
};

TEST(Layering, TheSourceTreeKeepsItsLayers) {
  const auto table = source_table();
  // Without layers.txt the table is empty; stopping here avoids a fault for each source file.
  ASSERT_FALSE(table.empty());
  const auto faults = layering_faults(source_root, table);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(Layering, AnUpwardIncludeInTheSourceTreeIsCaught) {
  const scratch_tree copy("upward");
  fs::copy(source_root, copy.root, fs::copy_options::recursive);
  const fs::path updates = copy.root / "records" / "updates.cpp";
  ASSERT_TRUE(fs::is_regular_file(updates));
  std::ofstream(updates, std::ios::app) << "#include \"shell/main_menu.h\"\n";
  const auto faults = layering_faults(copy.root, source_table());
  // One message is for the include and one for the loop, so the count holds only while the real
  // tree has no faults.
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0],
            "records/updates.cpp includes shell/main_menu.h: records may not include shell");
  // The shell reaches the records through every layer between, which closes a loop.
  EXPECT_EQ(faults[1].rfind("folders include each other: ", 0), 0u);
  // The folders in between depend on the tree. The cycle text repeats its first folder at the end,
  // so this edge shows up wherever the search began.
  EXPECT_NE(faults[1].find("records -> shell"), std::string::npos);
}

TEST(Layering, SmallTreesAndWhatIsWrongWithThem) {
  struct tree_case {
    const char* name;
    const char* table;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> faults;
  };
  const std::string base_h = "#pragma once\n";
  // In the upward case base may reach only itself, so its include of top/c.h is a fault; top
  // includes base in turn, which adds the cycle message.
  const std::vector<tree_case> cases = {
      {"downward and through a layer between",
       "base\nmiddle base\n# a comment\ntop middle\n",
       {{"base/a.h", base_h},
        {"middle/b.h", "#include \"base/a.h\"\n"},
        {"top/c.cpp", "#include \"top/c.h\"\n#include \"base/a.h\"\n#include <vector>\n"},
        {"top/c.h", "#include \"middle/b.h\"\n"}},
       {}},
      {"upward",
       "base\ntop base\n",
       {{"base/a.h", base_h},
        {"base/a.cpp", "#include \"base/a.h\"\n  #  include \"top/c.h\"\n"},
        {"top/c.h", "#include \"base/a.h\"\n"}},
       {"base/a.cpp includes top/c.h: base may not include top",
        "folders include each other: base -> top -> base"}},
      {"sideways between layers that share one below",
       "base\nleft base\nright base\n",
       {{"base/a.h", base_h}, {"left/l.h", "#include \"right/r.h\"\n"}, {"right/r.h", base_h}},
       {"left/l.h includes right/r.h: left may not include right"}},
      {"a commented-out include is no include",
       "base\ntop base\n",
       {{"base/a.h", "// #include \"top/c.h\"\n"}, {"top/c.h", base_h}},
       {}},
      {"a folder the table does not list",
       "base\n",
       {{"base/a.h", base_h}, {"extra/e.h", "#include \"base/a.h\"\n"}},
       {"extra/e.h is in no layer"}},
      {"an include that names no file",
       "base\n",
       {{"base/a.h", "#include \"base/gone.h\"\n"}},
       {"base/a.h includes base/gone.h, which is no file of the tree"}},
      {"a table line using a layer further down the table",
       "base top\ntop\n",
       {{"base/a.h", base_h}},
       {"layer base uses top, which is not below it"}},
      {"a nested folder is a layer of its own",
       "base\nbase/front base\ntop base\n",
       {{"base/a.h", "#include \"base/front/f.h\"\n"},
        {"base/front/f.h", "#include \"base/a.h\"\n"}},
       {"base/a.h includes base/front/f.h: base may not include base/front",
        "folders include each other: base -> base/front -> base"}},
  };
  for (const tree_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder name, which works because each tree is deleted before the next is
    // made.
    const scratch_tree tree("small");
    for (const auto& [name, text] : c.files)
      tree.write(name, text);
    EXPECT_EQ(layering_faults(tree.root, read_layer_table(c.table)), c.faults);
  }
}

}  // namespace
}  // namespace hooves::testing
