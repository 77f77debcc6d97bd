/*
 * Reads the arguments in one pass over the table of options, then checks the result as a whole.
 * The pass goes on after a fault and notes the first of its sort, so the order of the checks below
 * it decides which one is told. Options that contradict each other are looked for last, once the
 * reading is complete. The seat hold is checked here but stays text in the reading.
 */
#include "command_line/options.h"

#include <charconv>
#include <vector>

namespace hooves::command_line {

namespace {

// A single "-" and an empty argument are no options and are told as unexpected; "--" is told as an
// unknown option.
bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

// An option with a value may carry it after "=".
bool names(const option& o, std::string_view argument) {
  // The size is compared before the character after the name is read, which keeps that read inside
  // the argument. Only an option with a value accepts "=", so "--help=x" matches nothing.
  return argument == o.name || (!o.short_name.empty() && argument == o.short_name) ||
         (o.value && argument.size() > o.name.size() && argument.starts_with(o.name) &&
          argument[o.name.size()] == '=');
}

// The pointer leads into the constant table and stays valid; null means no option has the name.
const option* option_named(std::string_view argument) {
  for (const option& o : options) {
    if (names(o, argument)) return &o;
  }
  return nullptr;
}

std::string quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

}  // namespace

result<reading> read(std::span<const std::string_view> arguments) {
  reading line;
  std::optional<std::string> unknown;
  std::optional<std::string> unexpected;
  // The first fault of an option's use; unknown and unexpected arguments are told before it.
  std::string wrong;
  // Repeats are counted too, so "--help --help" is refused because --help goes alone.
  std::vector<const option*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const option* o = option_named(argument);
    if (!o) {
      std::optional<std::string>& first = is_option(argument) ? unknown : unexpected;
      if (!first) first = std::string(argument);
      continue;
    }
    given.push_back(o);
    if (o->flag) {
      if (line.*o->flag && wrong.empty()) wrong = quoted(o->name) + " is given twice";
      line.*o->flag = true;
    } else if (o->value) {
      std::optional<std::string>& value = line.*o->value;
      if (value && wrong.empty()) wrong = quoted(o->name) + " is given twice";
      // What is not the bare name must be the form with "=", and the 1 skips that sign: "--log=a"
      // gives "a", "--log=" an empty value. This relies on options with a value having no short
      // name, as in the table.
      if (argument != o->name) {
        value = std::string(argument.substr(o->name.size() + 1));
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, and stepping i keeps it from being
        // read as an option: after "--log --host" the file is "--host".
        value = std::string(arguments[++i]);
      } else if (wrong.empty()) {
        wrong = quoted(o->name) + " needs a value";
      }
    }
  }
  if (unknown) return failure{"unknown option '" + *unknown + "'"};
  if (unexpected) return failure{"unexpected argument '" + *unexpected + "'"};
  for (const option* o : given) {
    if (o->alone != job::play && given.size() > 1) return failure{quoted(o->name) + " goes alone"};
  }
  if (!wrong.empty()) return failure{wrong};
  // With several options the job stays play, since the loop above has refused the others.
  if (given.size() == 1) line.wanted = given.front()->alone;
  if (line.listen && !line.host) return failure{"'--listen' needs '--host'"};
  if (line.seat_hold && !line.host) return failure{"'--seat-hold' needs '--host'"};
  if (line.seat_hold) {
    // Only the refusal matters here; the number is dropped.
    if (const result<int> hold = seat_hold_seconds(*line.seat_hold); !hold) {
      return failure{"--seat-hold: " + hold.error()};
    }
  }
  if (line.continued && line.previous) {
    return failure{"'--continue' and '--continue-previous' pick up different games"};
  }
  if (line.no_log && line.log_file) return failure{"'--log' and '--no-log' say different things"};
  if ((line.continued || line.previous) && line.players) {
    return failure{"'--players' cannot rename a continued game: its names are in the save"};
  }
  return line;
}

// The limit is also written in the message below and in the help of --seat-hold, so the three must
// change together.
result<int> seat_hold_seconds(std::string_view text) {
  constexpr int most = 3600;
  int seconds = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  // from_chars stops at the first character that does not fit, so "12s" is caught by stop and not
  // by error. A number too big for int sets error, and "-5" is read but fails the range.
  if (text.empty() || error != std::errc{} || stop != end || seconds < 0 || seconds > most) {
    return failure{"'" + std::string(text) + "' is not a number of seconds from 0 to 3600"};
  }
  return seconds;
}

}  // namespace hooves::command_line
