/*
 * Gives the help viewer files with awkward bytes, sizes and kinds from a scratch folder and checks
 * what reaches the headless screen. The fixture makes and removes the folder around each test, and
 * a disk_game runs show_help with a disk reader and scripted keys. With no key queued, show_help
 * throws input_closed and leaves its windows up to be read; with a fitting key it returns, and the
 * screen can be compared with the one before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/windows.h"
#include "platform/disk_file_reader.h"
#include "platform/headless.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "platform/text_screen.h"
#include "shell/main_menu.h"
#include "shell/show_help.h"
#include "shell_screen.h"

namespace hooves::shell {
namespace {

using namespace platform::pc_keys;

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::area_text;

// A game that reads its help file from a scratch folder on disk.
struct disk_game {
  platform::text_screen screen;
  platform::scripted_keyboard keys;
  platform::scripted_random random{1};
  platform::disk_file_reader files;
  platform::counting_pacer pace;
  // Members are built in the order they are declared, so the game has to follow the five services
  // it is given.
  game g{{screen, keys, random, files, pace}};
  explicit disk_game(const fs::path& folder) : files({folder}) { testing::lay_out_screen(g); }
};

// An empty shown list selects the refusal checks. A file that is accepted but blank therefore
// lists one empty row, as the "empty" case does.
struct hostile_file {
  const char* name;
  std::function<void(const fs::path&)> make;
  // The first rows of the viewer as shown, empty when the file must be refused.
  std::vector<std::string> shown;
  // The status line of a refused file, which says why.
  std::string refusal{};
};

// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete before it is read.
void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes are captured by copy because the returned function outlives the argument. Text with a
// NUL inside needs the s suffix at the call, or it would end at the NUL.
std::function<void(const fs::path&)> holding(const std::string& bytes) {
  return [bytes](const fs::path& p) { write_bytes(p, bytes); };
}

class HostileHelp : public ::testing::Test {
 protected:
  fs::path folder;
  void SetUp() override {
    // The process id keeps runs at the same time out of each other's folder; removing it first
    // clears what an aborted run with the same id left.
    folder = fs::temp_directory_path() / ("hooves-hostile-help-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path help_path() const { return folder / std::string(help_file_name); }
};

TEST_F(HostileHelp, NoFileByteActsAsAControlAndEveryFileEndsCleanly) {
  const std::string not_a_file = " QUIRTEL.HLP not a file, press Enter ";
  // Bytes appear as code page 437 glyphs, so 0x1b is ← and a lone 0x9b is ¢. Valid UTF-8 is
  // decoded first: c2 9b becomes a single ?, while the broken c3 before ( falls back to ├. A
  // carriage return disappears before a newline but shows as ♪ elsewhere. Some literals are split
  // because a hex escape would otherwise swallow the digits after it.
  const std::vector<hostile_file> files = {
      {"clear screen", holding("\x1b[2J\x1b[H"), {"←[2J←[H"}},
      {"window title", holding("\x1b]0;pwned\x07"), {"←]0;pwned•"}},
      {"hyperlink", holding("\x1b]8;;x\x1b\\link"), {"←]8;;x←\\link"}},
      {"clipboard", holding("\x1b]52;c;aGk=\x07"), {"←]52;c;aGk=•"}},
      {"device status request", holding("\x1b[6n\x1b[c"), {"←[6n←[c"}},
      {"raw C1 bytes",
       holding("\x9b"
               "31m\x9d"
               "0;x\x9c"),
       {"¢31m¥0;x£"}},
      {"C1 in UTF-8",
       holding("\xc2\x9b"
               "31m"),
       {"?31m"}},
      {"NUL, BS, CR and DEL", holding("a\0b\bc\rd\x7f"s), {"a b◘c♪d⌂"}},
      {"sequences cut at line and file end", holding("line\x1b[\nnext\x1b"), {"line←[", "next←"}},
      {"bidirectional override",
       holding("\xe2\x80\xae"
               "evil\xe2\x80\xac"),
       {"?evil?"}},
      {"invalid UTF-8", holding("\xff\xfe bad \xc3("), {"\u00a0■ bad ├("}},
      {"CRLF line ends", holding("one\r\ntwo\r\n"), {"one", "two"}},
      {"empty", holding(""), {""}},
      {"100 MB on one line",
       [](const fs::path& p) {
         // Growing an empty file fills it with zero bytes, so it reaches 104857600 bytes without a
         // newline.
         write_bytes(p, "");
         fs::resize_file(p, 100u << 20);
       },
       {},
       " QUIRTEL.HLP too large, press Enter "},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, {}, not_a_file},
      {"a FIFO",
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       {},
       not_a_file},
      {"a link to /dev/zero",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       {},
       not_a_file},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    // The path must be free for mkfifo and the create calls. For a link, remove_all deletes the
    // link and not its target.
    fs::remove_all(help_path());
    file.make(help_path());

    // Left waiting for a key, the help shows what the file holds as glyphs.
    disk_game waiting(folder);
    // The FIFO has no writer and /dev/zero has no end, so both must be refused by kind before
    // reading, or this call could hang.
    EXPECT_THROW(show_help(waiting.g), platform::input_closed);
    EXPECT_TRUE(waiting.screen.is_open(windows::popup));
    if (file.shown.empty()) {
      EXPECT_EQ(testing::status_text(waiting.screen), testing::line(file.refusal));
      EXPECT_EQ(waiting.screen.beeps(), 1u);
    } else {
      std::string expected;
      for (const auto& row : file.shown)
        expected += row + "\n";
      // The expected rows carry no padding, so area_text is relied on to drop trailing blanks.
      EXPECT_EQ(area_text(waiting.screen, 1, 1, static_cast<int>(file.shown.size()), 38), expected);
      EXPECT_EQ(waiting.screen.beeps(), 0u);
    }

    // Answered, it closes and leaves the fixed windows as they were.
    disk_game answered(folder);
    const auto before = answered.screen.cells();
    // Enter dismisses the message of a refused file, Esc closes the viewer. The check that no key
    // is left shows that it was really consumed.
    answered.keys.press(file.shown.empty() ? enter : escape);
    show_help(answered.g);
    EXPECT_EQ(answered.keys.left(), 0u);
    EXPECT_EQ(answered.screen.open_windows(), testing::fixed_windows);
    // Cuts the cells at the start of row 15, so the status line is left out of the comparison.
    const auto upper = [](std::vector<platform::cell> cells) {
      cells.resize(platform::cell_index(15, 0));
      return cells;
    };
    EXPECT_EQ(upper(answered.screen.cells()), upper(before));
  }
}

TEST_F(HostileHelp, AnUnreadableFileSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  write_bytes(help_path(), "secret");
  // The owner loses read permission too, so the file exists but cannot be opened. TearDown can
  // still delete it, as that depends on the folder's permissions.
  fs::permissions(help_path(), fs::perms::none);
  disk_game g(folder);
  EXPECT_THROW(show_help(g.g), platform::input_closed);
  EXPECT_EQ(testing::status_text(g.screen), testing::line(" QUIRTEL.HLP unreadable, press Enter "));
  EXPECT_EQ(g.screen.beeps(), 1u);
}

TEST_F(HostileHelp, AMissingFileIsNotFound) {
  // SetUp leaves the folder empty, so the reader has a valid folder without the file.
  disk_game g(folder);
  EXPECT_THROW(show_help(g.g), platform::input_closed);
  EXPECT_EQ(testing::status_text(g.screen), testing::line(" QUIRTEL.HLP not found, press Enter "));
  EXPECT_EQ(g.screen.beeps(), 1u);
}

}  // namespace
}  // namespace hooves::shell
