/*
 * Checks the quoted includes of a source tree against a table of layers and reports each breach as
 * a message. The table text is parsed into lines, and layering_faults expands these into the set
 * of folders each layer may reach. It then walks the files, finds the layer at both ends of an
 * include and compares the pair with that set. The folder edges gathered on the walk feed a search
 * for one cycle. Messages come in a fixed order: table faults, file faults by path, then the
 * cycle.
 */
#include "include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace hooves::testing {

namespace {

namespace fs = std::filesystem;

using folder_graph = std::map<std::string, std::set<std::string>>;

bool is_source(const fs::path& file) {
  return file.extension() == ".h" || file.extension() == ".cpp";
}

// The layer a path of the tree lies in: the longest table folder that holds it.
std::string layer_of(const std::string& path, const std::vector<layer>& table) {
  std::string best;
  for (const layer& l : table) {
    // The slash keeps base from claiming basement/x.h. With base and base/front both listed,
    // base/front/f.h goes to base/front whatever their order in the table.
    const std::string prefix = l.folder + "/";
    if (path.compare(0, prefix.size(), prefix) == 0 && l.folder.size() > best.size()) {
      best = l.folder;
    }
  }
  return best;
}

// What each layer may include: itself, what its line names, and what those may include.
folder_graph allowed_includes(const std::vector<layer>& table, std::vector<std::string>& faults) {
  folder_graph allowed;
  for (const layer& l : table) {
    if (allowed.count(l.folder) != 0) faults.push_back("layer " + l.folder + " is listed twice");
    std::set<std::string>& sees = allowed[l.folder];
    sees.insert(l.folder);
    for (const std::string& used : l.uses) {
      const auto below = allowed.find(used);
      // The layer's own entry exists by now, so a line that names itself has to be caught by
      // comparison.
      if (below == allowed.end() || used == l.folder) {
        faults.push_back("layer " + l.folder + " uses " + used + ", which is not below it");
        continue;
      }
      // Lower lines are finished first, so copying their sets brings in indirect layers: if top
      // uses middle and middle uses base, top gets all three.
      sees.insert(below->second.begin(), below->second.end());
    }
  }
  return allowed;
}

std::vector<std::string> quoted_includes(const fs::path& file) {
  // The backslash before the last quote keeps the raw string from ending there; the pattern still
  // matches a plain quote. The anchor passes over includes behind a // marker.
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::ifstream in(file);
  std::vector<std::string> names;
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, include_line)) names.push_back(match[1]);
  }
  return names;
}

// The first cycle of folders found, as "a -> b -> a"; empty when there is none.
std::string first_cycle(const folder_graph& graph) {
  std::map<std::string, int> state;  // 1 on the path being followed, 2 done
  std::vector<std::string> path;
  std::string cycle;
  // Depth-first search: an edge to a folder still on the path closes a loop. With the path a, b, c
  // and an edge from c to b, the text is "b -> c -> b".
  const std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    const auto edges = graph.find(folder);
    if (edges != graph.end()) {
      for (const std::string& next : edges->second) {
        if (!cycle.empty()) break;
        if (state[next] == 1) {
          const auto start = std::find(path.begin(), path.end(), next);
          for (auto it = start; it != path.end(); ++it)
            cycle += *it + " -> ";
          cycle += next;
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, edges] : graph) {
    if (cycle.empty() && state[folder] == 0) visit(folder);
  }
  return cycle;
}

}  // namespace

std::vector<layer> read_layer_table(std::string_view text) {
  std::vector<layer> table;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    layer l;
    // A blank line has no first word and is skipped too.
    if (!(words >> l.folder) || l.folder.front() == '#') continue;
    for (std::string used; words >> used;)
      l.uses.push_back(used);
    table.push_back(l);
  }
  return table;
}

std::vector<std::string> layering_faults(const fs::path& root, const std::vector<layer>& table) {
  std::vector<std::string> faults;
  const folder_graph allowed = allowed_includes(table, faults);

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && is_source(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  folder_graph includes;
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, root).generic_string();
    const std::string from = layer_of(name, table);
    if (from.empty()) {
      faults.push_back(name + " is in no layer");
      continue;
    }
    for (const std::string& included : quoted_includes(file)) {
      // Names are looked up from the root, not from the including file's folder.
      if (!fs::is_regular_file(root / included)) {
        faults.push_back(name + " includes " + included + ", which is no file of the tree");
        continue;
      }
      const std::string to = layer_of(included, table);
      if (to.empty()) continue;  // reported as a file in no layer
      // Forbidden edges are kept as well, so one upward include can give both its own message and
      // a cycle.
      if (to != from) includes[from].insert(to);
      if (allowed.at(from).count(to) == 0) {
        faults.push_back(name + " includes " + included + ": " + from + " may not include " + to);
      }
    }
  }
  if (const std::string cycle = first_cycle(includes); !cycle.empty()) {
    faults.push_back("folders include each other: " + cycle);
  }
  return faults;
}

}  // namespace hooves::testing
