#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"

namespace hooves {

// The fixed windows of the screen and the numbers the menus start from.
namespace windows {
inline constexpr int title_panel = 10;
inline constexpr int track_panel = 11;
inline constexpr int menu_column = 13;
inline constexpr int status_line = 14;
inline constexpr int popup = 15;
inline constexpr int first_menu = 100;

// Every fixed window draws its text and frame bright white on black.
inline constexpr std::uint8_t fixed_attribute = 15;
}  // namespace windows

// Opens the title panel, the track panel, the menu column and the status line, in that order.
void open_fixed_windows(game& g);

// What a game starts from before its first field: the bookie at 0 and the $100 bet limit, and
// the cleared screen with the fixed windows open, the status line current.
void lay_out_screen(game& g);

// Replaces the status line's text: selects it and writes "\n" and the text, which blanks the
// row first. The cursor stays after the text, where a reply is echoed.
void write_status(game& g, std::string_view text);

// A menu's hint on the status line, or the game's notice in its place while there is one.
void write_hint(game& g, std::string_view hint);

// Puts the game's notice on the status line at once, wherever the game is writing, which
// stays where it was; nothing before the status line is open.
void show_notice(game& g);

// Blanks the status line.
void clear_status(game& g);

// Gives the track panel a new title: closes window 11 and opens it again over the same rows.
void reopen_track_panel(game& g, std::string_view title);

// Opens the pop-up window over the upper fifteen rows.
void open_popup(game& g, std::string_view title);

}  // namespace hooves
