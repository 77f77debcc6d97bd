/*
 * Runs a program directly, without a shell, and gathers its output and errors until both pipes
 * close or the deadline passes. The rest are helpers for the same tests: a small fixed
 * environment, a temporary folder that lives as long as its object, and quoting for text that does
 * go through a shell. run_program reports a program that cannot be started in its result, but
 * throws when it gets no pipes.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hooves::terminal_testing {

namespace {

// The pointers lead into the given strings, which must stay alive and unchanged while they are
// used. The null at the end marks the end of the list for the spawn call.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

program_result run_program(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& input,
                           std::chrono::milliseconds deadline) {
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the original pipe ends out of the started program. The copies made by dup2
  // below do not carry the flag, so its output and error streams stay open.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The input is the path of a file to open as standard input, not the text itself.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  // A child of its own session has no terminal to find, whatever the tests run in.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<std::string> argv_strings = arguments;
  std::vector<std::string> env_strings = environment;
  std::vector<char*> argv = pointers_to(argv_strings);
  std::vector<char*> envp = pointers_to(env_strings);
  pid_t child = 0;
  const int spawned =
      ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  program_result result;
  // No child exists in this case, so this has to return before waitpid.
  if (spawned != 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    result.err = "cannot run " + arguments.front();
    return result;
  }

  const auto give_up = std::chrono::steady_clock::now() + deadline;
  std::array<pollfd, 2> fds{{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_pipes = 2;
  bool killed = false;
  while (open_pipes > 0) {
    // The time left is worked out anew each round, so a program that keeps writing cannot stretch
    // the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(child, SIGKILL);
      killed = true;
      break;
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A hang-up without data sets POLLHUP, not POLLIN, so any event leads to a read, which then
      // returns 0 for end of file.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can be read on alone.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& each : fds) {
    if (each.fd >= 0) ::close(each.fd);
  }
  int status = 0;
  // A killed child is waited for as well, or it would stay behind as a zombie.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // After a timeout the result does not count as exited, even if the program ended by itself just
  // before the kill.
  if (!killed && WIFEXITED(status)) {
    result.exited = true;
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

// Starts from nothing rather than from a copy, so variables such as TERM and TMUX from the
// terminal running the tests do not reach the programs.
std::vector<std::string> clean_environment() {
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  std::vector<std::string> environment{std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
                                       std::string("HOME=") + (home ? home : "/tmp"),
                                       "LANG=C.UTF-8"};
  // A sanitizer build's settings reach the programs under test.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

// A file that cannot be opened reads as empty text; use exists() to tell the two apart.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

scratch_folder::scratch_folder() {
  // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "hooves-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
  path_ = pattern;
}

scratch_folder::~scratch_folder() {
  std::error_code ignored;
  // The overload with an error code does not throw for files it cannot remove, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string scratch_folder::read(const std::string& name) const {
  return file_text(file(name));
}

void scratch_folder::write(const std::string& name, const std::string& text) const {
  std::ofstream out(file(name), std::ios::binary);
  out << text;
}

bool scratch_folder::exists(const std::string& name) const {
  return std::filesystem::exists(file(name));
}

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
      // quote added, and quoting opened again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace hooves::terminal_testing
