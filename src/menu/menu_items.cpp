/*
 * Measures and draws a menu's items and looks keys up in a list.
 */
#include <algorithm>

#include "menu/menu.h"

namespace hooves::menu {

int item_width(std::span<const std::string> items) {
  // Stays 0 for an empty list.
  int width = 0;
  for (const std::string& item : items)
    width = std::max(width, static_cast<int>(item.size()));
  return width;
}

int item_count(std::span<const std::string> items) {
  return static_cast<int>(items.size());
}

void draw_items(game& g, std::span<const std::string> items, int width) {
  // Item 0 goes on row 0, each in a field of the same width.
  for (int i = 0; i < item_count(items); ++i)
    g.io.screen.write_field(i, 0, width, items[static_cast<std::size_t>(i)]);
}

bool key_in_list(const key& k, std::span<const key> keys) {
  // Compares with key's own ==, so arguments count only for chr, fkey and altfkey.
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

}  // namespace hooves::menu
