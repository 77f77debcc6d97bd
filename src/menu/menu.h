#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/game.h"
#include "menu/key.h"

namespace hooves::menu {

using records::menu_role;

// Every menu of the game also ends on Left and Right.
inline constexpr std::array<key, 2> left_right = {key::of(key_kind::lft), key::of(key_kind::rgt)};

struct menu_result {
  int choice = 0;  // 1-based item number; 0 after Esc
  key ended_by;    // cr, esc, fkey(1), an exit key, or up/down when those are exit keys
};

// Shows a pop-up menu and runs its selection loop. Empty, drawing nothing, when there are no
// items. The menu window stays open and current; the caller closes it with pop_menu_window.
std::optional<menu_result> run_menu(game& g, std::string_view name, int row, int column,
                                    std::string_view title, std::span<const key> exit_keys,
                                    std::span<const std::string> items);

// Closes the newest menu window; does nothing when none is open.
void pop_menu_window(game& g);
// The number for a new menu window, pushed on the stack: one above the newest, from 100 up.
int new_menu_window(game& g);

// The remembered 0-based item of a named menu, 0 when there is none.
int get_menu_choice(const game& g, std::string_view name);
// Remembers an item; an index of -1 (Esc) is not remembered.
void set_menu_choice(game& g, std::string_view name, int index);

// The attribute of a menu role: normal 15, select 112, border 7, status 112, help 120.
std::uint8_t get_menu_attr(const game& g, records::menu_role role);

int item_width(std::span<const std::string> items);
int item_count(std::span<const std::string> items);
void draw_items(game& g, std::span<const std::string> items, int width);
bool key_in_list(const key& k, std::span<const key> keys);

}  // namespace hooves::menu
