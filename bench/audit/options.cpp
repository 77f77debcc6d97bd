/*
 * Turns the command line into an options value or into one error message, stopping at the first
 * argument it cannot take. Each argument is split at its equals sign if it has one, tried as a
 * flag, and then looked up in a table of numeric options that holds the range and the wording of
 * the error. The number itself is read by whole_number, which knows nothing of option names.
 */
#include "audit/options.h"

#include <charconv>
#include <limits>

namespace hooves::audit {

const char* const usage =
    "usage: hooves-audit [--races N] [--races-per-game K] [--seed S] [--threads T] [--json]\n"
    "                    [--scaling]\n"
    "Plays seeded headless games of Hooves and Fortune and reports what each kind of bet\n"
    "returns.\n"
    "  --races N           races to play in all (default 10000)\n"
    "  --races-per-game K  races in each game before a new one starts (default 50)\n"
    "  --seed S            the seed every game's random numbers follow from (default 1)\n"
    "  --threads T         games played at once (default: one per core); the figures do not\n"
    "                      depend on it\n"
    "  --json              the report as one JSON object\n"
    "  --scaling           play it all on one thread, then on T, and compare the times\n";

namespace {

// The whole text must be digits: from_chars takes no sign or leading space for an unsigned type,
// and it stops at the x of "12x", short of the end. A number too large for 64 bits comes back as a
// fault, which is the one upper limit the seed has.
std::optional<std::uint64_t> whole_number(const std::string& text, std::uint64_t least,
                                          std::uint64_t most) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (fault != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace

parsed_options parse_options(const std::vector<std::string>& arguments) {
  options chosen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // "--threads=3" becomes the name "--threads" and the value "3". The split is at the first
    // equals sign and is made for names with two dashes alone.
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto flag = [&](bool& to) {
      if (value) return false;
      to = true;
      return true;
    };
    if (name == "--json") {
      if (!flag(chosen.json)) return {std::nullopt, "--json takes no value"};
      continue;
    }
    if (name == "--scaling") {
      if (!flag(chosen.scaling)) return {std::nullopt, "--scaling takes no value"};
      continue;
    }
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a later mistake still refuses the line.
      chosen.help = true;
      continue;
    }

    struct numeric {
      const char* name;
      std::uint64_t least;
      std::uint64_t most;
      const char* wanted;
    };
    // An option added here also needs its assignment at the end of the loop; without one its value
    // would be checked and then dropped.
    static constexpr numeric numerics[] = {
        {"--races", 1, 1'000'000'000, "a whole number of races from 1 to 1000000000"},
        {"--races-per-game", 1, 1'000'000, "a whole number of races from 1 to 1000000"},
        {"--seed", 0, std::numeric_limits<std::uint64_t>::max(), "a whole number from 0 up"},
        {"--threads", 1, 1024, "a whole number of threads from 1 to 1024"},
    };
    const numeric* known = nullptr;
    for (const numeric& n : numerics)
      if (name == n.name) known = &n;
    if (!known) return {std::nullopt, "unknown option '" + arguments[i] + "'"};
    if (!value) {
      if (i + 1 == arguments.size()) return {std::nullopt, name + " needs a value"};
      // The next argument is taken whatever it looks like, so "--races --json" is refused as a bad
      // number. Moving i on keeps the value from being read as an option.
      value = arguments[++i];
    }
    const auto number = whole_number(*value, known->least, known->most);
    if (!number) {
      return {std::nullopt, name + " wants " + known->wanted + ", not '" + *value + "'"};
    }
    if (name == "--races") chosen.races = *number;
    if (name == "--races-per-game") chosen.races_per_game = *number;
    if (name == "--seed") chosen.seed = *number;
    // The cast loses nothing, as the table caps the value at 1024. When an option is repeated the
    // last one stands.
    if (name == "--threads") chosen.threads = static_cast<unsigned>(*number);
  }
  return {chosen, ""};
}

}  // namespace hooves::audit
