#include "menu/menu.h"

namespace hooves::menu {

namespace {

struct selection {
  int index;
  key ended_by;
};

// The highlight bar moves over the items until a key ends the menu. Index -1 means Esc.
selection select_item(game& g, int count, int width, std::span<const key> exit_keys, int cur) {
  platform::text_screen& s = g.io.screen;
  const int last = count - 1;
  const auto unhighlight = [&] {
    s.set_field_attribute(cur, 0, width, get_menu_attr(g, menu_role::normal));
  };
  for (;;) {
    // A remembered item past the end of a shorter list selects the last one.
    if (cur > last) cur = last;
    s.set_field_attribute(cur, 0, width, get_menu_attr(g, menu_role::select));
    // Items that are all empty leave no column for the cursor: a field of five horses at the
    // same speed has no show odds, so its Show menu is five empty lines.
    if (width > 0) s.set_cursor(cur, 0);

    const key k = read_key_kind(g);
    const bool exits = key_in_list(k, exit_keys);
    // Esc, F1 and Enter end every menu, whatever the exit keys; Up and Down end it only at
    // the first or last item.
    if (k.kind == key_kind::esc) return {-1, k};
    if (k == key::fkey(1)) return {cur, k};
    if (k.kind == key_kind::cr) return {cur, k};
    if (k.kind == key_kind::up) {
      if (cur == 0 && exits) return {0, k};
      unhighlight();
      cur = cur == 0 ? last : cur - 1;
    } else if (k.kind == key_kind::down) {
      if (cur == last && exits) return {cur, k};
      unhighlight();
      cur = cur == last ? 0 : cur + 1;
    } else if (exits) {
      return {cur, k};
    } else if (k.kind == key_kind::home) {
      unhighlight();
      cur = 0;
    } else if (k.kind == key_kind::end) {
      unhighlight();
      cur = last;
    } else {
      s.sound_beep();
    }
  }
}

}  // namespace

std::optional<menu_result> run_menu(game& g, std::string_view name, int row, int column,
                                    std::string_view title, std::span<const key> exit_keys,
                                    std::span<const std::string> items) {
  const int width = item_width(items);
  const int count = item_count(items);
  if (count == 0) return std::nullopt;

  const int number = new_menu_window(g);
  g.io.screen.open_window(number, get_menu_attr(g, menu_role::normal),
                          get_menu_attr(g, menu_role::border), title, row, column, count + 2,
                          width + 2);
  draw_items(g, items, width);

  const selection chosen = select_item(g, count, width, exit_keys, get_menu_choice(g, name));
  set_menu_choice(g, name, chosen.index);
  return menu_result{chosen.index + 1, chosen.ended_by};
}

}  // namespace hooves::menu
