#include <array>
#include <string>

#include "menu/menu.h"

namespace hooves::menu {

namespace {

struct role_default {
  menu_role role;
  std::uint8_t attribute;
};

constexpr std::array<role_default, 5> role_defaults = {{
    {menu_role::normal, 15},   // bright white on black
    {menu_role::select, 112},  // black on light grey
    {menu_role::border, 7},    // light grey on black
    {menu_role::status, 112},
    {menu_role::help, 120},
}};
// A value that names no role draws like the items.
constexpr std::uint8_t other_role_attribute = 15;

}  // namespace

int get_menu_choice(const game& g, std::string_view name) {
  const auto remembered = g.records.first_record<records::menu_choice>(
      [name](const records::menu_choice& c) { return c.name == name; });
  return remembered ? remembered->index : 0;
}

void set_menu_choice(game& g, std::string_view name, int index) {
  // Esc leaves the menu's memory alone; no other negative index could be shown either.
  if (index < 0) return;
  g.records.remove_every<records::menu_choice>(
      [name](const records::menu_choice& c) { return c.name == name; });
  g.records.add_record_first(
      records::menu_choice{std::string(name), static_cast<records::game_int>(index)});
}

std::uint8_t get_menu_attr(const game& g, menu_role role) {
  const auto chosen = g.records.first_record<records::menu_attr>(
      [role](const records::menu_attr& a) { return a.role == role; });
  if (chosen) return static_cast<std::uint8_t>(chosen->attribute);
  for (const role_default& d : role_defaults) {
    if (d.role == role) return d.attribute;
  }
  return other_role_attribute;
}

}  // namespace hooves::menu
