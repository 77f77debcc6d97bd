#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace hooves::terminal_testing {

// How a program ended and what it wrote.
struct program_result {
  bool exited = false;  // false: killed by a signal, or still running at the deadline
  int exit_status = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

// Runs a program with standard input from a file (/dev/null unless told), and its output
// captured; the environment is the given one alone. Kills it at the deadline.
program_result run_program(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::string& input = "/dev/null",
                           std::chrono::milliseconds deadline = std::chrono::seconds(20));

// PATH, HOME and a UTF-8 locale: enough for tmux and the game, and nothing from the
// environment the tests happen to run in.
std::vector<std::string> clean_environment();

// A string quoted for sh.
std::string shell_quoted(const std::string& text);

// A file's contents; empty when it does not exist.
std::string file_text(const std::string& path);

// A folder of its own for one test, removed afterwards.
class scratch_folder {
 public:
  scratch_folder();
  ~scratch_folder();
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The file's contents; empty when it does not exist.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& text) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace hooves::terminal_testing
