// Hostile help files through the real program: whatever a help file holds, the bytes the game
// writes to the terminal carry only the game's own control sequences.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "program_pane.h"

namespace hooves::terminal_testing {
namespace {

using namespace std::string_literals;

// The bytes are a std::string, not a char pointer, because one of the files holds a NUL in its
// middle.
struct hostile_help_file {
  const char* name;
  std::string bytes;
  // Part of what the viewer must show, as glyphs.
  std::string shown;
};

// A character of UTF-8 text at a byte offset, or -1 where the bytes are not UTF-8.
long next_code_point(const std::string& text, std::size_t& i) {
  // A plain char may be signed, which would make bytes from 0x80 up negative and pass the first
  // comparison below as ASCII.
  const auto lead = static_cast<unsigned char>(text[i]);
  // The high bits tell how many continuation bytes follow: 0xC2 gives 1 and 0xE2 gives 2. A
  // continuation byte in this place, such as 0x9B, fits no pattern and gives -1.
  const int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  // The last continuation byte, at i + extra, must lie inside the text. With 0xC2 as the last of
  // three bytes, 2 + 1 >= 3 holds and the character is refused before anything past the end is
  // read.
  if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return -1;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. For C2
  // 9B that is 2, and the loop makes (2 << 6) | 0x1B = 0x9B.
  long value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  // The offset moves only when the whole character was read; after a failure it still points at
  // the lead byte.
  i += static_cast<std::size_t>(extra) + 1;
  return value;
}

// What is wrong with a stream the game wrote: a control sequence or byte that curses would not
// send for the game's own drawing. Empty when there is nothing.
std::string foreign_controls(const std::string& stream) {
  // Cursor moves, erasing, attributes, modes, scrolling regions and character sets.
  static const std::regex own_csi(R"(^\x1b\[[?]?[0-9;]*[@A-HJKLMPSTXZdfhlmr])");
  // Both patterns are anchored with ^, so a match has to begin at the ESC itself and not at a
  // later one in the same text.
  static const std::regex own_escape(R"(^\x1b([()][0B]|[78=>M]))");
  for (std::size_t i = 0; i < stream.size();) {
    // next_code_point moves i past the character, so its start is kept for the messages and for
    // matching a sequence from its ESC.
    const std::size_t at = i;
    const long c = next_code_point(stream, i);
    if (c < 0) return "bytes that are not UTF-8 at offset " + std::to_string(at);
    // This catches a C1 control written as UTF-8, such as C2 9B. A bare 0x9B byte has already been
    // refused above as not UTF-8.
    if (c >= 0x80 && c <= 0x9F) return "a C1 control at offset " + std::to_string(at);
    if (c == 0x1b) {
      std::smatch match;
      const std::string rest = stream.substr(at, 32);
      if (std::regex_search(rest, match, own_csi) || std::regex_search(rest, match, own_escape)) {
        // Clearing the screen has a form that own_csi accepts, so the unusual parameter 7777 in
        // the first test file marks that sequence as copied from the file.
        if (match.str().find("7777") != std::string::npos) return "the file's CSI 7777";
        // Skipping the whole match keeps its parameters and final letter from being read as text.
        i = at + static_cast<std::size_t>(match.length());
        continue;
      }
      return "a foreign escape sequence at offset " + std::to_string(at) + ": " + rest;
    }
    // Curses moves with CR, LF, BS and TAB, and switches character sets with SO and SI.
    if (c < 0x20 && c != '\r' && c != '\n' && c != '\b' && c != '\t' && c != 0x0e && c != 0x0f) {
      return "control byte " + std::to_string(c) + " at offset " + std::to_string(at);
    }
    if (c == 0x7f) return "a DEL at offset " + std::to_string(at);
  }
  return "";
}

TEST(HostileHelp, TheStreamCarriesOnlyTheGamesOwnControls) {
  if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  // The expected text shows control bytes as code page glyphs: ESC as ←, BEL as • and a raw 0x9b
  // as ¢. Literals are split after some hex escapes because \x takes every hex digit that follows,
  // so 9b and 6 would run together. The s suffix keeps the bytes after the NUL.
  const std::vector<hostile_help_file> files = {
      {"clear screen and home", "\x1b[7777J\x1b[H", "←[7777J←[H"},
      {"window title", "\x1b]0;PWNED\x07", "←]0;PWNED•"},
      {"hyperlink", "\x1b]8;;http://x\x1b\\link\x1b]8;;\x1b\\", "←]8;;http://x←\\link"},
      {"clipboard", "\x1b]52;c;aGk=\x07", "←]52;c;aGk=•"},
      {"device status requests", "\x1b[6n\x1b[c\x1bZ", "←[6n←[c←Z"},
      {"raw C1 bytes",
       "\x9b"
       "6n\x9d"
       "0;x\x9c\x90q\x9c",
       "¢6n¥0;x£"},
      {"C1 in UTF-8",
       "\xc2\x9b"
       "6n\xc2\x9d"
       "0;x",
       "?6n?0;x"},
      {"NUL, BS, CR and DEL",
       "a\0b\bc\rd\x7f"
       "e"s,
       "a b◘c♪d⌂e"},
      {"sequences cut at a line end and the file end", "cut\x1b[\nend\x1b", "cut←["},
      {"bidirectional override",
       "\xe2\x80\xae"
       "drow\xe2\x80\xac",
       "?drow?"},
      {"invalid UTF-8", "\xff\xfe bad \xc3(", " bad ├("},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    program_pane game(game_program(), {});
    game.folder().write("QUIRTEL.HLP", file.bytes);
    tmux_pane& pane = game.pane();
    ASSERT_TRUE(pane.wait_for_text("-- press Enter")) << pane.dump();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
    // Recording runs from the menu through the help and back to the menu, so the stream leaves out
    // what the program sends at start-up.
    pane.record_output(game.folder().file("stream"));
    pane.keys({"F1"});
    ASSERT_TRUE(pane.wait_for_text("Race Track Help File")) << pane.dump();
    EXPECT_TRUE(pane.wait_for_text(file.shown)) << pane.dump();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
    pane.stop_recording();
    const std::string stream = game.folder().read("stream");
    // foreign_controls finds nothing in an empty stream, so a recording that caught no output must
    // fail here.
    EXPECT_FALSE(stream.empty());
    EXPECT_EQ(foreign_controls(stream), "");
    // Esc and y sent at once would be Alt-Y.
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.wait_for_text("Do you want to quit?")) << pane.dump();
    pane.keys({"y"});
    EXPECT_EQ(game.wait_for_exit(), 0);
  }
}

TEST(HostileHelp, ARefusedFileSaysWhy) {
  if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  program_pane game(game_program(), {});
  const std::filesystem::path help = game.folder().file("QUIRTEL.HLP");
  struct refused_file {
    const char* name;
    std::function<void()> make;
    const char* message;
  };
  std::vector<refused_file> files = {
      {"too large",
       [&] {
         // The temporary stream closes at the end of this statement, so the file exists before
         // resize_file grows it to 2u << 20 = 2,097,152 bytes.
         std::ofstream(help) << "x";
         std::filesystem::resize_file(help, 2u << 20);
       },
       "QUIRTEL.HLP too large, press Enter"},
      {"a folder", [&] { std::filesystem::create_directory(help); },
       "QUIRTEL.HLP not a file, press Enter"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(help.c_str(), 0600), 0); },
       "QUIRTEL.HLP not a file, press Enter"},
  };
  // Root can read a file whatever its permission bits say, so this case would not be refused when
  // the tests run as root.
  if (::geteuid() != 0) {
    files.push_back({"unreadable",
                     [&] {
                       std::ofstream(help) << "secret";
                       std::filesystem::permissions(help, std::filesystem::perms::none);
                     },
                     "QUIRTEL.HLP unreadable, press Enter"});
  }
  tmux_pane& pane = game.pane();
  ASSERT_TRUE(pane.wait_for_text("-- press Enter")) << pane.dump();
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
  // One running game meets all the cases in turn, so it has to look at the help file afresh at
  // each F1 and get back to the menu after each refusal.
  for (const refused_file& file : files) {
    SCOPED_TRACE(file.name);
    // remove_all also clears away the folder and the FIFO of earlier cases, and is no error when
    // nothing is there.
    std::filesystem::remove_all(help);
    file.make();
    pane.keys({"F1"});
    ASSERT_TRUE(pane.wait_for_text(file.message)) << pane.dump();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
  }
}

// Tries the check on known streams, since the test above would pass just as well with a check that
// finds nothing.
TEST(HostileHelp, TheCheckSeesAForeignSequence) {
  EXPECT_EQ(foreign_controls("\x1b[12;3H\x1b[97m\x1b[40mplain\x1b(B\x1b[m\r\n"), "");
  EXPECT_NE(foreign_controls("\x1b]0;title\x07"), "");
  EXPECT_NE(foreign_controls("ok\x9b"
                             "6n"),
            "");
  EXPECT_NE(foreign_controls("\xc2\x9b"), "");
  // The final n of a status request is not among the letters own_csi accepts.
  EXPECT_NE(foreign_controls("\x1b[6n"), "");
  EXPECT_NE(foreign_controls("\x1b[7777J"), "");
  EXPECT_NE(foreign_controls("bell\x07"), "");
}

}  // namespace
}  // namespace hooves::terminal_testing
